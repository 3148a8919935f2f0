#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package, checks it with lintian, installs it into a fresh Debian 12 root
# and plays it there as two ordinary users: the game starts to its opening picture, a saved
# game lands in the user's own XDG data folder and not in the other user's, marketd answers
# --version, and nothing of the installed tree is written to.
#
# Needs root (debootstrap, chroot, mounts) and Debian's package mirror. The bare root that
# debootstrap makes and every package downloaded into it are kept between runs in
# $VALDRASK_ROOT_CACHE (default /var/cache/valdrask/package-test); each run starts from a
# fresh copy of that root.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=VALDRASK_ROOT_CACHE,CI "$0" "$@"
fi
source=$PWD
cache=${VALDRASK_ROOT_CACHE:-/var/cache/valdrask/package-test}
started=$SECONDS
step() { echo "-- $* ($((SECONDS - started)) s)"; }
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for tool in debootstrap lintian; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh"; exit 1; }
done

step "building the package"
log=$source/build/package-test.log
mkdir -p build
# README's command; in CI (CI=true) compiler warnings fail this build too.
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
if ! { cmake --preset package -DVALDRASK_WERROR="$werror" && cmake --workflow --preset package; } \
    >"$log" 2>&1; then
    tail -40 "$log"
    echo "FAIL: the package did not build (all of it in $log)"
    exit 1
fi
deb=$(ls -t build/package/valdrask_*_amd64.deb | head -1)
echo "   $deb, $(du -h "$deb" | cut -f1)"
cmake --build --preset dev --target make_savegame >>"$log" 2>&1 ||
    { cmake --preset dev >>"$log" 2>&1 && cmake --build --preset dev --target make_savegame >>"$log" 2>&1; }

step "lintian"
# As an ordinary user, as lintian prefers.
if ! setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/tmp TMPDIR=/tmp \
    lintian --fail-on error "$deb"; then
    fail "lintian reports errors"
fi

step "a fresh Debian 12 root"
mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
mirror=${mirror:-http://deb.debian.org/debian}
base=$cache/bookworm
if [ ! -f "$base/.complete" ]; then
    rm -rf "$base"
    mkdir -p "$cache"
    debootstrap --variant=minbase bookworm "$base" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        { tail -20 "$cache/debootstrap.log"; echo "FAIL: debootstrap"; exit 1; }
    touch "$base/.complete"
fi
mkdir -p "$cache/archives/partial"
work=$(mktemp -d /var/tmp/valdrask-root.XXXXXX)
root=$work/root
mounts=()
cleanup() {
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$root" "$work/upper" "$work/overlay-work"
# An overlay keeps the cached root untouched and costs nothing; where the kernel refuses one,
# a copy does the same.
if mount -t overlay overlay -o "lowerdir=$base,upperdir=$work/upper,workdir=$work/overlay-work" \
    "$root" 2>/dev/null; then
    mounts+=("$root")
else
    cp -a "$base/." "$root/"
fi
mount -t proc proc "$root/proc" && mounts+=("$root/proc")
mount --bind /dev "$root/dev" && mounts+=("$root/dev")
mount --bind "$cache/archives" "$root/var/cache/apt/archives" && mounts+=("$root/var/cache/apt/archives")
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The same Debian 12 suites as this machine, so the libraries the package was linked against
# are there.
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    rm -f "$root/etc/apt/sources.list"
    cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
fi
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

step "installing the package and a virtual screen"
cp "$deb" "$root/tmp/valdrask.deb"
in_root apt-get update -qq >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; exit 1; }
if ! in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    /tmp/valdrask.deb xvfb xauth xdotool x11-apps >>"$work/apt.log" 2>&1; then
    tail -30 "$work/apt.log"
    echo "FAIL: the package does not install"
    exit 1
fi

# What the desktop needs: the menu entries, the icon, the file type of saved games.
for file in /usr/share/applications/valdrask.desktop /usr/share/applications/valdrask-outro.desktop \
    /usr/share/icons/hicolor/48x48/apps/valdrask.png /usr/share/icons/hicolor/scalable/apps/valdrask.svg \
    /usr/share/metainfo/valdrask.metainfo.xml /usr/share/mime/packages/valdrask.xml \
    /usr/share/man/man6/skorva.6.gz /usr/share/man/man1/marketd.1.gz \
    /lib/systemd/system/marketd.service /etc/valdrask/skorva.ini /etc/default/marketd; do
    [ -f "$root$file" ] || fail "the package did not install $file"
done

step "playing as two users"
cp tests/package/play.sh "$root/tmp/play.sh"
build/dev/tests/package/make_savegame "$root/tmp/sigrid.kvd" Sigrid
chmod 644 "$root/tmp/sigrid.kvd"
in_root useradd -m elev1
in_root useradd -m elev2
touch "$root/tmp/before-play"
sleep 1
as_user() { # user command...
    local user=$1
    shift
    chroot --userspec="$user:$user" "$root" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 \
        HOME="/home/$user" USER="$user" "$@"
}

for program in marketd skorva; do
    version=$(as_user elev1 "$program" --version 2>&1 || true)
    [[ $version == "$program "[0-9]* ]] || fail "$program --version answers '$version'"
done

mkdir -p "$work/shots"
as_user elev1 bash /tmp/play.sh opening /tmp/opening.xwd || fail "the game did not start"
if [ -s "$root/tmp/opening.xwd" ]; then
    # On the 1024 x 768 screen the game is drawn at 1.6: the opening picture fills it, drawn
    # from the installed document at that size.
    convert "xwd:$root/tmp/opening.xwd" "$work/shots/shown.png"
    build/dev/tools/picturegen/picturegen --render \
        "$root/usr/share/valdrask/Bilder/Vektor/Intropic.svg" 1024x768 "$work/shots/expected.png" ||
        fail "the installed opening picture's document cannot be drawn"
    differ=$(compare -metric AE -fuzz 3% "$work/shots/shown.png" "$work/shots/expected.png" \
        null: 2>&1 || true)
    [ "${differ%% *}" -lt 7864 ] 2>/dev/null ||
        fail "the installed game does not show its opening picture ($differ pixels differ)"
else
    fail "no picture of the installed game's screen"
fi

saved=$(as_user elev1 bash /tmp/play.sh save /tmp/sigrid.kvd) || true
if [[ $saved == /home/elev1/.local/share/valdrask/Game/*.kvd ]]; then
    echo "   elev1 saved $saved"
else
    fail "elev1's saved game is not in elev1's XDG data folder (found: '${saved:-nothing}')"
fi
as_user elev2 bash /tmp/play.sh opening /tmp/opening2.xwd || fail "the game did not start for elev2"
others=$(as_user elev2 bash -c 'find "$HOME" -name "*.kvd"')
[ -z "$others" ] || fail "elev2 sees saved games: $others"

# Nothing of the installed tree changed or was added while the users played.
written=$(in_root find /usr /etc /lib -newer /tmp/before-play 2>/dev/null | head)
[ -z "$written" ] || fail "written to the installed tree: $written"
in_root dpkg --verify valdrask || fail "the installed files differ from the package"

step "done"
if [ "$failures" -eq 0 ]; then
    echo "The package builds, passes lintian, installs into a fresh Debian 12 root and plays there."
fi
exit $((failures > 0))
