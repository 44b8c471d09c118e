#!/usr/bin/env python3
"""Fails when a file under src/ includes one of ours that its layer may not
see, or when window-free code includes a Win32 header.

    python3 tools/layers/check_includes.py [ROOT]

ROOT is the checkout (this script's by default); its src/ is read. Every
quoted include is looked for beside the including file, then under src/, as
the compiler does. The build runs this at configure time and as a test.
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OWN_ROOT = os.path.dirname(os.path.dirname(HERE))

# The layers, lowest first, and which of them each may include (always its
# own as well). "logic" and "Win32 code" stand once per subsystem, and a
# subsystem never includes another's files.
LAYERS = [
    # Window-free pieces more than one subsystem uses; anything may use them.
    ("base", []),
    # The services the logic needs, as interfaces a test can fake.
    ("platform interface", ["base"]),
    # A subsystem's window-free logic: values and pure functions over the
    # platform's interfaces, so that it builds and is tested on the host.
    ("logic", ["base", "platform interface"]),
    # An implementation knows the interfaces it implements, and nothing of
    # the subsystems that use them.
    ("platform implementation", ["base", "platform interface"]),
    # The class library starts and formats through the platform itself (the
    # application object); it knows nothing of the subsystems.
    ("ui", ["base", "platform interface", "platform implementation"]),
    # Binds its own subsystem's logic to windows of the class library, and
    # hands that logic the platform's implementations.
    ("Win32 code", ["base", "platform interface", "logic", "platform implementation", "ui"]),
    # The main window builds and owns every subsystem.
    ("app", ["base", "platform interface", "logic", "platform implementation", "ui", "Win32 code"]),
]
RANK = {name: rank for rank, (name, _) in enumerate(LAYERS)}
MAY_INCLUDE = {name: set(below) | {name} for name, below in LAYERS}
# These build on the host and in the tests' fakes: no Win32 header.
WINDOW_FREE = {"base", "platform interface", "logic"}

SUBSYSTEMS = ["monitor", "control", "scheduler", "tray", "about"]
# Each subsystem's Win32 code, by file name without its extension; the rest
# of its folder is its window-free logic. A new Win32 file is named here.
WIN32_CODE = {
    "monitor": {"ListDrawing", "ListRows", "ListSorting", "ModuleList", "ProcessList", "ProcessMonitor", "ProcessRows",
                "ProcessStatusModules", "Splitter", "Toolhelp", "Win32ProcessImages"},
    "control": {"Commands", "NotepadReport", "ProcessCommands", "SleepCommand", "WindowCommands", "WindowLookup"},
    "scheduler": {"Cron", "CronEvent", "CronForm", "CronFormPictures", "Schedule"},
    "tray": {"MinimiseToTray", "TrayIcon"},
    "about": {"About"},
}
# The platform's implementations; its other files are interfaces. The
# system's files class is declared once for both of its implementations,
# and the process handle wraps a Win32 handle for the Win32 code.
PLATFORM_IMPLEMENTATIONS = re.compile(r"^(Win32\w*|StdioFiles|SystemFiles|FileSteps|ProcessHandle)$")

# Headers of the Win32 API, by name: windows.h and its parts (win*.h,
# *api.h, minwin*.h) and the other system headers the program could reach for.
WIN32_HEADER = re.compile(
    r"^(win\w*|\w*api|minwin\w*|commctrl|commdlg|tlhelp32|shlobj|shobjidl|objbase|ole2|oleauto|mmsystem|tchar"
    r"|wtypes|richedit|uxtheme|dbghelp|lmcons|sddl|aclapi|accctrl|ntdef|ntstatus)\.h$",
    re.IGNORECASE)

SOURCE_EXTENSIONS = (".h", ".hpp", ".c", ".cc", ".cpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    """(layer, subsystem or None) of a path relative to src/, or None."""
    parts = path.split("/")
    if len(parts) != 2:
        return None
    folder, name = parts[0], os.path.splitext(parts[1])[0]
    if folder in ("base", "ui", "app"):
        return (folder, None)
    if folder == "platform":
        return ("platform implementation" if PLATFORM_IMPLEMENTATIONS.match(name) else "platform interface", None)
    if folder in SUBSYSTEMS:
        return ("Win32 code" if name in WIN32_CODE[folder] else "logic", folder)
    return None


def describe(layer):
    name, subsystem = layer
    return f"{subsystem} {name}" if subsystem else name


def hint(layer):
    """For a subsystem's file taken for logic, where to say that it is Win32 code."""
    if layer[0] != "logic":
        return ""
    return f" (if the file is {layer[1]}'s Win32 code, name it in WIN32_CODE in tools/layers/check_includes.py)"


def why_not(source, target):
    """None when `source` may include `target`, else what is wrong."""
    (source_name, source_subsystem), (target_name, target_subsystem) = source, target
    if source_subsystem and target_subsystem and source_subsystem != target_subsystem:
        return "points sideways, into another subsystem"
    if target_name in MAY_INCLUDE[source_name]:
        return None
    if RANK[target_name] > RANK[source_name]:
        return "points up"
    return "is not one this layer may see"


def sources(src):
    for folder, subfolders, names in os.walk(src):
        subfolders.sort()
        for name in sorted(names):
            if name.endswith(SOURCE_EXTENSIONS):
                yield os.path.relpath(os.path.join(folder, name), src).replace(os.sep, "/")


def violations(root):
    """Yields (file from root, line number, text) for each broken rule."""
    src = os.path.join(root, "src")
    for path in sources(src):
        layer = layer_of(path)
        shown = f"src/{path}"
        if layer is None:
            yield shown, 0, "has no layer: put it in a folder of the layer table (tools/layers/check_includes.py)"
            continue
        with open(os.path.join(src, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                found = INCLUDE.match(line)
                if not found:
                    continue
                kind, name = found.groups()
                if kind == "<":
                    if layer[0] in WINDOW_FREE and WIN32_HEADER.match(os.path.basename(name)):
                        yield shown, number, f"includes <{name}>: {describe(layer)} is window-free{hint(layer)}"
                    continue
                target = resolve(src, path, name)
                if target is None:
                    yield shown, number, f'includes "{name}", which is no file under src/'
                    continue
                target_layer = layer_of(target)
                if target_layer is None:
                    continue  # reported as a file of its own
                problem = why_not(layer, target_layer)
                if problem:
                    windowed = target_layer[0] in ("platform implementation", "ui", "Win32 code")
                    yield (shown, number, f'includes "{name}": {describe(layer)} -> {describe(target_layer)} {problem}'
                           f'{hint(layer) if windowed else ""}')


def resolve(src, path, name):
    for folder in (os.path.dirname(path), ""):
        candidate = os.path.normpath(os.path.join(folder, name)).replace(os.sep, "/")
        if not candidate.startswith("../") and os.path.isfile(os.path.join(src, candidate)):
            return candidate
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("root", nargs="?", help="the checkout whose src/ is checked (default: this one)")
    arguments = parser.parse_args()
    root = os.path.abspath(arguments.root or OWN_ROOT)

    failures = [f"{path}:{number}: {text}" for path, number, text in violations(root)]
    if failures:
        print(f"include layers: {len(failures)} violation(s):", file=sys.stderr)
        print("\n".join("  " + line for line in failures), file=sys.stderr)
        return 1
    print("include layers: every include points down or within its own layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
