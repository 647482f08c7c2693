#!/usr/bin/env bash
# Builds the Debian package talvex_VERSION_ARCH.deb (installing missing Debian
# packages when run as root) and prints its path.
#   scripts/package.sh            builds the programs in build-package/ as the
#                                 run command's (-O3, LTO) with Debian's
#                                 hardening flags; the package lands there
#   scripts/package.sh --from DIR OUT
#                                 packs the programs already built in the build
#                                 folder DIR (the test's) into the folder OUT
# Then checks the package with lintian (fails on an error, shows warnings)
# and its desktop entries with desktop-file-validate.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
. "$root/scripts/configure.sh"

if [ "${1:-}" = "--from" ]; then
  [ $# -eq 3 ] || { echo "Usage: scripts/package.sh [--from BUILD-DIR OUT-DIR]" >&2; exit 2; }
  talvex_install "${TALVEX_PACKAGE_PACKAGES[@]}"
  dir=$(cd "$2" && pwd)
  out=$(mkdir -p "$3" && cd "$3" && pwd)
else
  [ $# -eq 0 ] || { echo "Usage: scripts/package.sh [--from BUILD-DIR OUT-DIR]" >&2; exit 2; }
  talvex_install "${TALVEX_BUILD_PACKAGES[@]}" "${TALVEX_PACKAGE_PACKAGES[@]}"
  dir=$root/build-package
  out=$dir
  # Debian's build flags with every hardening (symbols bound at start as
  # well); dpkg-buildflags maps the source folder to "." in the debug
  # information: asked from there.
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cxxflags=$(cd "$root" && echo "$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)")
  ldflags=$(cd "$root" && dpkg-buildflags --get LDFLAGS)
  talvex_configure "$dir" "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags"
  cmake --build "$dir" --target talvex talvex-clip talvex-picture talvex_icons
fi
for program in talvex talvex-clip talvex-picture; do
  [ -x "$dir/$program" ] || { echo "package: $dir/$program is not built" >&2; exit 1; }
done

# CPack's staging folder goes beside the package; the build folder stays as it is.
rm -rf "$out/_CPack_Packages"
(cd "$dir" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || {
  cat "$out/cpack.log" >&2
  exit 1
}
rm -rf "$out/_CPack_Packages"
deb=$(ls "$out"/talvex_*.deb)

lintian --fail-on error "$deb" >&2 || { echo "package: lintian found errors" >&2; exit 1; }
check=$(mktemp -d)
trap 'rm -rf "$check"' EXIT
dpkg-deb -x "$deb" "$check"
desktop-file-validate "$check"/usr/share/applications/*.desktop >&2 || exit 1
echo "$deb"
