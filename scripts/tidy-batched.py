#!/usr/bin/env python3
"""Runs clang-tidy over the given sources in batches: each batch is one translation unit that includes
several sources of the same target, so the Qt and standard headers are parsed and matched once per
batch instead of once per file. Every line of every source is checked as before; a finding in an
included source is reported under that source's own path (the header filter must match it).

A file-scope name that an earlier source of the batch also declares (each dialog has its own help
topic constant) is renamed for that source by a macro around its include; a source that defines a macro
or opens a namespace for all that follows comes last in its batch. A batch that still does not compile
is checked file by file, as is a source that fits no batch.

    tidy-batched.py <build folder> <header filter> <source>...

Exits 1 when clang-tidy reports a finding (the checks treat every warning as an error)."""

import concurrent.futures
import hashlib
import json
import os
import re
import subprocess
import sys

BATCH_SIZE = 12
PCH_FLAGS = re.compile(r" -Winvalid-pch -include \S*cmake_pch\.hxx")

# Declarations at column 0 (the format puts namespace members there): the name a declaration introduces.
TYPE_NAME = re.compile(r"^(?:template\s*<.*>\s*)?(?:class|struct|union|enum(?:\s+class)?)\s+(\w+)")
ALIAS_NAME = re.compile(r"^(?:using|namespace)\s+(\w+)\s*=")
OBJECT_OR_FUNCTION = re.compile(r"^(?!using\b|namespace\b|return\b|template\b)[\w:<>,\s\*&]*?(?<![:\w])(\w+)\s*(?:=|\{|;|\[|\()")
KEYWORDS = {"static_assert", "int", "void", "bool", "char", "auto", "const", "constexpr", "static", "inline"}
LEAKS_FORWARD = re.compile(r"^\s*#\s*define\b|^using\s+namespace\b")


def file_scope(path):
    """The names a source declares at file scope, and whether it changes what follows it."""
    names = set()
    leaks = False
    with open(path, encoding="utf-8", errors="replace") as source:
        for line in source:
            if LEAKS_FORWARD.match(line):
                leaks = True
                continue
            if not line[:1].isalpha():
                continue
            for pattern in (TYPE_NAME, ALIAS_NAME, OBJECT_OR_FUNCTION):
                match = pattern.match(line)
                if match:
                    if match.group(1) not in KEYWORDS:
                        names.add(match.group(1))
                    break
    return names, leaks


def batches_of(sources):
    """Splits the sources of one target into batches of (source, names it shares with earlier ones)."""
    batches = []
    batch = None
    for path in sources:
        names, leaks = file_scope(path)
        if batch is None or len(batch["files"]) == BATCH_SIZE or batch["last"]:
            batch = {"files": [], "names": set(), "last": False}
            batches.append(batch)
        batch["files"].append((path, sorted(names & batch["names"])))
        batch["names"] |= names
        batch["last"] = leaks
    return [batch["files"] for batch in batches]


def unit_text(files):
    lines = []
    for number, (path, shared) in enumerate(files):
        lines += ["#define %s %s_zv_batch%d\n" % (name, name, number) for name in shared]
        lines.append('#include "%s" // NOLINT(bugprone-suspicious-include)\n' % path)
        lines += ["#undef %s\n" % name for name in shared]
    return "".join(lines)


def command_key(entry):
    """The compile command without its input and output: equal for the sources of one target."""
    command = PCH_FLAGS.sub("", entry["command"])
    command = re.sub(r" -o \S+", "", command)
    return entry["directory"], re.sub(r" -c \S+$", "", command)


def run_tidy(database, header_filter, path):
    result = subprocess.run(["clang-tidy", "-p", database, "--quiet", "-header-filter=" + header_filter, path],
                            capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def main():
    build, header_filter, sources = sys.argv[1], sys.argv[2], [os.path.abspath(s) for s in sys.argv[3:]]
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as db:
        entries = {os.path.abspath(os.path.join(e["directory"], e["file"])): e for e in json.load(db)}
    missing = [s for s in sources if s not in entries]
    if missing:
        print("not in the compile commands: " + " ".join(missing))
        return 1

    tidy = os.path.join(build, "tidy")
    os.makedirs(tidy, exist_ok=True)
    database = []
    for path in sources:
        entry = dict(entries[path])
        entry["command"] = PCH_FLAGS.sub("", entry["command"])
        database.append(entry)

    groups = {}
    for path in sources:
        groups.setdefault(command_key(entries[path]), []).append(path)
    units = []
    for (directory, command), members in groups.items():
        for files in batches_of(members):
            paths = [path for path, _ in files]
            if len(files) == 1:
                units.append(paths)
                continue
            text = unit_text(files)
            unit = os.path.join(tidy, hashlib.sha1(text.encode()).hexdigest()[:16] + ".cpp")
            with open(unit + ".tmp", "w", encoding="utf-8") as out:
                out.write(text)
            os.replace(unit + ".tmp", unit)
            database.append({"directory": directory, "file": unit, "command": command + " -c " + unit})
            units.append(paths + [unit])
    with open(os.path.join(tidy, "compile_commands.json.tmp"), "w", encoding="utf-8") as out:
        json.dump(database, out)
    os.replace(os.path.join(tidy, "compile_commands.json.tmp"), os.path.join(tidy, "compile_commands.json"))

    # Largest first, so that no long run starts last.
    units.sort(key=len, reverse=True)
    failed = False
    retried = 0
    jobs = len(os.sched_getaffinity(0))
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        pending = {pool.submit(run_tidy, tidy, header_filter, unit[-1]): unit for unit in units}
        while pending:
            done, _ = concurrent.futures.wait(pending, return_when=concurrent.futures.FIRST_COMPLETED)
            for future in done:
                unit = pending.pop(future)
                status, output = future.result()
                if status != 0 and len(unit) > 1 and "[clang-diagnostic-error]" in output:
                    # The batch does not compile as one unit: check its sources one by one.
                    for path in unit[:-1]:
                        pending[pool.submit(run_tidy, tidy, header_filter, path)] = [path]
                    retried += len(unit) - 1
                    errors = [line for line in output.splitlines() if "[clang-diagnostic-error]" in line]
                    first = next((line for line in errors if line.startswith("/")), errors[0])
                    print("checked one by one, as one unit: " + first, flush=True)
                    continue
                if status != 0:
                    failed = True
                    print(output, end="" if output.endswith("\n") else "\n", flush=True)
    print("clang-tidy: %d sources in %d runs, %d of them again one by one" % (len(sources), len(units), retried))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
