# SPDX-License-Identifier: MIT
"""What a screen reader hears of Calculate: the result announced once for each Calculate, in
Russian and in English, and the sweep as one busy spell of the progress bar rather than its
positions."""

from harness.atspi import ScreenReader
from harness.core import wait_for, x11_case
from harness.x11 import Program

RUSSIAN = "193 граммов при крепкости напитка 40°"
ENGLISH = "193 g of a beverage 40° strong"


@x11_case("result-announced")
def case_result_announced(case, desktop):
    reader = ScreenReader(desktop, case.workdir)
    program = Program(desktop, case.args.program, case.workdir)
    program.wait_active(program.main)

    def calculate(expected):
        count = len(reader.announcements()) + 1
        desktop.key("Return")
        wait_for(f"announcement {count}", lambda: len(reader.announcements()) >= count)

    def switch(down):
        # F10 opens the first menu; Right the language menu, at its first item.
        desktop.key("F10", "Right", *(["Down"] * down), "Return")

    calculate(RUSSIAN)
    switch(1)
    calculate(ENGLISH)
    calculate(ENGLISH)
    switch(0)
    # The last Calculate marks the end: what the three before it sent has all been heard.
    calculate(RUSSIAN)
    status = program.close_and_wait()

    heard = reader.events()
    announced = reader.announcements()
    case.check(announced[:4] == [RUSSIAN, ENGLISH, ENGLISH, RUSSIAN],
               f"each Calculate announced its result once, in the language shown ({announced})")
    bar = [e for e in heard if e["role"] == "progress bar"]
    values = [e for e in bar if "value" in e["type"]]
    case.check(not values, f"the sweep sent no value of the bar ({len(values)} value events)")
    # Between two announcements, the sweep of the Calculate that made the second.
    spells, current = [], []
    for e in heard:
        if e["type"] == "object:state-changed:busy" and e["role"] == "progress bar":
            current.append(e["detail1"])
        elif e["type"] == "object:announcement":
            spells.append(current)
            current = []
    case.check(spells[:4] == [[1, 0]] * 4,
               f"each sweep was heard as the bar busy, then no longer busy ({spells})")
    case.check(status == 0, f"exit status {status} after Alt+F4")
