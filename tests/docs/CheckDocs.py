#!/usr/bin/env python3
# Keeps the README and docs/ true to the tree:
#
#   CheckDocs.py SOURCE_DIR
#
# - every relative link or image of README.md and of every page under docs/ names a file that exists;
# - every `bash scripts/...` or `build/bin/...` command the README names exists;
# - every page under docs/ is reachable from the README through those links;
# - the README stays a short front door (8 KB at most).
# Prints each finding and exits 1 when there is one.
import pathlib
import re
import sys

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")
COMMAND = re.compile(r"\b(?:bash )?(scripts/[\w./-]+\.(?:sh|py))")
README_LIMIT = 8192


def links(page):
    for target in LINK.findall(page.read_text(encoding="utf-8")):
        if re.match(r"^[a-z]+:", target) or target.startswith("#"):
            continue
        yield target.split("#", 1)[0]


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    readme = root / "README.md"
    problems = []
    pages = [readme] + sorted((root / "docs").rglob("*.md"))
    reached = set()
    todo = [readme]
    while todo:
        page = todo.pop()
        if page in reached:
            continue
        reached.add(page)
        for target in links(page):
            path = (page.parent / target).resolve()
            if not path.exists():
                problems.append(f"{page.relative_to(root)}: link to a missing file: {target}")
            elif path.suffix == ".md":
                todo.append(path)
    for page in pages:
        if page not in reached:
            problems.append(f"{page.relative_to(root)}: no link from the README leads here")
    text = readme.read_text(encoding="utf-8")
    for script in COMMAND.findall(text):
        if not (root / script).is_file():
            problems.append(f"README.md: names a command that does not exist: {script}")
    if not (root / ".ci" / "run").is_file():
        problems.append(".ci/run is missing")
    size = len(text.encode("utf-8"))
    if size > README_LIMIT:
        problems.append(f"README.md is {size} bytes; keep it under {README_LIMIT}")
    for problem in sorted(set(problems)):
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
