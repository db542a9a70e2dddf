#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sourced by run.sh and test.sh: installs the Debian packages the build needs, once.

# The packages every build needs.
MIRTAL2_BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libfontconfig-dev libx11-dev libwayland-dev pkgconf
    fonts-dejavu-core fonts-liberation)
# What the program needs to open its window beyond the libraries it links: Qt's Wayland plugin,
# for Wayland sessions.
MIRTAL2_RUN_PACKAGES=(qt6-wayland)

missing_packages() {
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$' ||
            printf '%s\n' "$pkg"
    done
}

# Runs a command as root: directly, through sudo without a password, or not at all.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        sudo "$@"
    else
        return 127
    fi
}

# ensure_packages PKG...: installs whichever of them are missing, after one apt-get update.
ensure_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    if ! as_root true; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Install them with: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    if [ -z "${MIRTAL2_APT_UPDATED:-}" ]; then
        as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
        MIRTAL2_APT_UPDATED=1
    fi
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
}

# ensure_locale NAME: generates a locale such as ru_RU.UTF-8 if it is missing and we may.
ensure_locale() {
    local name=$1 short
    short=$(printf '%s' "$name" | sed 's/UTF-8$/utf8/')
    locale -a 2>/dev/null | grep -qx "$short" && return 0
    ensure_packages locales
    if as_root true; then
        as_root sed -i "s/^# *\($name UTF-8\)/\1/" /etc/locale.gen
        grep -q "^$name UTF-8" /etc/locale.gen || echo "$name UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
        as_root locale-gen >/dev/null
    else
        echo "The locale $name is missing; the test that needs it will be skipped." >&2
    fi
}
