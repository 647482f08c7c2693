#!/usr/bin/env bash
# talvex writes its words through the system's calls, never through C++
# streams: linking the streams in runs their start-up, which loads and touches
# most of the C++ run time's locale code (about 640 KB of resident memory, a
# tenth of what the window needs). Fails when anything in talvex uses them.
# Arguments: path to the talvex binary, source directory. Exit 77: skipped.
set -u
bin=$1
. "$2/tests/support/shell.sh"
needs nm
if nm -C "$bin" | grep -q 'std::ios_base::Init::Init'; then
  echo "talvex links C++ streams in (std::ios_base::Init): something uses <iostream>"
  exit 1
fi
echo "talvex uses no C++ streams"
