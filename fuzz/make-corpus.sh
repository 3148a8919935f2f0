#!/bin/sh
# Fills fuzz/corpus/<target>/ with seeds taken from the game folder (build/dev/game unless
# another is given) and the sources in assets/, plus a few small seeds written here.
# Safe to run again; it only adds files.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/dev/game}
corpus=$root/fuzz/corpus
data=$root/assets/data
mkdir -p "$corpus/savegame" "$corpus/scorelist" "$corpus/settings" "$corpus/datafiles" \
         "$corpus/bookmarks" "$corpus/wave" "$corpus/framer" "$corpus/peerprotocol"

# Save files: a new game written by the game's own writer.
if [ -x "$root/build/fuzz/fuzz/savegame_seed" ]; then
    "$root/build/fuzz/fuzz/savegame_seed" "$corpus/savegame/newgame.kvd"
fi
for f in "$game"/Game/*.kvd; do [ -f "$f" ] && cp "$f" "$corpus/savegame/"; done

# The score list: the game folder's, or one with three chieftains.
if [ -f "$game/nothing.tpl" ]; then
    cp "$game/nothing.tpl" "$corpus/scorelist/"
else
    printf 'Åse\000\144\000\000\000Olav\000\012\000\000\000Bjørn\000\377\377\377\377' \
        >"$corpus/scorelist/three.tpl"
fi

# Settings and the popup file.
cp "$root/assets/skorva.ini" "$corpus/settings/"
cp "$data/popup.txt" "$corpus/settings/"

# Data files, each behind the byte that chooses its reader.
seed() { { printf "\\$1"; cat "$2"; } >"$corpus/datafiles/$3"; }
seed 000 "$data/advice.txt" advice.txt
for f in "$data"/*.dec; do seed 001 "$f" "$(basename "$f")"; done
seed 002 "$data/Catasts.txt" Catasts.txt
seed 003 "$data/Correct.que" Correct.que
seed 003 "$data/False.que" False.que

# The personal page, empty and with two entries.
cp "$data/template.htm" "$corpus/bookmarks/"
sed 's|^</table>$|<tr>\n    <th align="left" valign="top"><a href="../Html/gods.htm">Gudene</a></th>\n        <td>Tor og<br>Odin</td>\n</tr>\n<tr>\n    <th align="left" valign="top">Notat</th>\n        <td>Husk  runene</td>\n</tr>\n</table>|' \
    "$data/template.htm" >"$corpus/bookmarks/two-entries.htm"

# A few of the game's sounds, the smallest of each folder; the first 8 KB of a larger one
# (a file that ends inside its data) keeps the inputs small.
for d in "$game"/Sound "$game"/Sound/*/; do
    f=$(ls -S "$d"/*.wav 2>/dev/null | tail -n 1) || true
    [ -n "$f" ] && head -c 8192 "$f" >"$corpus/wave/$(basename "$d")-$(basename "$f")"
done

# Market messages as they travel, the first byte being the framer's portion size.
printf '\007LOGIN 5555 3 Åse ENDMESSAGE PROPOSE 1 2 3 -4 0 0 0 0 ENDMESSAGE ANSWERPROP 1 2 A LOGOUT' \
    >"$corpus/framer/messages"
printf '\077TEXT 1 2 Hei der ENDMESSAGE BUSY 2 1 ENDMESSAGE' >"$corpus/framer/text"
printf 'PROPOSE 1 2 3 -4 0 0 65535 -65535' >"$corpus/peerprotocol/propose"
printf 'INVITE 1 2 10 20 30 0 0 1 0 0 0 0 0 65535' >"$corpus/peerprotocol/invite"
printf 'ENTERED 7 5555 3 10.0.0.2 Åse' >"$corpus/peerprotocol/entered"
echo "corpus in $corpus"
