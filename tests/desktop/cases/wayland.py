# SPDX-License-Identifier: MIT
"""The program as a Wayland client: what it tells weston about itself, and its end when sway
closes its window as a user closes a window there."""

import os

from harness.core import log, wait_for, weston_case, sway_case
from harness.wayland import WaylandClientLog


@weston_case("wayland")
def case_wayland(case, weston):
    protocol = os.path.join(case.args.artifacts, f"{case.name}-protocol.log")
    weston.start_program(protocol, WAYLAND_DEBUG="1")
    requests = WaylandClientLog(protocol)
    wait_for("the window to be configured and acknowledged", requests.acknowledged)

    ids = requests.requests("set_app_id")
    case.check(ids == [f'"{weston.app_id}"'],
               f"the program is a Wayland client whose app id is the desktop entry's "
               f"{weston.app_id} ({ids})")
    smallest, largest = requests.sizes("set_min_size"), requests.sizes("set_max_size")
    case.check(bool(smallest) and smallest[-1] == largest[-1] and smallest[-1] > (0, 0),
               f"it declares its least and greatest size the same ({smallest} and {largest})")


@sway_case("wayland-close")
def case_wayland_close(case, sway):
    """sway sends the toplevel its close request and the program must end with 0."""
    program_log = os.path.join(case.args.artifacts, f"{case.name}-program.err")
    program = sway.start_program(program_log)
    shown = wait_for("the window in sway's tree",
                     lambda: [w for w in sway.windows() if w.get("name") == "Mirtal2"])
    ids = [w.get("app_id") for w in shown]
    case.check(ids == [sway.app_id], f"sway knows the window by the desktop entry's id {sway.app_id} ({ids})")

    sway.msg(f'[app_id="{sway.app_id}"] kill')
    wait_for("the program to end once sway asked its window to close",
             lambda: program.poll() is not None)
    case.check(program.returncode == 0,
               f"exit status {program.returncode} after sway closed the window")
    if program.returncode != 0:
        with open(program_log, errors="replace") as f:
            log("the program said:\n" + f.read()[-3000:])


ENDS = 8


@weston_case("wayland-compositor-ends")
def case_wayland_compositor_ends(case, weston):
    """The compositor ends under the program, ENDS times: each time the program ends with a
    failure status, saying once that the connection broke (Qt's two reading threads can both
    find it out)."""
    for run in range(ENDS):
        if run:
            weston.restart()
        protocol = os.path.join(case.args.artifacts, f"{case.name}-{run + 1}.err")
        program = weston.start_program(protocol, WAYLAND_DEBUG="1")
        requests = WaylandClientLog(protocol)
        wait_for("the window to be configured and acknowledged", requests.acknowledged)
        weston.stop_compositor()
        wait_for("the program to end with its compositor", lambda: program.poll() is not None)
        with open(protocol, errors="replace") as f:
            said = [line for line in f.read().splitlines() if "Wayland connection" in line]
        case.check(program.returncode != 0 and len(said) == 1,
                   f"run {run + 1}: once the compositor is gone the program ends with status "
                   f"{program.returncode}, saying once that the connection broke ({said})")
