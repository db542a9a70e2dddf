#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine; CMake and CTest call it as the cross build's emulator.
#   wine-run.sh --prefix=WINEPREFIX [--dlls=DIR:DIR...] [--fonts=DIR] PROGRAM [ARGUMENTS...]
# The program finds its DLLs in the --dlls folders, and the offscreen platform its fonts in the
# --fonts folder. The caller's QT_* variables reach the program: Wine drops QT_* and hands a
# Windows program each WINEQT_* as QT_*.
set -euo pipefail

prefix='' dlls='' fonts=''
while [ $# -gt 0 ]; do
    case $1 in
    --prefix=*) prefix=${1#*=} ;;
    --dlls=*) dlls=${1#*=} ;;
    --fonts=*) fonts=${1#*=} ;;
    --) shift && break ;;
    *) break ;;
    esac
    shift
done
if [ -z "$prefix" ] || [ $# -eq 0 ]; then
    echo "usage: $0 --prefix=WINEPREFIX [--dlls=DIR:DIR...] [--fonts=DIR] PROGRAM [ARGUMENTS...]" >&2
    exit 2
fi

# Wine's drive Z: is the root of the host's file system.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

export WINEPREFIX=$prefix WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No installers for .NET or Internet Explorer components when the prefix is made, and no menu
# entries of the host's desktop for the prefix's shortcuts.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
# Without a display Wine's explorer loads no graphics driver, and a program can make only
# message-only windows, whose parent the server hands it together with the desktop. An explorer
# makes the desktop window first and that parent after it; a program that asks in between keeps
# a desktop without the parent, and every message-only window it makes fails (Qt's event
# dispatcher's, and no timer fires). With no explorer, the server makes both at once.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    WINEDLLOVERRIDES+=";explorer.exe=d"
fi

path=
if [ -n "$dlls" ]; then
    IFS=: read -ra folders <<<"$dlls"
    for folder in "${folders[@]}"; do
        path+=${path:+;}$(windows_path "$folder")
    done
fi
export WINEPATH=$path

while IFS= read -r name; do
    case $name in
    QT_*)
        export "WINE$name=${!name}"
        unset "$name"
        ;;
    esac
done < <(compgen -e)
# Without a console, Qt and QtTest write to the debugger only.
export WINEQT_FORCE_STDERR_LOGGING=1
if [ -n "$fonts" ] && [ -z "${WINEQT_QPA_FONTDIR:-}" ]; then
    WINEQT_QPA_FONTDIR=$(windows_path "$fonts")
    export WINEQT_QPA_FONTDIR
fi

# The prefix is made once. A wineserver that outlives each program, with Wine's own services,
# spares every run their start; started here, apart from the caller's output, as CTest would
# otherwise wait for them to end before it saw the program end.
# What starts here must not inherit the lock either, or it holds it for as long as it runs.
mkdir -p "$(dirname "$prefix")"
(
    flock 9
    if [ ! -f "$prefix/system.reg" ]; then
        wineboot --init </dev/null >/dev/null 2>&1 9>&-
        wineserver --wait </dev/null >/dev/null 2>&1 9>&- || true
    fi
    if wineserver --persistent=30 </dev/null >/dev/null 2>&1 9>&-; then
        wine cmd /c exit 0 </dev/null >/dev/null 2>&1 9>&- || true
    fi
) 9>"$prefix.lock"

exec wine "$@"
