#!/usr/bin/env bash
# The Debian package, installed for real: scripts/package.sh packs this
# build's programs (lintian and desktop-file-validate pass it); apt-get
# installs it; each program runs from the PATH; under Xvfb, the desktop
# entry's Exec line opens a PCX in Talvex and shows the words on a missing
# picture or one of another layout in a small window; the picture maker's entry
# makes NAME.PCX beside an oddly named image without replacing a file, and
# opens it; the desktop's MIME cache lists the entry for PCX; apt-get purge
# leaves no file of it. The package is purged whatever happens.
# Needs root, and a system where no talvex package nor any file of it is
# installed already (the test would replace, then remove it): skipped otherwise.
# Arguments: path to the talvex binary (the companions beside it), source directory.
# Exit 77: skipped.
set -u
export LC_ALL=C.UTF-8
build=$(dirname "$1")
src=$2
skip() {
  echo "$*: skipped"
  exit 77
}
[ "$(id -u)" = 0 ] || skip "the package test installs a package and needs root"
for tool in apt-get dpkg-deb cpack lintian desktop-file-validate Xvfb xdotool xwininfo convert; do
  command -v $tool >/dev/null || skip "$tool not found"
done
for program in talvex-clip talvex-picture; do
  [ -x "$build/$program" ] || skip "$program not built"
done
ldd "$1" | grep -q libasan && skip "a sanitizer build: the package is tested with the plain build"
. "$src/scripts/xvfb.sh"

# One run at a time on this machine: the package is the system's.
exec 9>/run/lock/talvex-package-test.lock 2>/dev/null || exec 9>/tmp/talvex-package-test.lock
flock -w 300 9 || { echo "FAIL: another package test held the lock for 5 minutes"; exit 1; }
# A run that was killed (a time-out) before it purged leaves this mark, the
# checksums of the files it installed: when the installed package's are the
# same, that package is this test's own and goes first.
mark=/var/tmp/talvex-package-test.installed
sums=/var/lib/dpkg/info/talvex.md5sums
if [ -e $mark ]; then
  cmp -s $mark $sums && apt-get purge -y -q talvex >/dev/null 2>&1
  rm -f $mark
fi
case $(dpkg-query -W -f='${db:Status-Status}' talvex 2>/dev/null) in
  "" | not-installed) ;;
  *) skip "a talvex package is installed here; the test would replace and purge it" ;;
esac

work=$(mktemp -d)
# apt reads the package as its own unprivileged user.
chmod 755 "$work"
installed=0
launched=()
cleanup() {
  local pid
  for pid in "${launched[@]}"; do kill -KILL -- -"$pid" 2>/dev/null; done
  [ -n "${talvex_xvfb_pid:-}" ] && kill "$talvex_xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  if [ $installed = 1 ]; then
    apt-get purge -y -q talvex >"$work/cleanup.log" 2>&1 && rm -f $mark || cat "$work/cleanup.log"
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
fail=0
bad() {
  echo "FAIL: $*"
  fail=1
}

# Build it.
"$src/scripts/package.sh" --from "$build" "$work/deb" >"$work/deb.path" 2>"$work/package.log" || {
  cat "$work/package.log"
  echo "FAIL: scripts/package.sh"
  exit 1
}
grep -E '^(W|E): ' "$work/package.log"
deb=$(cat "$work/deb.path")
version=$(dpkg-deb -f "$deb" Version)
# The files of the package, without its folders.
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print substr($6, 2)}' | sort)
for f in $files; do
  [ -e "$f" ] || [ -L "$f" ] && skip "$f is there already, not from a talvex package; the test would replace and remove it"
done
want=$(for p in talvex talvex-clip talvex-picture; do
  echo "/usr/bin/$p"
  echo "/usr/share/man/man1/$p.1.gz"
done
for s in 16 22 24 32 48 64 128 256; do echo "/usr/share/icons/hicolor/${s}x$s/apps/talvex.png"; done
echo /usr/share/icons/hicolor/scalable/apps/talvex.svg
echo /usr/share/applications/talvex.desktop
echo /usr/share/applications/talvex-picture.desktop
echo /usr/libexec/talvex/make-picture
echo /usr/share/doc/talvex/copyright
echo /usr/share/doc/talvex/changelog.gz)
[ "$files" = "$(echo "$want" | sort)" ] || bad "the package holds: $files"

# Install it.
installed=1
(cd "$work/deb" && apt-get install -y -q --no-install-recommends ./talvex_*.deb) >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; bad "apt-get install"; exit 1; }
cp $sums $mark

# Each program from the PATH (the system's folders: not a copy in /usr/local).
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
for p in talvex talvex-clip talvex-picture; do
  [ "$(command -v $p)" = /usr/bin/$p ] || bad "$p is not on the PATH"
  got=$($p --version 2>&1 | head -1)
  [ "$got" = "$p $version" ] || bad "$p --version: '$got', not '$p $version'"
done
(cd "$work" && talvex-clip cut "$src/data/sample.pcx" -g 32x16+8+8 -o sample.clp) || bad "talvex-clip cut"
[ "$(talvex-clip info --machine "$work/sample.clp" 2>&1 | cut -d' ' -f1,2)" = "32 16" ] ||
  bad "the cut clip is not 32x16"
convert -size 200x150 gradient:red-blue "PNG:$work/image.png"
talvex-picture "$work/image.png" -o "$work/image.PCX" || bad "talvex-picture of a PNG"
talvex-picture --check "$work/image.PCX" >/dev/null || bad "talvex-picture's picture is not Talvex's layout"

# The desktop's MIME cache, as desktop-file-utils' trigger wrote it.
cache=/usr/share/applications/mimeinfo.cache
for type in image/x-pcx image/vnd.zbrush.pcx; do
  grep -qE "^$type=(.*;)?talvex\.desktop;" $cache || bad "$cache lists no talvex.desktop for $type"
done
grep -qE "^image/png=(.*;)?talvex-picture\.desktop;" $cache || bad "$cache lists no talvex-picture.desktop for PNG"

# run_entry ENTRY FILE: starts the entry's Exec line with FILE for %f, as a
# launcher does: no terminal, no standard streams, from the home folder.
# Its process id is in entry_pid.
run_entry() {
  local word args=()
  read -ra words <<<"$(sed -n 's/^Exec=//p' "/usr/share/applications/$1")"
  for word in "${words[@]}"; do
    if [ "$word" = %f ]; then args+=("$2"); else args+=("$word"); fi
  done
  (cd "$work/home" && exec setsid "${args[@]}" </dev/null >/dev/null 2>&1) &
  entry_pid=$!
  launched+=("$entry_pid")
}
# window NAME: the id of the top window named NAME (an extended regular expression).
window() {
  xwininfo -root -tree | awk -v re="^\"$1\":" '{ name = $0; sub(/^ *0x[0-9a-f]+ /, "", name) }
    name ~ re { print $1; exit }'
}
# wait_window NAME: waits up to 60 s for it and prints its id.
wait_window() {
  local id deadline=$((SECONDS + 60))
  until id=$(window "$1") && [ -n "$id" ]; do
    [ $SECONDS -lt $deadline ] || return 1
    kill -0 "$entry_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  echo "$id"
}
# stop_entry: ends the entry's run (and a window it shows) for good.
stop_entry() {
  kill -KILL -- -"$entry_pid" 2>/dev/null
  wait "$entry_pid" 2>/dev/null
}
# wait_entry [ID]: waits for the entry's run to end, pressing Esc in the window
# ID, when given, every 2 s while it is there (a key pressed while the picture
# is still being shown is not read). Returns the run's exit code, 124 when it
# did not end within 60 s.
wait_entry() {
  local deadline=$((SECONDS + 60)) next=0
  while kill -0 "$entry_pid" 2>/dev/null; do
    if [ $SECONDS -ge $deadline ]; then
      stop_entry
      return 124
    fi
    if [ $# = 1 ] && [ $SECONDS -ge $next ]; then
      xdotool windowfocus --sync "$1" key Escape 2>/dev/null
      next=$((SECONDS + 2))
    fi
    sleep 0.1
  done
  wait "$entry_pid"
}

mkdir "$work/home" "$work/My Pictures"
talvex_start_xvfb 640x480 "$work" || exit 1
picture="$work/My Pictures/Bob's picture.pcx"
cp "$src/data/sample.pcx" "$picture"
run_entry talvex.desktop "$picture"
if id=$(wait_window "Talvex - .*Bob's picture[.]pcx( - .*)?"); then
  wait_entry "$id" || bad "Talvex from its entry: exit $?"
else
  bad "Talvex's window did not open on '$picture'"
  stop_entry
fi
# No terminal: a picture not found is told in a small window named Talvex.
run_entry talvex.desktop "$work/My Pictures/gone.pcx"
if id=$(wait_window Talvex); then
  wait_entry "$id" || bad "a picture not found: exit $?"
else
  bad "no window told of a picture not found"
  stop_entry
fi
# A picture of another layout: its note comes in a small window before the
# picture's own.
convert -size 800x600 xc:'#aa0000' -colors 16 -type palette "PCX:$work/My Pictures/big.pcx"
run_entry talvex.desktop "$work/My Pictures/big.pcx"
if id=$(wait_window Talvex); then
  xdotool windowfocus --sync "$id" key Escape 2>/dev/null
  if id=$(wait_window "Talvex - .*big[.]pcx( - .*)?"); then
    wait_entry "$id" || bad "a picture of another layout: exit $?"
  else
    bad "no window for the picture of another layout after its note"
    stop_entry
  fi
else
  bad "no window told the note on a picture of another layout"
  stop_entry
fi

# The picture maker: NAME.PCX is taken, so NAME-2.PCX is made; nothing in
# the name runs as a command.
odd="$work/My Pictures/a b;\$(touch pwned)'\`x\`"
cp "$work/image.png" "$odd.png"
echo keep >"$odd.PCX"
run_entry talvex-picture.desktop "$odd.png"
if id=$(wait_window "Talvex - .*a b;.*-2[.]PCX( - .*)?"); then
  wait_entry "$id" || bad "the picture maker's Talvex: exit $?"
else
  bad "the picture maker did not open Talvex on its picture"
  stop_entry
fi
talvex-picture --check "$odd-2.PCX" >/dev/null 2>&1 || bad "no picture made from '$odd.png'"
[ "$(cat "$odd.PCX")" = keep ] || bad "the picture maker replaced a file"
[ -z "$(find "$work" -name pwned)" ] || bad "a command in a file name ran"
# An image talvex-picture can't read: exit 2, no picture, no Talvex.
echo "not an image" >"$work/My Pictures/notes.png"
run_entry talvex-picture.desktop "$work/My Pictures/notes.png"
wait_entry
code=$?
[ $code = 2 ] || bad "the picture maker on a file that is not an image: exit $code, not 2"
[ -z "$(find "$work/My Pictures" -name 'notes*.PCX')" ] || bad "a picture was left for a file that is not an image"

# Purge it: nothing of it is left, and the cache no longer names it.
apt-get purge -y -q talvex >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; bad "apt-get purge"; }
installed=0
rm -f $mark
case $(dpkg-query -W -f='${db:Status-Status}' talvex 2>/dev/null) in
  "" | not-installed) ;;
  *) bad "talvex is still known to dpkg after the purge" ;;
esac
for f in $files /usr/libexec/talvex /usr/share/doc/talvex; do
  [ -e "$f" ] || [ -L "$f" ] && bad "$f is left after the purge"
done
! grep -q "talvex" $cache || bad "$cache still names talvex after the purge"

[ $fail = 0 ] && echo "the package installs, runs from the PATH and the desktop, and purges cleanly"
exit $fail
