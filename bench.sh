#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks as the program ships (RelWithDebInfo) and runs them under Qt's offscreen
# platform: first one "name: value" line per figure, then a table of the targets and the tables
# of Google Benchmark. The tests never run this.
#   MIRTAL2_BENCH_RUNS=N   start-ups of each program (default 40)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source tools/setup.sh

ensure_packages "${MIRTAL2_BUILD_PACKAGES[@]}" libbenchmark-dev
cmake --preset bench >/dev/null
cmake --build --preset bench --target first_paint_mirtal2 first_paint_empty first_paint_text \
    startup bench_window >/dev/null

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
bin=build-bench/bench
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$bin/startup" "${MIRTAL2_BENCH_RUNS:-40}" empty_window="$bin/first_paint_empty" \
    mirtal2="$bin/first_paint_mirtal2" text_window="$bin/first_paint_text" >"$out/startup"
"$bin/bench_window" --benchmark_color=false >"$out/window" 2>"$out/window.log" || {
    cat "$out/window" "$out/window.log" >&2
    exit 1
}

# The figures: everything before the first empty line of each program's output.
sed -n '/^$/q;p' "$out/startup" "$out/window" | tee "$out/figures"

value() { sed -n "s/^$1: //p" "$out/figures"; }
verdict() { awk -v v="$1" -v op="$2" -v t="$3" 'BEGIN {
    ok = (op == "<=") ? v <= t : v >= t; print ok ? "met" : "missed" }'; }
echo
printf '%-40s %10s %10s  %s\n' figure measured target ""
row() { printf '%-40s %10s %10s  %s\n' "$1" "$2" "$3 $4" "$(verdict "$2" "$3" "$4")"; }
row "start-up / empty Qt window" "$(value startup_mirtal2_ratio)" "<=" 1.10
row "peak RSS / empty Qt window" "$(value peak_rss_mirtal2_ratio)" "<=" 1.10
row "Calculate / 303 ms" "$(value calculate_ratio)" "<=" 1.05
row "fastest Calculate, ms" "$(value calculate_fastest_ms)" ">=" 303
row "language switch, drawn / 60 Hz frame" "$(value language_switch_frame_ratio)" "<=" 0.25
echo
sed -n '/^-\{10,\}/,$p' "$out/window"
