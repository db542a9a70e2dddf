#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks as the program ships (RelWithDebInfo) and runs them on two platforms: Qt's
# offscreen platform, and X11 on an Xvfb of its own (under dbus-run-session, with one idle client
# held connected for the whole run, as on a desktop; without it Xvfb resets after every program
# and the next one waits for it). It prints one "name: value" line per figure, then a table of
# the targets and Google Benchmark's tables. Instruction counts come from callgrind and repeat to
# a tenth of a percent; wall times are paired medians of interleaved runs. The tests never run
# this.
# Every figure is measured twice: with the machine's own fonts, and with a small fixed set that
# it sets up itself (fontconfig given the DejaVu and Liberation folders alone, with the system's
# and the user's rules), whose figures carry "_small_fonts" after the platform's name, so that
# runs on machines with other fonts compare. The start-ups include Qt's stock widgets in the
# window's layout (stock_window), a reference for the program's own overhead over Qt.
#   MIRTAL2_BENCH_RUNS=N   start-ups of each program on each platform (default 40)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source tools/setup.sh

ensure_packages "${MIRTAL2_BUILD_PACKAGES[@]}" libbenchmark-dev
# Instruction counts and the X11 run need these; the rest is measured without them.
(ensure_packages valgrind) >&2 || true
(ensure_packages xvfb x11-utils dbus-daemon) >&2 || true
# fc-list, to count the fonts.
ensure_packages fontconfig

cmake --preset bench >/dev/null
cmake --build --preset bench --target first_paint_mirtal2 first_paint_empty first_paint_text \
    first_paint_stock startup bench_window >/dev/null

bin=$PWD/build-bench/bench
out=$(mktemp -d)
xvfb_pid=
idle_pid=
cleanup() {
    [ -n "$idle_pid" ] && kill "$idle_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$out"
}
trap cleanup EXIT

# measure PLATFORM: every figure of one platform, each name carrying the platform's name
# (startup_x11_ratio, startup_text_window_x11_ratio, calculate_x11_ratio, ...).
measure() {
    local platform=$1 program n
    "$bin/startup" "${MIRTAL2_BENCH_RUNS:-40}" empty_window="$bin/first_paint_empty" \
        mirtal2="$bin/first_paint_mirtal2" text_window="$bin/first_paint_text" \
        stock_window="$bin/first_paint_stock" >"$out/startup_$platform"
    sed -n '/^$/q;p' "$out/startup_$platform" | sed -E \
        -e "s/^(startup|peak_rss)_mirtal2_ratio:/\1_${platform}_ratio:/" \
        -e "s/^([a-z_]+)_(mirtal2|text_window|stock_window|empty_window)_([a-z]+):/\1_\2_${platform}_\3:/" \
        -e "s/^startup_runs:/startup_runs_${platform}:/"

    if command -v valgrind >/dev/null; then
        for program in empty_window text_window stock_window mirtal2; do
            valgrind --tool=callgrind --callgrind-out-file=/dev/null \
                "$bin/first_paint_${program%_window}" 2>&1 >/dev/null |
                sed -n 's/.*Collected : \([0-9]*\)$/\1/p' >"$out/ir_$program"
        done
        for program in text_window stock_window mirtal2; do
            n=$([ "$program" = mirtal2 ] && echo "$platform" || echo "${program}_$platform")
            awk -v p="$(cat "$out/ir_$program")" -v e="$(cat "$out/ir_empty_window")" \
                -v name="$n" 'BEGIN { printf "instructions_%s_ratio: %.3f\n", name, p / e }'
        done
        for program in empty_window text_window stock_window mirtal2; do
            echo "instructions_${program}_${platform}: $(cat "$out/ir_$program")"
        done
    fi

    "$bin/bench_window" --benchmark_color=false >"$out/window" 2>"$out/window.log" || {
        cat "$out/window" "$out/window.log" >&2
        return 1
    }
    sed -n '/^$/q;p' "$out/window" | grep -v '^estimate_grams\|^empty_call' | sed -E \
        -e "s/^calculate_ratio:/calculate_${platform}_ratio:/" \
        -e "s/^calculate_floor_ratio:/calculate_${platform}_floor_ratio:/" \
        -e "s/^calculate_pauses_ratio:/calculate_${platform}_pauses_ratio:/" \
        -e "s/^calculate_([a-z]+)_ms:/calculate_\1_${platform}_ms:/" \
        -e "s/^calculate_ms:/calculate_${platform}_ms:/" \
        -e "s/^language_switch_/language_switch_${platform}_/"
    cp "$out/window" "$out/window_$platform"
}

# The small fixed set of fonts: the 22 files of fonts-dejavu-core and fonts-liberation (which
# every build installs), linked into a folder of their own, and fontconfig's own configuration
# with that folder alone and a cache of its own, all removed with the rest at the end.
small_fonts=$out/small-fonts.conf
mkdir -p "$out/small-fonts" "$out/small-fonts-cache"
for font in /usr/share/fonts/truetype/dejavu/DejaVu{Sans,SansMono,Serif}{,-Bold}.ttf \
    /usr/share/fonts/truetype/liberation/Liberation*.ttf; do
    [ -f "$font" ] && ln -s "$font" "$out/small-fonts/"
done
cat >"$small_fonts" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$out/small-fonts</dir>
  <cachedir>$out/small-fonts-cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
EOF
echo "fonts_installed: $(fc-list | wc -l)"
echo "fonts_small_set: $(FONTCONFIG_FILE=$small_fonts fc-list | wc -l)"

# The X server, and the client that stays connected to it.
display=
if command -v Xvfb >/dev/null && command -v xprop >/dev/null &&
    command -v dbus-run-session >/dev/null; then
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" \
        >"$out/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$out/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$out/display" ] || {
        echo "Xvfb did not start:" >&2
        cat "$out/xvfb.log" >&2
        exit 1
    }
    display=:$(head -n 1 "$out/display")
    DISPLAY=$display xprop -root -spy >/dev/null 2>&1 &
    idle_pid=$!
else
    echo "Xvfb, xprop or dbus-run-session is missing: X11 is not measured." >&2
fi

{
    QT_QPA_PLATFORM=offscreen measure offscreen
    # The figures under their earlier names: the offscreen platform's.
    sed -n '/^$/q;p' "$out/startup_offscreen"
    sed -n '/^$/q;p' "$out/window_offscreen"
    FONTCONFIG_FILE=$small_fonts QT_QPA_PLATFORM=offscreen measure offscreen_small_fonts

    if [ -n "$display" ]; then
        export -f measure
        export bin out small_fonts MIRTAL2_BENCH_RUNS
        # dbus-daemon's warning that it may not raise its file limit is left out.
        DISPLAY=$display QT_QPA_PLATFORM=xcb dbus-run-session -- \
            bash -c 'set -euo pipefail; measure x11
                FONTCONFIG_FILE=$small_fonts measure x11_small_fonts' 2> >(grep -v 'fd limit' >&2)
    fi
} | tee "$out/figures"

value() { sed -n "s/^$1: //p" "$out/figures" | head -n 1; }
verdict() { awk -v v="$1" -v op="$2" -v t="$3" 'BEGIN {
    if (v == "") { print "not measured"; exit }
    if (t == "") { print "reported"; exit }
    ok = (op == "<=") ? v <= t : v >= t; print ok ? "met" : "missed" }'; }
echo
row() {
    printf '%-60s %9s %9s %9s %9s  %s\n' "$1" "$2" "$3" "$4" "$5 $6" "$(verdict "$2" "$5" "$6")"
}
printf '%-60s %9s %9s %9s %9s\n' figure measured "one label" "stock Qt" target
for p in offscreen x11 offscreen_small_fonts x11_small_fonts; do
    row "start-up / empty Qt window, $p" "$(value "startup_${p}_ratio")" \
        "$(value "startup_text_window_${p}_ratio")" "$(value "startup_stock_window_${p}_ratio")" \
        "" ""
    row "instructions / empty Qt window, $p" "$(value "instructions_${p}_ratio")" \
        "$(value "instructions_text_window_${p}_ratio")" \
        "$(value "instructions_stock_window_${p}_ratio")" "<=" 2.0
    row "peak RSS / empty Qt window, $p" "$(value "peak_rss_${p}_ratio")" \
        "$(value "peak_rss_text_window_${p}_ratio")" "$(value "peak_rss_stock_window_${p}_ratio")" \
        "" ""
    row "Calculate / its 101 pauses alone, $p" "$(value "calculate_${p}_floor_ratio")" "" "" \
        "<=" 1.03
    row "Calculate / 303 ms, $p" "$(value "calculate_${p}_ratio")" "" "" "<=" 1.05
    row "fastest Calculate, ms, $p" "$(value "calculate_fastest_${p}_ms")" "" "" ">=" 303
    row "language switch, drawn / 60 Hz frame, $p" \
        "$(value "language_switch_${p}_frame_ratio")" "" "" "<=" 0.25
done
# The font scale: the start's instructions with the machine's fonts over those with the small set.
for p in offscreen x11; do
    scale=$(awk -v a="$(value "instructions_mirtal2_$p")" \
        -v b="$(value "instructions_mirtal2_${p}_small_fonts")" \
        'BEGIN { if (a != "" && b != "") printf "%.3f", a / b }')
    row "instructions, installed fonts / small set, $p" "$scale" "" "" "<=" 1.2
done
echo
sed -n '/^-\{10,\}/,$p' "$out/window_offscreen"
