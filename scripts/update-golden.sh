#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the golden games again and writes their records to tests/golden/records, for when a
# change to the game's rules alters them on purpose. Review the diff and commit it with the
# change.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
cmake --preset dev >/dev/null
cmake --build --preset dev --target golden_tests
VALDRASK_UPDATE_GOLDEN=1 ./build/dev/tests/golden/golden_tests
git --no-pager diff --stat -- tests/golden/records
