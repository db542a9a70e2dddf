# SPDX-License-Identifier: MIT
"""The desktop tests' harness: displays, window managers and compositors started for one case,
the program on them, and what a user sees of it."""
