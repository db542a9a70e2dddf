# SPDX-License-Identifier: MIT
"""The window has a fixed size: a double click on its title bar, a maximise request and a
fullscreen request through _NET_WM_STATE leave it as it was."""

from harness.core import Failure, wait_for, x11_case
from harness.x11 import Program


@x11_case("maximise-titlebar", how="titlebar")
@x11_case("maximise-request", how="maximise")
@x11_case("fullscreen-request", how="fullscreen")
@x11_case("kwin-maximise-request", wm="kwin", how="maximise")
@x11_case("kwin-fullscreen-request", wm="kwin", how="fullscreen")
def case_maximise(case, desktop, how):
    program = Program(desktop, case.args.program, case.workdir)
    main = program.main
    program.wait_active(main)
    # Where a title bar is taller than the designed place leaves room for (KWin's), the window
    # moves itself down once its frame is known.
    _, before = desktop.settled(main)
    if how == "titlebar":
        _, top = desktop.frame(main)
        desktop.click_at(before.x + before.width // 2, before.y - top // 2, repeat=2)
        what = "a double click on the title bar"
    else:
        desktop.x("wmctrl", "-i", "-r", str(main), "-b",
                  "add,maximized_vert,maximized_horz" if how == "maximise" else "add,fullscreen")
        what = f"a {how} request (_NET_WM_STATE)"
    desktop.wm_sync()
    state = set()

    def unchanged():
        state.clear()
        state.update(desktop.net_state(main) & {"_NET_WM_STATE_MAXIMIZED_VERT",
                                                "_NET_WM_STATE_MAXIMIZED_HORZ",
                                                "_NET_WM_STATE_FULLSCREEN"})
        return desktop.geometry(main)[0] == before and not state
    try:
        wait_for("the window to keep its size and place", unchanged, limit=10)
    except Failure:
        pass
    after, _ = desktop.geometry(main)
    case.save(desktop.grab(main), f"{case.name}.png")
    case.check(after == before and not state,
               f"{what} leaves the window at {before} (now {after}, state {sorted(state) or 'normal'})")
    status = program.close_and_wait()
    case.check(status == 0, f"exit status {status} after Alt+F4")
