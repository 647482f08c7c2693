#!/usr/bin/env bash
# Installs the Debian packages that building and testing Talvex need.
# Sourced by run.sh and test.sh; run as root it installs what is missing,
# otherwise it prints the apt-get command to run.

# Building and running the three programs: talvex-clip writes PNG with libpng,
# talvex-picture reads images with ImageMagick's Magick++.
TALVEX_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-gfx-dev libpng-dev
                       libmagick++-6.q16-dev)
TALVEX_TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-apps
                      tmux netpbm imagemagick clang libclang-rt-14-dev procps
                      libxdamage-dev libxtst-dev x11-xkb-utils strace python3-numpy)
# Photos the picture scripts measure (scripts/picture_sources.sh).
TALVEX_PICTURE_PACKAGES=(python3-skimage)
# The Debian package (scripts/package.sh) and its test (tests/package.sh):
# the package tools, and desktop-file-utils, whose trigger writes the
# desktop's MIME cache; the X server's core fonts, in which SDL's message box
# writes.
TALVEX_PACKAGE_PACKAGES=(dpkg-dev lintian desktop-file-utils xvfb xdotool x11-utils xfonts-base
                         imagemagick)
# The page (scripts/web.sh) and its tests in a real browser (web/test); npm
# comes with node, or else from Debian's npm package (web/test/run.sh).
TALVEX_WEB_PACKAGES=(emscripten node-acorn nodejs chromium python3)
# The window tests' run under load (scripts/window_flakiness.sh).
TALVEX_LOAD_PACKAGES=(stress)

talvex_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

talvex_install() {
  local missing
  missing=$(talvex_missing "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing: $missing" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >&2 || true
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing >&2 || {
      echo "apt-get install failed for: $missing" >&2
      return 1
    }
  else
    echo "Missing Debian packages: $missing" >&2
    echo "Install them with: sudo apt-get install $missing" >&2
    return 1
  fi
}
