#!/usr/bin/env python3
# Compares the library table of docs/ARCHITECTURE.md with the link lines that CMake holds:
#
#   CheckLibraryTable.py ARCHITECTURE.md LINK_TABLE
#
# LINK_TABLE has one line per library, "<library> <linked target>..." (zv_write_link_table). Every library
# has one row and every row one library; the row's "links" column names the same project libraries
# (`zv_...`) and Qt modules (Qt6::...) as the library's link line. Other links (sqlite3, libraw, the keyring)
# are said in words and not compared. Prints each difference and exits 1 when there is one.
import re
import sys

NAME = re.compile(r"`(zv_[A-Za-z0-9_]+)`")
COMPARED = re.compile(r"^(zv_[A-Za-z0-9_]+|Qt6::[A-Za-z]+)$")


def documented(path):
    rows = {}
    in_table = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("| library"):
                in_table = True
                continue
            if in_table and not line.startswith("|"):
                break
            if not in_table or line.startswith("|---"):
                continue
            cells = [cell.strip() for cell in line.strip("|").split("|")]
            if len(cells) != 3:
                raise SystemExit(f"{path}: a table row without three cells: {line}")
            library = NAME.match(cells[0])
            if not library:
                raise SystemExit(f"{path}: a row that names no library: {line}")
            links = set(NAME.findall(cells[2])) | set(re.findall(r"Qt6::[A-Za-z]+", cells[2]))
            if library.group(1) in rows:
                raise SystemExit(f"{path}: {library.group(1)} has two rows")
            rows[library.group(1)] = links
    return rows


def built(path):
    libraries = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            links = set()
            for item in words[1:]:
                # "$<LINK_ONLY:name>" and other wrappers: the names inside count.
                for name in re.findall(r"[A-Za-z0-9_]+(?:::[A-Za-z0-9_]+)?", item):
                    if COMPARED.match(name):
                        links.add(name)
            libraries[words[0]] = links
    return libraries


def main():
    doc_path, table_path = sys.argv[1], sys.argv[2]
    doc = documented(doc_path)
    cmake = built(table_path)
    faults = []
    for library in sorted(set(cmake) - set(doc)):
        faults.append(f"{library}: built, but the table has no row")
    for library in sorted(set(doc) - set(cmake)):
        faults.append(f"{library}: in the table, but no such library is built")
    for library in sorted(set(doc) & set(cmake)):
        missing = sorted(cmake[library] - doc[library])
        extra = sorted(doc[library] - cmake[library])
        if missing:
            faults.append(f"{library}: links {', '.join(missing)}, the table does not say so")
        if extra:
            faults.append(f"{library}: the table says it links {', '.join(extra)}, it does not")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
