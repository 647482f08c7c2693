#!/usr/bin/env bash
# The README is for users: at most 15 KB, and every link in it and in the
# pages under docs/ resolves to a file of the tree (and a heading, for a
# link with #anchor, as GitHub names headings).
# Arguments: path to the talvex binary (unused), source directory.
set -u
src=$2
work=$(mktemp)
trap 'rm -f "$work"' EXIT
fail=0
bad() {
  echo "FAIL: $*"
  fail=1
}

size=$(wc -c <"$src/README.md")
[ "$size" -le 15360 ] || bad "README.md is $size bytes, over 15 KB"

# anchors FILE: the anchors of FILE's headings, one a line.
anchors() {
  grep -E '^#+ ' "$1" | sed -E 's/^#+ //' | tr '[:upper:]' '[:lower:]' |
    sed -E 's/[^a-z0-9 _-]//g; s/ /-/g'
}

for page in "$src/README.md" "$src"/docs/*.md; do
  dir=$(dirname "$page")
  # Links outside code spans: ](target) and ](target#anchor).
  grep -oE '\]\([^)]+\)' "$page" | sed -E 's/^\]\(//; s/\)$//' | while read -r link; do
    case $link in http://* | https://* | mailto:*) continue ;; esac
    target=${link%%#*}
    anchor=
    [ "$link" != "$target" ] && anchor=${link#*#}
    file=$dir/$target
    [ -z "$target" ] && file=$page
    if [ ! -e "$file" ]; then
      echo "FAIL: ${page#"$src"/}: $link leads nowhere"
    elif [ -n "$anchor" ] && ! anchors "$file" | grep -qxF -- "$anchor"; then
      echo "FAIL: ${page#"$src"/}: no heading for #$anchor in $target"
    fi
  done
done >"$work"
if [ -s "$work" ]; then
  cat "$work"
  fail=1
fi
[ $fail = 0 ] && echo "readme: passed"
exit $fail
