# SPDX-License-Identifier: MIT
"""The version box over the main window: transient for it, kept above it after a click on the
main window, hidden and shown again with it when it is minimised and restored."""

import re

from harness.core import Failure, log, wait_for, x11_case
from harness.x11 import Program


@x11_case("message-box")
def case_message_box(case, desktop):
    program = Program(desktop, case.args.program, case.workdir)
    main = program.main
    program.wait_active(main)
    box = program.open_version_box()
    log(f"message box 0x{box:x}, {desktop.geometry(box)[0]}")
    parent = re.findall(r"0x[0-9a-f]+", desktop.prop(box, "WM_TRANSIENT_FOR") or "")
    case.check(parent == [f"0x{main:x}"],
               f"the box is transient for the main window (WM_TRANSIENT_FOR {parent or 'none'})")
    case.check(desktop.strings(box, "_NET_WM_NAME") == ["Mirtal2"], "the box's caption is \"Mirtal2\"")
    case.save(desktop.grab(box), "box.png")

    def above():
        order = desktop.stacking()
        return box in order and main in order and order.index(box) > order.index(main)

    # A click on a part of the main window that the box does not cover.
    box_frame, _ = desktop.frame(box)
    main_rect, _ = desktop.geometry(main)
    spots = [(main_rect.x + dx, main_rect.y + dy) for dx, dy in
             ((60, 470), (500, 470), (30, 60), (500, 100), (300, 30))]
    spot = next(((x, y) for x, y in spots if not box_frame.has_point(x, y)), None)
    case.check(spot is not None, "part of the main window lies beside the box")
    desktop.click_at(*spot)
    desktop.wm_sync()
    case.check(desktop.viewable(box) and above(),
               "after a click on the main window the box is still shown above it")

    # Minimised from its title bar, restored as a taskbar does it.
    frame, top = desktop.frame(main)
    desktop.click_at(main_rect.x + main_rect.width // 2, main_rect.y - top // 2, button=3)
    wait_for("the main window to minimise", lambda: desktop.wm_state(main) == "Iconic", limit=20)
    desktop.wm_sync()
    case.check(not desktop.viewable(box), "the box is hidden with the minimised main window")
    desktop.x("xdotool", "windowactivate", str(main))
    wait_for("the main window to come back", lambda: desktop.viewable(main), limit=20)
    desktop.wm_sync()
    shown = False
    try:
        shown = wait_for("the box to come back above the main window",
                         lambda: desktop.viewable(box) and above(), limit=10)
    except Failure:
        pass
    case.check(bool(shown), "restoring the main window brings the box back above it")

    # The box closes with Return; then the program closes as usual.
    if desktop.viewable(box):
        desktop.x("xdotool", "windowactivate", str(box))
        program.wait_active(box)
        desktop.key("Return")
        wait_for("the box to close", lambda: box not in program.windows())
    status = program.close_and_wait()
    case.check(status == 0, f"exit status {status} after Alt+F4")
