#!/usr/bin/env bash
# Checks the Debian package on a clean Debian 12: makes a minimal root with
# debootstrap, installs the package there with apt (which brings exactly the
# dependencies the package names), checks that the program and its X platform
# plugin find every library, then installs Xvfb, xdotool and python3 and runs the
# end-to-end construction on the command of the installed desktop entry's Exec line.
#
# Usage (as root, with Debian's package mirror reachable):
#   packaging/check-deb.sh build/woelbkraft_1.0.0_amd64.deb [ROOT]
# ROOT defaults to a new temporary folder, removed at the end; an existing ROOT
# made by an earlier run is reused as it is (the package is then reinstalled).
set -euo pipefail

deb=$(realpath "$1")
here=$(cd "$(dirname "$0")/.." && pwd)
root=${2:-}
remove_root=0
if [ -z "$root" ]; then
    root=$(mktemp -d /tmp/woelbkraft-root.XXXXXX)
    chmod 755 "$root"  # apt downloads as its own user
    remove_root=1
fi

cleanup() {
    local status=$?
    for m in dev/pts dev/shm dev proc; do
        mountpoint -q "$root/$m" && umount "$root/$m"
    done
    if [ "$remove_root" = 1 ] && [ "$status" = 0 ]; then
        rm -rf "$root" "$root.debootstrap.log"
    elif [ "$status" != 0 ]; then
        echo "kept for a look: $root (screenshots of a failed construction in $root/tmp/e2e/failure)"
    fi
}
trap cleanup EXIT

if [ ! -x "$root/usr/bin/apt-get" ]; then
    echo "== making a minimal Debian 12 root in $root"
    debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$root.debootstrap.log" 2>&1 \
        || { tail -20 "$root.debootstrap.log"; exit 1; }
fi
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount -t tmpfs tmpfs "$root/dev/shm"
mount -t devpts -o newinstance devpts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

echo "== installing $(basename "$deb")"
cp "$deb" "$root/tmp/woelbkraft.deb"
in_root apt-get update -qq
in_root apt-get install -y -qq --no-install-recommends --reinstall /tmp/woelbkraft.deb >/dev/null

echo "== libraries of the installed program and of its X platform plugin"
missing=$(in_root sh -c 'ldd /usr/bin/woelbkraft /usr/lib/*/qt6/plugins/platforms/libqxcb.so | grep "not found" || true')
if [ -n "$missing" ]; then
    echo "missing libraries:"; echo "$missing"; exit 1
fi
echo "all found"

desktop=$root/usr/share/applications/de.woelbkraft.Woelbkraft.desktop
# Without its field code (%f: the lesson file a desktop hands over, none here).
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ %[fFuU]$//')
echo "== desktop entry's command: $exec_line"
for f in usr/share/metainfo/de.woelbkraft.Woelbkraft.metainfo.xml \
         usr/share/mime/packages/de.woelbkraft.Woelbkraft.xml \
         usr/share/icons/hicolor/scalable/apps/de.woelbkraft.Woelbkraft.svg \
         usr/share/icons/hicolor/48x48/apps/de.woelbkraft.Woelbkraft.png; do
    [ -f "$root/$f" ] || { echo "not installed: /$f"; exit 1; }
done

echo "== the construction on the installed program (test tools installed now)"
in_root apt-get install -y -qq --no-install-recommends xvfb xauth xdotool python3 >/dev/null
mkdir -p "$root/tmp/e2e"
cp "$here/tests/e2e/construction.py" "$root/tmp/e2e/"
in_root python3 /tmp/e2e/construction.py "$exec_line" --failure-dir /tmp/e2e/failure
