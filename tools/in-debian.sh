#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command in a fresh minimal Debian of another release, on a copy of this checkout: the
# suite on the Debian a new user installs, from a machine that runs the older one.
#   tools/in-debian.sh RELEASE [COMMAND]     e.g. tools/in-debian.sh trixie
# COMMAND defaults to './test.sh'. The chroot is made with debootstrap (--variant=minbase, with
# git and ca-certificates) from this machine's own Debian mirror, once into
# ${MIRTAL2_CHROOTS:-/var/tmp/mirtal2-chroots}/RELEASE, and every run works on a new copy of it,
# so runs never see each other's packages. The copy is a clone of the checkout with its tracked
# and untracked files as they are now, not its build directories. Needs root (debootstrap, chroot, mounts).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
release=${1:?usage: tools/in-debian.sh RELEASE [COMMAND]}
command=${2:-./test.sh}
[ "$(id -u)" = 0 ] || { echo "tools/in-debian.sh needs root (debootstrap, chroot and mounts)" >&2; exit 2; }
source "$root/tools/setup.sh"
ensure_packages debootstrap git

chroots=${MIRTAL2_CHROOTS:-/var/tmp/mirtal2-chroots}
pristine=$chroots/$release
work=$chroots/$release-run
mkdir -p "$chroots"
if [ ! -x "$pristine/bin/bash" ]; then
    mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
    [ -n "$mirror" ] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
    [ -n "$mirror" ] || mirror=http://deb.debian.org/debian
    echo "Making a minimal Debian $release from $mirror"
    rm -rf "$pristine.new"
    if ! debootstrap --variant=minbase --include=git,ca-certificates "$release" "$pristine.new" \
        "$mirror" >"$chroots/debootstrap-$release.log" 2>&1; then
        tail -n 5 "$chroots/debootstrap-$release.log" >&2
        echo "debootstrap of $release failed (log: $chroots/debootstrap-$release.log)" >&2
        exit 1
    fi
    cp /etc/resolv.conf "$pristine.new/etc/resolv.conf" 2>/dev/null || true
    mv "$pristine.new" "$pristine"
fi

unmount() {
    local m
    for m in dev/pts dev sys proc; do
        while mountpoint -q "$work/$m"; do umount -l "$work/$m" || return 1; done
    done
}
unmount
# Never into a file system of the host's that is still mounted there.
rm -rf --one-file-system "$work"
cp -a "$pristine" "$work"
trap unmount EXIT
git clone -q --no-hardlinks "$root" "$work/root/project"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -c 2>/dev/null) | tar -x -C "$work/root/project"
for m in proc sys dev dev/pts; do mount --bind "/$m" "$work/$m"; done
printf '%s\n' "$command" >"$work/root/command.sh"
echo "Debian $release: running '$command' in $work"
chroot "$work" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${CI:+CI="$CI"} ${MIRTAL2_JOBS:+MIRTAL2_JOBS="$MIRTAL2_JOBS"} \
    /bin/bash -c 'cd /root/project && exec bash /root/command.sh </dev/null'
