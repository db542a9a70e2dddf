# SPDX-License-Identifier: MIT
"""The window's WM_CLASS names the desktop entry's StartupWMClass, so that docks match the two,
also when the executable is a copy under another name; its caption stays "Mirtal2"."""

import os
import re
import shutil

from harness.core import wait_for, x11_case
from harness.x11 import Program


def entry_window_class(path):
    with open(path, encoding="utf-8") as f:
        found = re.search(r"^StartupWMClass=(.*)$", f.read(), re.M)
    return found.group(1) if found else None


@x11_case("renamed-copy")
def case_renamed_copy(case, desktop):
    copy = os.path.join(case.workdir, "calc")
    shutil.copy2(case.args.program, copy)
    program = Program(desktop, copy, case.workdir)
    main = program.main
    program.wait_active(main)
    title = desktop.strings(main, "_NET_WM_NAME")
    case.check(title == ["Mirtal2"], f"the window's caption is \"Mirtal2\" for an executable named calc ({title})")
    wm_class = desktop.strings(main, "WM_CLASS")
    wanted = entry_window_class(case.args.entry)
    case.check(len(wm_class) == 2 and wm_class[1] == wanted,
               f"its WM_CLASS {wm_class} still names the desktop entry's StartupWMClass {wanted}")
    box = program.open_version_box()
    box_title = desktop.strings(box, "_NET_WM_NAME")
    case.check(box_title == ["calc"],
               f"the message box keeps the application title \"calc\" ({box_title})")
    program.wait_active(box)
    desktop.key("Return")
    wait_for("the box to close", lambda: box not in program.windows())
    status = program.close_and_wait()
    case.check(status == 0, f"exit status {status} after Alt+F4")


@x11_case("window-class")
def case_window_class(case, desktop):
    program = Program(desktop, case.args.program, case.workdir)
    main = program.main
    wm_class = desktop.strings(main, "WM_CLASS")
    wanted = entry_window_class(case.args.entry)
    entry = os.path.basename(case.args.entry)
    case.check(wanted is not None, f"the desktop entry {entry} names a StartupWMClass ({wanted})")
    case.check(len(wm_class) == 2 and wm_class[1] == wanted,
               f"the window's WM_CLASS {wm_class} matches the entry's StartupWMClass")
    status = program.close_and_wait()
    case.check(status == 0, f"exit status {status} after Alt+F4")
