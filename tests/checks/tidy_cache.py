#!/usr/bin/env python3
"""Remembers which sources clang-tidy found clean, so that a later run checks
only those whose input changed.

    tidy_cache.py keys BUILD REPO CLANG_TIDY FILE...   prints FILE<TAB>KEY lines
    tidy_cache.py unchecked CACHE KEYS                 the files not known clean
    tidy_cache.py clean CACHE KEYS FILE...             records those files clean

A file's key covers everything clang-tidy's verdict on it depends on: the
clang-tidy version and the .clang-tidy file; the file's own text and that of
every header of the project (NOLINT comments live there); and the file as the
compiler sees it -- its compile command's preprocessed output, which takes in
every header it includes, Qt's and the system's, and every macro the build
defines. Paths of the work tree and of the build are left out of that output,
so that another clone of the same sources finds the same keys.
"""

import hashlib
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HEADER_FOLDERS = ("app", "cli", "convert", "lookup", "reading", "writing", "ui", "util", "tools", "tests", "bench")


def preprocessed(entry, build, repo):
    words = entry.get("arguments") or shlex.split(entry["command"])
    command, skip = [], False
    for word in words:
        if skip:
            skip = False
            continue
        if word in ("-o", "-c"):
            skip = word == "-o"
            continue
        command.append(word)
    out = subprocess.run(command + ["-E", "-P", "-o", "-"], cwd=entry["directory"], capture_output=True, check=True)
    return out.stdout.replace(build.encode(), b"@BUILD@").replace(repo.encode(), b"@REPO@")


def keys(build, repo, tidy, files):
    build, repo = os.path.realpath(build), os.path.realpath(repo)
    common = hashlib.sha256()
    common.update(subprocess.run([tidy, "--version"], capture_output=True, check=True).stdout)
    with open(os.path.join(repo, ".clang-tidy"), "rb") as config:
        common.update(config.read())
    for folder in HEADER_FOLDERS:
        for root, _, names in sorted(os.walk(os.path.join(repo, folder))):
            for name in sorted(names):
                if name.endswith(".h"):
                    path = os.path.join(root, name)
                    common.update(os.path.relpath(path, repo).encode() + b"\0")
                    with open(path, "rb") as header:
                        common.update(header.read())
    with open(os.path.join(build, "compile_commands.json")) as listing:
        entries = {os.path.relpath(os.path.join(e["directory"], e["file"]), repo): e for e in json.load(listing)}

    def key(name):
        digest = common.copy()
        digest.update(name.encode() + b"\0")
        with open(os.path.join(repo, name), "rb") as source:
            digest.update(source.read())
        digest.update(preprocessed(entries[name], build, repo))
        return f"{name}\t{digest.hexdigest()}"

    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        print("\n".join(pool.map(key, files)))


def read_keys(path):
    with open(path) as lines:
        return dict(line.rstrip("\n").split("\t") for line in lines if line.strip())


def main():
    verb, args = sys.argv[1], sys.argv[2:]
    if verb == "keys":
        keys(args[0], args[1], args[2], args[3:])
    elif verb == "unchecked":
        cache, known = args[0], read_keys(args[1])
        for name, key in known.items():
            if not os.path.exists(os.path.join(cache, key)):
                print(name)
    elif verb == "clean":
        cache, known = args[0], read_keys(args[1])
        os.makedirs(cache, exist_ok=True)
        for name in args[2:]:
            open(os.path.join(cache, known[name]), "w").close()
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
