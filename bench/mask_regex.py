#!/usr/bin/env python3
"""Prints one regular expression (Rust's syntax, as fd takes it) that matches a file name when
one of the junk-file masks given as arguments does, by the rules of a Windows directory search
as the Disk Cleaner matches them: "*" any run of characters, "?" exactly one character, a "*"
before a dot never runs past the name's last dot, a dot before "*" or at the end also matches
the end of a name without one, and ASCII letters match without regard to case (only ASCII: fd's
own case folding would also take the Kelvin sign for a "k").
"""
import re
import sys

ANY = "(?s:.)"


def tokens(mask):
    out = []
    for i, c in enumerate(mask):
        following = mask[i + 1] if i + 1 < len(mask) else ""
        if c == "*":
            out.append(("dosstar", None) if following == "." else ("star", None))
        elif c == "?":
            out.append(("one", None))
        elif c == "." and following in ("*", ""):
            out.append(("dosdot", None))
        else:
            out.append(("literal", c))
    return out


def may_be_empty(rest):
    return all(kind in ("star", "dosstar", "dosdot") for kind, _ in rest)


def regex(toks):
    if not toks:
        return ""
    kind, char = toks[0]
    if kind == "literal":
        run = ""
        while toks and toks[0][0] == "literal":
            run += toks[0][1]
            toks = toks[1:]
        return "(?i-u:" + re.escape(run) + ")" + regex(toks)
    if kind == "one":
        return ANY + regex(toks[1:])
    if kind == "star":
        return ANY + "*" + regex(toks[1:])
    if kind == "dosstar" and toks[1][0] == "dosdot":
        # Up to a dot, or a name without any dot when nothing more needs a character.
        rest = toks[2:]
        alternatives = [ANY + "*\\." + regex(rest)]
        if may_be_empty(rest):
            alternatives.append("[^.]*")
        return "(?:" + "|".join(alternatives) + ")"
    if kind == "dosstar":
        # Followed by a literal dot: any dot of the name is at or before its last one.
        return ANY + "*" + regex(toks[1:])
    # A dot before "*" or at the end: the dot, or the end of a name.
    rest = toks[1:]
    alternatives = ["\\." + regex(rest)]
    if may_be_empty(rest):
        alternatives.append("")
    return "(?:" + "|".join(alternatives) + ")"


def main(masks):
    unique = list(dict.fromkeys(m for m in masks if m))
    print("^(?:" + "|".join(regex(tokens(m)) for m in unique) + ")$")


if __name__ == "__main__":
    main(sys.argv[1:])
