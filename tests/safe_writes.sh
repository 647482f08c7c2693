#!/usr/bin/env bash
# Every output of talvex-clip keeps the window's promises about files, tried
# as a hostile user would: an input is never a target, another user's file is
# refused, a link stays a link, the mode is kept, standard output's failures
# count, a file-size limit and a signal leave nothing behind, any legal name
# can be written.
# Arguments: path to the talvex binary (talvex-clip is beside it), source directory.
# Exit 77: skipped (talvex-clip not built).
set -u
clip=$(dirname "$1")/talvex-clip
src=$2
[ -x "$clip" ] || { echo "talvex-clip not built: skipped"; exit 77; }
work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  chmod -R u+w "$work"
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
. "$src/tests/support/shell.sh"

# "${as_user[@]}" command...: runs the command as a user who owns nothing here
# but the folder "$work/own" (nobody, when this runs as root).
mkdir "$work/own"
if [ "$(id -u)" = 0 ]; then
  chown nobody "$work/own"
  as_user=(runuser -u nobody --)
else
  as_user=()
fi


# leftovers <folder>: fails when a file written aside was left in it.
leftovers() {
  local left
  left=$(find "$1" -name '.*talvex-*' -o -name '*.XXXXXX' -o -name '*.png.??????' -o -name '*.clp.??????')
  [ -z "$left" ] || bad "files left aside: $left"
}

pic=$work/pic.pcx
cp "$src/data/sample.pcx" "$pic"
cp "$pic" "$work/pic.orig"
"$clip" cut "$pic" -g 3x2+0+0 -o "$work/good.clp" || bad "a plain cut failed"
cp "$work/good.clp" "$work/good.orig"
# restore: puts the picture and the clip back as they were, so that each row
# starts from them whatever the row before did.
restore() {
  cat "$work/pic.orig" >"$pic"
  cat "$work/good.orig" >"$work/good.clp"
}
ln "$pic" "$work/hard.pcx"
ln -s pic.pcx "$work/soft.pcx"

# An input of the command is never its output, however it is named.
while IFS='|' read -r name args; do
  eval "set -- $args"
  expect "$name" 2 "" "$clip" "$@"
  cmp -s "$pic" "$work/pic.orig" || bad "$name: the picture changed"
  cmp -s "$work/good.clp" "$work/good.orig" || bad "$name: the clip changed"
  restore
done <<EOF
cut over its picture|cut "$pic" -g 10x10+0+0 -o "$pic"
cut over its picture, another spelling|cut "$pic" -g 10x10+0+0 -o "$work/./pic.pcx"
cut over its picture's hard link|cut "$pic" -g 10x10+0+0 -o "$work/hard.pcx"
cut over its picture's symbolic link|cut "$work/soft.pcx" -g 10x10+0+0 -o "$pic"
topng over its picture|topng "$work/good.clp" -p "$pic" -o "$pic"
topng over its clip|topng "$work/good.clp" -o "$work/good.clp"
EOF
expect "cut over its picture read from standard input" 2 "" \
  sh -c 'exec "$0" cut - -g 10x10+0+0 -o "$1" <"$1"' "$clip" "$pic"
cmp -s "$pic" "$work/pic.orig" || bad "cut - over its picture: the picture changed"
restore

# Another user's read-only file in the user's own folder: refused, kept as it was.
cp "$work/good.clp" "$work/own/ro.clp"
chmod 444 "$work/own/ro.clp"
expect "another user's read-only file" 2 "Permission denied" \
  "${as_user[@]}" "$clip" cut "$pic" -g 5x5+0+0 -o "$work/own/ro.clp"
cmp -s "$work/own/ro.clp" "$work/good.orig" || bad "the read-only file changed"
[ "$(stat -c %a "$work/own/ro.clp")" = 444 ] || bad "the read-only file's mode changed"

# A writable file in a folder that can't be written: no room for the file
# aside, and a write in place could destroy it, so it is refused.
mkdir "$work/locked"
cp "$work/good.clp" "$work/locked/w.clp"
chmod 666 "$work/locked/w.clp"
chmod 555 "$work/locked"
expect "a writable file in a locked folder" 2 "Permission denied" \
  "${as_user[@]}" "$clip" cut "$pic" -g 5x5+0+0 -o "$work/locked/w.clp"
cmp -s "$work/locked/w.clp" "$work/good.orig" || bad "the file in the locked folder changed"

# A link stays a link and its file is replaced; the mode is kept.
cp "$work/good.clp" "$work/target.clp"
ln -s target.clp "$work/link.clp"
ln -s absent.clp "$work/dangling.clp"
ln -s loop2.clp "$work/loop1.clp"
ln -s loop1.clp "$work/loop2.clp"
cp "$work/good.clp" "$work/m.clp"
chmod 600 "$work/m.clp"
"$clip" cut "$pic" -g 4x4+0+0 -o "$work/link.clp" || bad "cut through a link failed"
[ -L "$work/link.clp" ] || bad "the link became a file"
[ "$("$clip" info --machine "$work/target.clp" | cut -d' ' -f1,2)" = "4 4" ] || bad "the link's file was not replaced"
"$clip" topng "$work/good.clp" -o "$work/dangling.clp" || bad "topng through a dangling link failed"
[ -L "$work/dangling.clp" ] && [ -f "$work/absent.clp" ] || bad "the dangling link was not followed"
expect "a link loop" 2 "Too many levels" "$clip" cut "$pic" -g 4x4+0+0 -o "$work/loop1.clp"
[ -L "$work/loop1.clp" ] || bad "the link loop was replaced"
"$clip" cut "$pic" -g 4x4+0+0 -o "$work/m.clp" || bad "cut over m.clp failed"
[ "$(stat -c %a "$work/m.clp")" = 600 ] || bad "mode 600 became $(stat -c %a "$work/m.clp")"

# Standard output: a write or close that fails is exit 2 with a message, in every command.
while IFS='|' read -r name args; do
  eval "set -- $args"
  if [ -w /dev/full ]; then
    timeout 60 "$clip" "$@" >/dev/full 2>"$work/err" </dev/null
    got=$?
    [ "$got" = 2 ] && grep -q "standard output" "$work/err" || bad "$name >/dev/full: exit $got ($(cat "$work/err"))"
  fi
  timeout 60 "$clip" "$@" >&- 2>"$work/err" </dev/null
  got=$?
  [ "$got" = 2 ] && grep -q "standard output" "$work/err" || bad "$name, output closed: exit $got ($(cat "$work/err"))"
done <<EOF
info|info "$work/good.clp"
info --machine|info --machine "$work/good.clp"
topng|topng "$work/good.clp"
cut|cut "$pic" -g 3x2+0+0
help|--help
version|--version
EOF

mkdir "$work/tmp"
# A file-size limit: a write error, nothing left aside, the older file kept.
cp "$work/good.clp" "$work/big.png"
cp "$work/good.clp" "$work/big.clp"
"$clip" cut "$pic" -g 640x480+0+0 -o "$work/full.clp" || bad "a full-screen cut failed"
(ulimit -f 20 && TMPDIR=$work/tmp exec "$clip" topng "$work/full.clp" -s 4 -o "$work/big.png") 2>"$work/err"
got=$?
[ "$got" = 2 ] && grep -q "File too large" "$work/err" || bad "topng over the size limit: exit $got ($(cat "$work/err"))"
cmp -s "$work/big.png" "$work/good.orig" || bad "topng over the size limit changed the older file"
(ulimit -f 20 && TMPDIR=$work/tmp exec "$clip" cut "$pic" -g 640x480+0+0 -o "$work/big.clp") 2>"$work/err"
got=$?
[ "$got" = 2 ] && grep -q "File too large" "$work/err" || bad "cut over the size limit: exit $got ($(cat "$work/err"))"
cmp -s "$work/big.clp" "$work/good.orig" || bad "cut over the size limit changed the older file"
leftovers "$work"
[ -z "$(ls -A "$work/tmp")" ] || bad "a size-limited run left files in TMPDIR: $(ls -A "$work/tmp")"

# waits_for_signals <pid>: true once the process catches SIGINT (its handlers are in place).
waits_for_signals() {
  local i mask
  for i in $(seq 600); do
    mask=$(awk '/^SigCgt/ {print $2}' "/proc/$1/status" 2>/dev/null)
    [ -n "$mask" ] && (((0x$mask & 2) != 0)) && return 0
    sleep 0.05
  done
  return 1
}

# running <pid>: true while the process runs (an ended one waits to be collected).
running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) && [[ "$stat" != *") Z "* ]]
}

# Signals while cut reads its picture from a pipe: 128 + the signal, nothing
# left in the temporary folder or beside the output.
for sig in INT:130 TERM:143 HUP:129; do
  mkfifo "$work/feed"
  # A shell starts background commands with SIGINT ignored; a user's Ctrl+C reaches a command that is not.
  TMPDIR=$work/tmp env --default-signal=INT "$clip" cut - -g 3x2+0+0 -o "$work/sig.clp" <"$work/feed" 2>/dev/null &
  pid=$!
  pids+=("$pid")
  exec 9>"$work/feed"
  head -c 1000 "$pic" >&9
  waits_for_signals "$pid" || bad "SIG${sig%:*}: talvex-clip never caught it"
  kill -s "${sig%:*}" "$pid"
  for _ in $(seq 600); do running "$pid" || break; sleep 0.05; done
  running "$pid" && kill -KILL "$pid" && bad "SIG${sig%:*} during cut -: still running after 30 s"
  wait "$pid"
  got=$?
  exec 9>&-
  rm -f "$work/feed"
  [ "$got" = "${sig#*:}" ] || bad "SIG${sig%:*} during cut -: exit $got, not ${sig#*:}"
done
[ -z "$(ls -A "$work/tmp")" ] || bad "a run left files in TMPDIR: $(ls -A "$work/tmp")"
[ ! -e "$work/sig.clp" ] || bad "a killed cut left its output"
leftovers "$work"

# Any legal name: 250 bytes.
long=$(printf 'n%.0s' $(seq 250))
"$clip" cut "$pic" -g 3x2+0+0 -o "$work/$long" 2>"$work/err" || bad "a 250-byte name: $(cat "$work/err")"
"$clip" cut "$pic" -g 3x2+0+0 -o "$work/$long" 2>"$work/err" || bad "a 250-byte name replaced: $(cat "$work/err")"
leftovers "$work"

[ $fail -eq 0 ] && echo "talvex-clip keeps the window's rules for files"
exit $fail
