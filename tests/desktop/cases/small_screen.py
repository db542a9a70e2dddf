# SPDX-License-Identifier: MIT
"""On a 640x480 screen the window, frame and close button included, lies across the screen's
available area, its title bar on the screen."""

from harness.core import x11_case
from harness.x11 import Program, Rect


@x11_case("small-screen", screen=(640, 480))
def case_small_screen(case, desktop):
    program = Program(desktop, case.args.program, case.workdir)
    main = program.main
    program.wait_active(main)
    desktop.wm_sync()
    area = Rect(*desktop.root_numbers("_NET_WORKAREA")[:4])
    frame, _ = desktop.frame(main)
    client, _ = desktop.geometry(main)
    case.save(desktop.grab(main), f"{case.name}.png")
    across = Rect(area.x, frame.y, area.width, frame.height)
    case.check(across.contains(frame),
               f"the window, frame {frame} (client {client}), lies across the screen's available "
               f"area {area}, close button included")
    if frame.height <= area.height:
        case.check(area.contains(frame), "and from top to bottom within it")
    else:
        # Taller than the screen: the title bar and the menu stay on it, the least cut off below.
        case.check(frame.y == area.y,
                   f"and, {frame.height} pixels high on {area.height}, has its title bar at the top")
    status = program.close_and_wait()
    case.check(status == 0, f"exit status {status} after Alt+F4")
