# SPDX-License-Identifier: MIT
"""No window manager offers to maximise the window of one size: each of six leaves maximising out
of the actions it allows the window (_NET_WM_ALLOWED_ACTIONS), and the title bar it draws is
saved for a person to look at. Openbox 3.6 draws an inert maximise button all the same wherever
its theme's title layout puts the button between minimise and close (as its default NLIMC does):
it shows a button for a missing one whenever a present button lies between it and the title."""

import subprocess

from harness.core import wait_for, x11_case
from harness.pictures import Picture
from harness.x11 import Program

MAXIMISING = ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT")


@x11_case("maximise-button-openbox", wm="openbox")
@x11_case("maximise-button-kwin", wm="kwin")
@x11_case("maximise-button-xfwm4", wm="xfwm4")
@x11_case("maximise-button-fluxbox", wm="fluxbox")
@x11_case("maximise-button-icewm", wm="icewm")
@x11_case("maximise-button-mutter", wm="mutter")
def case_maximise_button(case, desktop):
    def screen():
        return Picture.from_xwd(subprocess.run(["xwd", "-silent", "-root"], env=desktop.env,
                                               capture_output=True, check=True).stdout)
    empty = screen()
    program = Program(desktop, case.args.program, case.workdir)
    main = program.main
    actions = wait_for("the actions the window manager allows",
                       lambda: desktop.prop(main, "_NET_WM_ALLOWED_ACTIONS"))
    allowed = [a.strip() for a in actions.split(",")]
    case.check("_NET_WM_ACTION_MINIMIZE" in allowed and "_NET_WM_ACTION_CLOSE" in allowed,
               f"{desktop.wm_name} allows minimising and closing ({actions})")
    case.check(not any(a in allowed for a in MAXIMISING),
               f"{desktop.wm_name} allows no maximising")
    wait_for("the frame's extents", lambda: desktop.frame(main)[1] > 0)
    # The window moves itself once its frame is known, to keep the frame on the screen
    # (icewm's title bar is taller than the designed place leaves room for).
    frame, client = desktop.settled(main)

    def title_bar():
        """The title bar once the manager has drawn it: its icon and title in many shades."""
        root = screen()
        # A compositing manager (mutter) shows the window and its frame once it has painted
        # them: the screen then shows the window's own top rows, and a title bar where the
        # empty screen showed the background.
        own = desktop.grab(main).crop(0, 0, client.width, 20).rgb
        if root.crop(client.x, client.y, client.width, 20).rgb != own:
            return None
        place = (frame.x, frame.y, frame.width, client.y - frame.y)
        bar = root.crop(*place)
        background = empty.crop(*place).rgb
        drawn = sum(bar.rgb[i:i + 3] != background[i:i + 3] for i in range(0, len(bar.rgb), 3))
        return bar if drawn > len(bar.rgb) // 3 * 9 // 10 else None
    case.save(wait_for("the title bar to be drawn", title_bar), f"{case.name}-title-bar.png")
    status = program.close_and_wait()
    case.check(status == 0, f"exit status {status} after the close request")
