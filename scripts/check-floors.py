#!/usr/bin/env python3
"""Fails on any include, tests included, that goes up a floor or sideways
between two folders on one floor. The floors are written once, as the table
between the "floors" markers in docs/ARCHITECTURE.md.

A test helper in testsupport/ belongs to no floor: a file that includes one
needs everything the helper and its own source file include, so those
count as the file's own includes."""
import os
import re
import subprocess
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/([^"]+)"', re.M)


def read_floors():
    text = open(os.path.join(root, "docs", "ARCHITECTURE.md"), encoding="utf-8").read()
    table = re.search(r"<!-- floors -->(.*?)<!-- /floors -->", text, re.S)
    if not table:
        sys.exit("docs/ARCHITECTURE.md has no floors table")
    floor_of, allowed = {}, {}
    for line in table.group(1).splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 3 or not cells[0].isdigit():
            continue
        for folder in cells[1].split(","):
            floor_of[folder.strip().strip("`")] = int(cells[0])
        for grant in filter(None, (g.strip() for g in cells[2].split(";"))):
            lower, _, upper = grant.partition(" on ")
            allowed.setdefault(lower.strip("` "), set()).add(upper.strip("` "))
    return floor_of, allowed


def tracked_sources():
    out = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard", "--", "*.h", "*.cpp"],
                         cwd=root, capture_output=True, text=True, check=True).stdout
    return [p for p in out.splitlines() if os.path.exists(os.path.join(root, p))]


def includes_of(path):
    text = open(os.path.join(root, path), encoding="utf-8", errors="replace").read()
    return [(folder, folder + "/" + name) for folder, name in INCLUDE.findall(text)]


def helper_reach(header, sources, seen):
    """The (folder, header) pairs outside testsupport/ a test helper needs."""
    if header in seen:
        return set()
    seen.add(header)
    stem = header.rsplit(".", 1)[0]
    reach = set()
    for part in [header] + [p for p in sources if p.rsplit(".", 1)[0] == stem and p.endswith(".cpp")]:
        for folder, target in includes_of(part):
            if folder == "testsupport":
                reach |= helper_reach(target, sources, seen)
            else:
                reach.add((folder, target + " (through " + header + ")"))
    return reach


def main():
    floor_of, allowed = read_floors()
    sources = tracked_sources()
    problems = []
    for path in sources:
        own = path.split("/", 1)[0]
        if own not in floor_of:
            continue
        needed = set()
        for folder, target in includes_of(path):
            if folder == "testsupport":
                needed |= helper_reach(target, sources, set())
            else:
                needed.add((folder, target))
        for folder, target in sorted(needed):
            if folder == own or folder not in floor_of:
                continue
            if floor_of[folder] < floor_of[own] or folder in allowed.get(own, ()):
                continue
            way = "up" if floor_of[folder] > floor_of[own] else "sideways"
            problems.append(f"{path}: includes {target}, {way} from floor {floor_of[own]} to {floor_of[folder]}")
    if problems:
        print("includes that break the floors:")
        print("\n".join(problems))
        return 1
    print(f"every include of {len(sources)} files keeps to the floors")
    return 0


sys.exit(main())
