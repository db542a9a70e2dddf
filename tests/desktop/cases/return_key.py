# SPDX-License-Identifier: MIT
"""Return on the window as it starts, under the themes of three desktops, and Return held down
while the X server repeats it: each runs the Calculate command's sweep once."""

from harness.core import SWEEP_PAUSES, x11_case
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
    program = Program(desktop, case.args.program, case.workdir)
    program.wait_active(program.main)
    # The gesture itself: the key held down for a second and a half, the server repeating it.
    desktop.x("xdotool", "keydown", "Return", "sleep", "1.5", "keyup", "Return")
    case.check(wait_for_result(case, desktop, program, "the result line"),
               "the held Return drew the result line")
    # Alt+F4 is handled after whatever the held key queued.
    status = program.close_and_wait()
    pauses = program.pauses()
    case.check(pauses == SWEEP_PAUSES,
               f"holding Return 1.5 s ran one sweep ({pauses} pauses of 3 ms, "
               f"{pauses / SWEEP_PAUSES:g} sweeps)")
    case.check(status == 0, f"exit status {status} after Alt+F4")
