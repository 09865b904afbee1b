#!/usr/bin/env python3
# Writes C++ headers with the symbolic names of the resource ids, so that code names commands, controls and
# texts instead of copying numbers (a name the resources lack fails the build).
#
#   GenerateIds.py OUTDIR [--scope NAME] --strings FILE... --menus FILE... --dialogs FILE...
#
# Inputs (the formats the programs read at run time):
#   strings/*.txt   "id<TAB>Name<TAB>text" names a text, "id<TAB>text" leaves it unnamed (texts hold no raw tab)
#   menus/*.txt     "ITEM<TAB>id<TAB>Name<TAB>text"; "[Commands]" lines "Name<TAB>id" for commands without a
#                   menu item; accelerators and tool-bar entries refer to the names
#   dialogs/*.dlg   every control line with an id other than -1 writes it as "id:Name"; the name says what the
#                   control is for (Camera, AddCamera, KeywordRemove), not its kind and number
# Outputs in OUTDIR:
#   CommandIds.h      namespace zv::Cmd { enum : int { Name = id, ... }; }
#   StringIds.h       namespace zv::Str { enum : int { Name = id, ... }; }
#   Dlg<Template>.h   namespace zv::Dlg<Template> { kTemplate, kResourceId, enum : int { Name = id, ... }; }
# A name is looked up in its own namespace (one per dialog template), so code that names a control, text or
# command the resources lack does not compile. A dialog's code and tests use its own template's namespace: a
# name from another template compiles whenever that template has it, whatever number it stands for.
# With --scope (the texts shared by both programs, "shared", or the viewer's own, "viewer") the namespaces
# are zv::<scope>::Str and zv::<scope>::Dlg<Template>, and the file names start with the scope's
# capitalised name (SharedStringIds.h, SharedDlgCDiaPictlistRowSelect.h), so that no header of one set
# hides another's; CommandIds.h is written only when menus are given.
# A file is rewritten only when its content changes, so unchanged headers do not trigger rebuilds.
import argparse
import os
import re
import shlex
import sys

NAME = re.compile(r"^[A-Z][A-Za-z0-9]*$")
# A kind and a number ("Edit1451"): the id again, not a name.
PLACEHOLDER = re.compile(r"^[A-Z][A-Za-z]*[0-9]{3,}$")


class Failure(Exception):
    pass


def fail(path, line, why):
    raise Failure(f"{path}:{line}: {why}")


def lines_of(path):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n").rstrip("\r")
            if line.strip() and not line.startswith("#"):
                yield number, line


class Names:
    """Name <-> id pairs of one kind; a name has one id, an id has one name."""

    def __init__(self, kind):
        self.kind = kind
        self.by_name = {}
        self.by_id = {}

    def add(self, name, ident, path, line):
        if not NAME.match(name):
            fail(path, line, f"{self.kind} name '{name}' is not a capitalised identifier")
        if self.by_name.get(name, ident) != ident:
            fail(path, line, f"{self.kind} name {name} is used for {self.by_name[name]} and {ident}")
        if self.by_id.get(ident, name) != name:
            fail(path, line, f"{self.kind} id {ident} is named {self.by_id[ident]} and {name}")
        self.by_name[name] = ident
        self.by_id[ident] = name


def to_int(text, path, line):
    try:
        return int(text)
    except ValueError:
        fail(path, line, f"'{text}' is not a number")


def read_strings(paths):
    names = Names("string")
    for path in paths:
        for line, text in lines_of(path):
            fields = text.split("\t")
            ident = to_int(fields[0], path, line)
            if len(fields) == 3:
                names.add(fields[1], ident, path, line)
            elif len(fields) != 2:
                fail(path, line, "expected id<TAB>[Name<TAB>]text")
    return names


def read_menus(paths):
    names = Names("command")
    for path in paths:
        section = None
        pending = []
        for line, text in lines_of(path):
            if text.startswith("["):
                section = text
                continue
            fields = text.split("\t")
            if section == "[Menu]" and fields[0] == "ITEM":
                if len(fields) != 4:
                    fail(path, line, "expected ITEM<TAB>id<TAB>Name<TAB>text")
                names.add(fields[2], to_int(fields[1], path, line), path, line)
            elif section == "[Commands]":
                if len(fields) != 2:
                    fail(path, line, "expected Name<TAB>id")
                names.add(fields[0], to_int(fields[1], path, line), path, line)
            elif section == "[Accelerators]":
                pending.append((line, fields[-1]))
            elif section == "[ToolBar]" and text != "-":
                pending.append((line, text))
        for line, name in pending:
            if name not in names.by_name:
                fail(path, line, f"unknown command {name}")
    return names


def read_dialog(path):
    template = os.path.splitext(os.path.basename(path))[0]
    names = Names(f"control of {template}")
    resource_id = None
    for line, text in lines_of(path):
        try:
            tokens = shlex.split(text, posix=True)
        except ValueError:
            fail(path, line, "unclosed quote")
        keyword = tokens[0]
        if keyword == "DIALOG":
            resource_id = to_int(tokens[1], path, line)
        elif keyword not in ("FONT", "STYLE"):
            ident, _, name = tokens[1].partition(":")
            number = to_int(ident, path, line)
            if number == -1:
                if name:
                    fail(path, line, "a control without id has no name")
            elif not name:
                fail(path, line, f"control {number} has no name (write {number}:Name)")
            elif PLACEHOLDER.match(name) and name.endswith(str(number)):
                fail(path, line, f"control name {name} repeats its number; say what the control is for")
            else:
                names.add(name, number, path, line)
    if resource_id is None:
        fail(path, 0, "no DIALOG line")
    return template, resource_id, names


def enum_lines(names):
    pairs = sorted(names.by_name.items(), key=lambda item: (item[1], item[0]))
    return "".join(f"    {name} = {ident},\n" for name, ident in pairs)


def header(comment, namespace, body):
    return (
        "// Generated by resources/GenerateIds.py from the resource files; do not edit.\n"
        f"// {comment}\n"
        "#pragma once\n\n"
        f"namespace zv::{namespace} {{\n\n{body}\n}}  // namespace zv::{namespace}\n"
    )


def scoped(scope, name):
    return f"{scope}::{name}" if scope else name


def write(path, content):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == content:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("outdir")
    parser.add_argument("--scope", default="")
    parser.add_argument("--strings", nargs="*", default=[])
    parser.add_argument("--menus", nargs="*", default=[])
    parser.add_argument("--dialogs", nargs="*", default=[])
    args = parser.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    try:
        strings = read_strings(args.strings)
        commands = read_menus(args.menus)
        dialogs = [read_dialog(path) for path in args.dialogs]
    except Failure as failure:
        print(f"GenerateIds: {failure}", file=sys.stderr)
        return 1
    scope = args.scope
    prefix = scope[:1].upper() + scope[1:]
    if args.menus:
        write(
            os.path.join(args.outdir, f"{prefix}CommandIds.h"),
            header("Command ids of the menus, accelerators and tool bars.", scoped(scope, "Cmd"),
                   f"enum : int {{\n{enum_lines(commands)}}};\n"),
        )
    write(
        os.path.join(args.outdir, f"{prefix}StringIds.h"),
        header("Ids of the string-table texts that code names.", scoped(scope, "Str"),
               f"enum : int {{\n{enum_lines(strings)}}};\n"),
    )
    for template, resource_id, names in dialogs:
        body = (
            f'inline constexpr char kTemplate[] = "{template}";\n'
            f"inline constexpr int kResourceId = {resource_id};\n\n"
            f"enum : int {{\n{enum_lines(names)}}};\n"
        )
        write(
            os.path.join(args.outdir, f"{prefix}Dlg{template}.h"),
            header(f"Control ids of the dialog template {template}.", scoped(scope, f"Dlg{template}"), body),
        )
    return 0


if __name__ == "__main__":
    sys.exit(main())
