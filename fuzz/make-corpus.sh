#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Fills fuzz/corpus/<target>/ with seeds taken from the game folder (build/dev/game unless
# another is given) and the sources in assets/, plus a few small seeds written here.
# Safe to run again; it only adds files.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/dev/game}
corpus=$root/fuzz/corpus
data=$root/assets/data
mkdir -p "$corpus/savegame" "$corpus/scorelist" "$corpus/settings" "$corpus/datafiles" \
         "$corpus/bookmarks" "$corpus/wave" "$corpus/framer" "$corpus/peerprotocol" \
         "$corpus/zonemask" "$corpus/client" "$corpus/marketd"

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
printf '\007LOGIN 5555 3 Åse ENDMESSAGEPROPOSE 1 2 3 -4 0 0 0 0 ENDMESSAGEANSWERPROP 1 2 A LOGOUT' \
    >"$corpus/framer/messages"
printf '\077TEXT 1 2 Hei der ENDMESSAGEBUSY 2 1 ENDMESSAGE' >"$corpus/framer/text"
printf 'PROPOSE 1 2 3 -4 0 0 65535 -65535' >"$corpus/peerprotocol/propose"
printf 'INVITE 1 2 10 20 30 0 0 1 0 0 0 0 0 65535' >"$corpus/peerprotocol/invite"
printf 'ENTERED 7 5555 3 10.0.0.2 Åse' >"$corpus/peerprotocol/entered"

# Zone masks: a picture's width (two bytes, little-endian) and its mask; the game's own
# masks are cut to their first 8 KB.
printf '\004\000\000\001\001\000\002\002\001\000' >"$corpus/zonemask/four-wide"
for f in "$game"/Bilder/*.map; do
    [ -f "$f" ] && { printf '\200\002'; head -c 8192 "$f"; } >"$corpus/zonemask/$(basename "$f")"
done

# The client and marketd take steps: a kind byte, a length byte and that many bytes.
step() { printf "\\$(printf '%03o' "$1")\\$(printf '%03o' "$(printf '%s' "$2" | wc -c)")%s" "$2"; }
# Logged in, one other player, an invitation taken, the partner's proposal accepted, then the
# player's own proposal accepted by the partner.
{
    step 0 'LOGINACCEPT ID 1 ENDMESSAGEENTERED ID 2 IP 10.0.0.2 PORT 5555 IMAGE 3 NAME Åse ENDMESSAGE'
    step 1 'INVITE 2 1 10 20 30 0 0 1 0 0 0 0 0 9 ENDMESSAGE'
    step 3 'A'
    step 1 'PROPOSE 2 1 1 -1 0 0 0 0 ENDMESSAGE'
    step 5 'A'
    step 4 "$(printf '\001\377\000\000\000\002')"
    step 1 'ANSWERPROP 2 1 A '
    step 1 'TEXTMESSAGE 2 1 Hei der ENDMESSAGEDISMISS 2 1 ENDMESSAGE'
} >"$corpus/client/trade"
# The player invites, the partner accepts and proposes; another game calls meanwhile.
{
    step 0 'LOGINACCEPT ID 1 ENDMESSAGEENTERED ID 2 IP 10.0.0.2 PORT 5555 IMAGE 3 NAME Åse ENDMESSAGE'
    step 0 'ENTERED ID 3 IP 10.0.0.3 PORT 5555 IMAGE 1 NAME Olav ENDMESSAGE'
    step 7 ''
    step 1 'ANSWERINV 2 1 A 1 2 3 4 5 6 0 0 0 0 0 0 ENDMESSAGE'
    step 2 'INVITE 3 1 1 1 1 1 1 1 0 0 0 0 0 0 ENDMESSAGE'
    step 4 "$(printf '\003\000\000\000\000\375')"
    step 1 'BUSY 2 1 ENDMESSAGE'
    step 0 'LEFT ID 2 ENDMESSAGELEFT ID 3 ENDMESSAGE'
} >"$corpus/client/invite"
# Three games log in, from two addresses; one logs out and in again.
{
    step 0 'LOGIN PORT 5555 IMAGE 3 NAME Åse ENDMESSAGE'
    step 2 'LOGIN PORT 5556 IMAGE 11 NAME Olav ENDMESSAGE'
    step 0 'LOGIN PORT 1 IMAGE 0 NAME Bjørn Jernside ENDMESSAGE'
    step 1 'LOGOUT'
    step 1 'LOGIN PORT 5555 IMAGE 3 NAME Åse ENDMESSAGE'
    step 3 'HELLO ENDMESSAGE'
} >"$corpus/marketd/three"
echo "corpus in $corpus"
