#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the game folder exactly as the build leaves it, the folder README's first command
# starts the game from: its settings, every file the settings, the data files and the game's
# own code name, and the game itself started headless with sound on as far as the opening
# picture. Usage: gamefolder.sh GAME_FOLDER SOURCE_FOLDER PICTUREGEN
set -u
game=$1
source=$2
picturegen=$3
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A name as the data writes it (backslashes, any case) found under a folder, as the game
# resolves it: each component matched without regard to case.
resolve() {
    local dir=$1 name=${2//\\//}
    local part found
    IFS=/ read -ra parts <<<"$name"
    for part in "${parts[@]}"; do
        found=$(find "$dir" -mindepth 1 -maxdepth 1 -iname "$part" -print -quit 2>/dev/null)
        [ -n "$found" ] || return 1
        dir=$found
    done
    printf '%s\n' "$dir"
}
need() { # folder name what
    resolve "$game/$1" "$2" >/dev/null || fail "$3 names $1/$2, which is missing"
}

# 1. The settings file: sound on, and every market it lists described.
ini="$game/skorva.ini"
if [ ! -f "$ini" ]; then
    fail "no skorva.ini in $game"
else
    value() { # section key
        awk -v s="[$1]" -v k="$2" 'BEGIN{IGNORECASE=1}
            /^\[/ {in_s = (tolower($0) == tolower(s))}
            in_s && tolower($0) ~ "^" tolower(k) "=" {sub(/^[^=]*=/, ""); sub(/\r$/, ""); print; exit}' "$ini"
    }
    [ "$(value Skorva SOUND)" = "ON" ] || fail "skorva.ini does not turn the sound on"
    markets=$(value Market MARKETS)
    [ "${markets:-0}" -ge 1 ] 2>/dev/null || fail "skorva.ini lists no markets"
    for ((m = 1; m <= ${markets:-0}; m++)); do
        [ -n "$(value "Market$m" NAME)" ] || fail "skorva.ini lists market $m without a name"
    done
    merchants=$(value Market CPUMERCHANTS)
    for ((m = 1; m <= ${merchants:-0}; m++)); do
        [ -n "$(value "CPUMerchant$m" GOODS)" ] || fail "skorva.ini has no goods for merchant $m"
    done
fi

# 2. The files the game's code names by a fixed name: pictures, masks and sounds from their one
# list, data files and pages as the code writes them.
while read -r kind name _; do
    case "$kind" in
    picture | mask) need Bilder "$name" "the game" ;;
    sound) need Sound "$name" "the game" ;;
    esac
done < <(grep -vE '^[[:space:]]*(#|$)' "$source/assets/game-files.txt")
while read -r name; do
    case "$name" in
    template.htm | *.txt | *.que | *.dec) need Data "$name" "the game" ;;
    *.htm) need Html "$name" "the game" ;;
    esac
done < <(grep -rhoE '"[^"/%<> ]+\.(htm|txt|que|dec)"' "$source/src" --include=*.cpp --include=*.h |
    tr -d '"' | grep -vE '^credits\.txt$' | sort -u)

# 3. The files the data files name: sounds (+) and pictures (-) of the advice and the events,
# the pictures and pages of the popup facts.
for data in advice.txt Catasts.txt; do
    file=$(resolve "$game/Data" "$data") || continue
    while read -r name; do need Sound "$name" "$data"; done < <(sed -n 's/^[[:space:]]*+[[:space:]]*//p' "$file" | tr -d '\r')
done
if file=$(resolve "$game/Data" Catasts.txt); then
    while read -r name; do need Bilder "$name" Catasts.txt; done < <(sed -n 's/^-[[:space:]]*//p' "$file" | tr -d '\r')
fi
if file=$(resolve "$game/Data" popup.txt); then
    while read -r name; do need Bilder "$name" popup.txt; done < <(sed -n 's/^BITMAP=//p' "$file" | tr -d '\r')
    while read -r name; do need Html "$name" popup.txt; done < <(sed -n 's/^URL=//p' "$file" | tr -d '\r')
fi

# 4. The game, started headless on a virtual screen with the shipped settings: it opens the
# sound device (SDL's dummy driver) and shows the opening picture, centred on black. On a
# 1280 x 768 screen the game is drawn at 1.6, so the picture fills 1024 x 768 in the middle,
# drawn from its document at that size.
shot=$(mktemp -d)
trap 'rm -rf "$shot"' EXIT
SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x768x24" \
    bash -c '
        "$1/skorva" & pid=$!
        for _ in $(seq 50); do
            sleep 0.2
            grep -qs SDLAudio /proc/$pid/task/*/comm && break
        done
        sleep 1
        grep -qs SDLAudio /proc/$pid/task/*/comm && touch "$2/sound"
        import -window root "$2/screen.png"
        kill $pid; wait $pid 2>/dev/null; true' _ "$game" "$shot"
[ -f "$shot/sound" ] || fail "the game did not open the sound device"
if [ ! -f "$shot/screen.png" ]; then
    fail "no screenshot of the game"
else
    convert "$shot/screen.png" -crop 1024x768+128+0 +repage "$shot/shown.png"
    "$picturegen" --render "$(resolve "$game/Bilder" Vektor/Intropic.svg)" 1024x768 \
        "$shot/expected.png" || fail "the opening picture's document cannot be drawn"
    differ=$(compare -metric AE -fuzz 3% "$shot/shown.png" "$shot/expected.png" null: 2>&1)
    [ "${differ%% *}" -lt 7864 ] 2>/dev/null || fail "the opening picture is not shown ($differ pixels differ)"
    corner=$(convert "$shot/screen.png" -crop 1x1+5+5 -format '%[hex:u.p]' info:)
    [ "${corner:0:6}" = "000000" ] || fail "the screen around the game is not black ($corner)"
fi

if [ "$failures" -eq 0 ]; then
    echo "The game folder $game is complete and the game starts with sound on."
fi
exit $((failures > 0))
