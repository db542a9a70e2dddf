# SPDX-License-Identifier: MIT
"""Listens to AT-SPI as a screen reader does, for harness.atspi: writes one JSON line for each
event of the kinds a screen reader follows, then "ready" once it listens. Runs under a Python
that has pyatspi (Debian's python3-pyatspi), which may not be the one running the harness.

  atspi_listen.py OUT.jsonl"""

import json
import sys

import pyatspi

KINDS = ["object:announcement", "object:state-changed", "object:property-change",
         "object:text-changed", "object:value-changed"]


def main():
    out = open(sys.argv[1], "w", buffering=1)

    def heard(event):
        try:
            role = event.source.getRoleName()
        except Exception:  # the program may have ended meanwhile
            role = None
        data = event.any_data if isinstance(event.any_data, (str, int)) else None
        out.write(json.dumps({"type": event.type, "detail1": event.detail1, "role": role,
                              "data": data}, ensure_ascii=False) + "\n")

    for kind in KINDS:
        pyatspi.Registry.registerEventListener(heard, kind)
    out.write('"ready"\n')
    pyatspi.Registry.start()


if __name__ == "__main__":
    main()
