# SPDX-License-Identifier: MIT
"""Return on the window as it starts, under the themes of three desktops, and Return held down
on a busy machine while the X server repeats it: each runs the Calculate command's sweep once."""

import os
import re

from harness.core import SWEEP_PAUSES, wait_for, x11_case
from harness.load import CpuLoad
from harness.x11 import Program, wait_for_result


@x11_case("return-generic", theme_env={})
@x11_case("return-gnome", theme_env={"XDG_CURRENT_DESKTOP": "GNOME"})
@x11_case("return-kde", theme_env={"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5",
                                   "KDE_FULL_SESSION": "true"})
def case_return(case, desktop, theme_env):
    program = Program(desktop, case.args.program, case.workdir, theme_env)
    program.wait_active(program.main)
    case.save(desktop.grab(program.main), f"{case.name}-start.png")
    desktop.key("Return")
    case.check(wait_for_result(case, desktop, program, "the result line"),
               "Return from the starting focus draws the result line as expected")
    status = program.close_and_wait()
    pauses = program.pauses()
    case.check(pauses == SWEEP_PAUSES, f"one press ran one sweep ({pauses} pauses of 3 ms)")
    case.check(status == 0, f"exit status {status} after Alt+F4")


@x11_case("held-return")
def case_held_return(case, desktop):
    """On a busy machine, where a repeat's release and press reach the program apart."""
    program = Program(desktop, case.args.program, case.workdir)
    program.wait_active(program.main)
    # A second client watching the window's keys, to show that the server did repeat the key.
    seen = os.path.join(case.workdir, "xev.log")
    watcher = desktop.start(["stdbuf", "-oL", "xev", "-id", str(program.main), "-event", "keyboard"],
                            stdout=open(seen, "w"))

    def watching():
        desktop.key("shift")
        with open(seen) as f:
            return "Shift_L" in f.read()
    wait_for("xev to watch the window's keys", watching)
    with CpuLoad():
        # The gesture itself: the key held down for a second and a half, the server repeating it.
        desktop.x("xdotool", "keydown", "Return", "sleep", "1.5", "keyup", "Return")
        case.check(wait_for_result(case, desktop, program, "the result line"),
                   "the held Return drew the result line")
    watcher.terminate()
    watcher.wait()
    with open(seen) as f:
        presses = len(re.findall(r"KeyPress event.*\n.*\n.*keycode \d+ \(keysym 0x\w+, Return\)", f.read()))
    case.check(presses > 5, f"the X server repeated the held key ({presses} presses)")
    # Alt+F4 is handled after whatever the held key queued.
    status = program.close_and_wait()
    pauses = program.pauses()
    case.check(pauses == SWEEP_PAUSES,
               f"holding Return 1.5 s ran one sweep ({pauses} pauses of 3 ms, "
               f"{pauses / SWEEP_PAUSES:g} sweeps)")
    case.check(status == 0, f"exit status {status} after Alt+F4")
