#!/usr/bin/env python3
"""Prints the function bodies longer than LIMIT lines (default 60) in the C++
files given, longest first, as "LINES FILE:LINE"; exits 1 when there are any.

    scripts/long_functions.py [--limit N] FILE...

A body is a brace block opened at namespace or class level whose opening
line holds a closing parenthesis (comments and literals are skipped first).
"""
import re
import sys


def bodies(text):
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(\\.|[^'\\\n])'", "''", text)
    stack = []  # (is_body, line) of each open brace
    for number, line in enumerate(text.split("\n"), 1):
        for i, ch in enumerate(line):
            if ch == "{":
                before = line[:i]
                outer = all(not body for body, _ in stack)
                stack.append((outer and ")" in before and "namespace" not in before, number))
            elif ch == "}" and stack:
                body, start = stack.pop()
                if body:
                    yield start, number - start + 1


def main(argv):
    limit = 60
    if len(argv) > 1 and argv[0] == "--limit":
        limit, argv = int(argv[1]), argv[2:]
    found = []
    for path in argv:
        with open(path, encoding="utf-8", errors="replace") as f:
            found += [(n, f"{path}:{start}") for start, n in bodies(f.read()) if n > limit]
    for n, where in sorted(found, reverse=True):
        print(n, where)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
