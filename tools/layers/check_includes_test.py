#!/usr/bin/env python3
"""The include check on small trees: each case adds one file to a tree of
the program's folders and says whether the check must refuse it."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_includes.py")

# Files every case's tree holds, one per layer, including nothing.
TREE = [
    "base/Days.h",
    "platform/Clock.h",
    "platform/Win32Platform.h",
    "monitor/ListSort.h",
    "monitor/Toolhelp.h",
    "scheduler/CronScheduler.h",
    "ui/Controls.h",
    "app/Form1.h",
]

# (what the case is, the file added, its text, a part of the refusal or None)
CASES = [
    ("Win32 code up into the main window", "monitor/ProcessList.cpp", '#include "app/Form1.h"\n', "points up"),
    ("a relative path up into the main window", "tray/TrayIcon.cpp", '#include "../app/Form1.h"\n', "points up"),
    ("logic up into the class library", "monitor/Divider.cpp", '#include "ui/Controls.h"\n', "points up"),
    ("logic up into its own Win32 code", "monitor/FullName.cpp", '#include "monitor/Toolhelp.h"\n', "points up"),
    ("logic up into a platform implementation", "scheduler/DueLine.cpp", '#include "platform/Win32Platform.h"\n',
     "points up"),
    ("an interface up into the logic", "platform/Files.h", '#include "monitor/ListSort.h"\n', "points up"),
    ("base up into an interface", "base/Time.h", '#include "platform/Clock.h"\n', "points up"),
    ("logic sideways into another subsystem", "control/TimedKill.h", '#include "scheduler/CronScheduler.h"\n',
     "sideways"),
    ("Win32 code sideways into another's logic", "control/SleepCommand.cpp",
     '#include "scheduler/CronScheduler.h"\n', "sideways"),
    ("windows.h in logic", "scheduler/ScheduleLine.cpp", "#include <windows.h>\n", "window-free"),
    ("a Win32 header in an interface", "platform/Collation.h", "#  include <Shellapi.h>\n", "window-free"),
    ("windows.h in base", "base/Show.h", "#include <windows.h>\n", "window-free"),
    ("a file outside every layer", "extra/Thing.h", "", "no layer"),
    ("a name that is no file", "monitor/Divider.h", '#include "monitor/Gone.h"\n', "no file"),
    ("what the layers allow", "monitor/ProcessList.cpp",
     '#include <windows.h>\n#include <commctrl.h>\n#include "monitor/ListSort.h"\n#include "monitor/Toolhelp.h"\n'
     '#include "platform/Win32Platform.h"\n#include "ui/Controls.h"\n#include "base/Days.h"\n', None),
    ("logic on the interfaces and base", "scheduler/DueLine.h",
     '#include <string>\n#include "platform/Clock.h"\n#include "base/Days.h"\n#include "CronScheduler.h"\n', None),
    ("an include in a comment", "monitor/Divider.cpp", '// #include "app/Form1.h"\n', None),
    ("the main window on everything", "app/Form1.cpp",
     '#include "app/Form1.h"\n#include "monitor/Toolhelp.h"\n#include "scheduler/CronScheduler.h"\n', None),
]


def make_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, "src", path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as out:
            out.write(text)


def run_check(root, *arguments):
    return subprocess.run([sys.executable, CHECK, root, *arguments], capture_output=True, text=True)


class IncludeCheckTest(unittest.TestCase):
    def test_cases(self):
        for what, path, text, refusal in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                make_tree(root, {**{name: "" for name in TREE}, path: text})
                result = run_check(root)
                if refusal is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(f"src/{path}:", result.stderr)
                    self.assertIn(refusal, result.stderr)


if __name__ == "__main__":
    unittest.main()
