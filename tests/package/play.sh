#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs inside the package test's Debian root as an ordinary user: plays the installed game on
# a virtual screen with no window manager, driven by the keyboard and mouse (xdotool). Every
# wait is bounded, so a game that never shows its window fails instead of hanging.
#   play.sh opening SHOT.xwd   start the game and take a picture of the screen
#   play.sh save GAME.kvd      open a saved game, save it from the archive window under the
#                              name it offers, and print where it went
set -euo pipefail
mode=$1
export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=/tmp/runtime-$(id -u)
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

case $mode in
opening)
    timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
        skorva & pid=$!
        timeout 30 xdotool search --sync --onlyvisible --name Valdrask >/dev/null || exit 1
        sleep 2
        xwd -root -silent >"$1"
        kill $pid; wait $pid 2>/dev/null || true' _ "$2"
    ;;
save)
    timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
        skorva "$1" & pid=$!
        timeout 30 xdotool search --sync --onlyvisible --name Valdrask >/dev/null || exit 1
        sleep 2
        # The pointer over the game gives it the keyboard: there is no window manager.
        xdotool mousemove 512 384 key Escape
        archive=$(timeout 30 xdotool search --sync --onlyvisible --name "^Arkiv$" | head -1)
        # The save button, at the left of the archive window: (44, 34) of its 226 pixels wide
        # layout, drawn at the scale the game fills the screen with.
        width=$(xdotool getwindowgeometry --shell "$archive" | sed -n "s/^WIDTH=//p")
        xdotool mousemove --window "$archive" $((44 * width / 226)) $((34 * width / 226)) click 1
        sleep 2
        xdotool key Return
        for _ in $(seq 50); do
            ls "$HOME"/.local/share/valdrask/Game/*.kvd >/dev/null 2>&1 && break
            sleep 0.2
        done
        kill $pid; wait $pid 2>/dev/null || true' _ "$2"
    find "$HOME" -name '*.kvd' -newer "$2"
    ;;
esac
