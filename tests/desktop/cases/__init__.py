# SPDX-License-Identifier: MIT
"""The desktop cases, one file per behaviour; desktop-test.py imports every file here."""
