# SPDX-License-Identifier: MIT
"""Under KWin, every message box of the menu "О программе" opens in the middle of the screen,
each of the three five times: KWin makes its frame around a window in steps, and a box placed
by a frame not yet made would open with its corner in the middle."""

from harness.core import log, wait_for, x11_case
from harness.x11 import Program

ITEMS = 3
TIMES = 5


@x11_case("kwin-message-box-centred", screen=(1280, 1024), wm="kwin")
def case_kwin_message_box_centred(case, desktop):
    program = Program(desktop, case.args.program, case.workdir)
    main = program.main
    program.wait_active(main)
    screen_centre = (1280 / 2, 1024 / 2)
    for time in range(TIMES):
        for item in range(ITEMS):
            before = set(program.windows())
            rect, _ = desktop.geometry(main)
            desktop.click_at(rect.x + 40, rect.y + 9)
            wait_for("the menu to open", program.popups)
            desktop.key(*["Down"] * (item + 1), "Return")

            def box():
                new = [w for w in program.windows() if w not in before and desktop.viewable(w)]
                return new[0] if new else None
            shown = wait_for("the message box to show", box)
            program.wait_active(shown)
            # The box is placed as it shows and once more when its frame is known: where it comes
            # to rest.
            frame, _ = desktop.settled(shown)
            centre = (frame.x + frame.width / 2, frame.y + frame.height / 2)
            off = (centre[0] - screen_centre[0], centre[1] - screen_centre[1])
            case.check(all(abs(d) <= 1 for d in off),
                       f"box {time * ITEMS + item + 1} (item {item + 1}), frame {frame}, is centred "
                       f"on the screen (off by {off[0]:+g}, {off[1]:+g})")
            if time == 0:
                case.save(desktop.grab(shown), f"{case.name}-{item + 1}.png")
            desktop.key("Return")
            wait_for("the box to close", lambda: shown not in program.windows())
            program.wait_active(main)
            # Off the menu, so that the next click there moves the pointer (xdotool waits for
            # the move).
            desktop.x("xdotool", "mousemove", "--sync", str(rect.x + 300), str(rect.y + 300))
    log(f"      {TIMES * ITEMS} boxes opened")
    status = program.close_and_wait()
    case.check(status == 0, f"exit status {status} after the window was closed")
