#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every test twice: a normal debug build, then under AddressSanitizer and
# UndefinedBehaviorSanitizer; then the sound and network tests, where a real audio thread and
# sockets meet the UI thread, under ThreadSanitizer. In CI (CI=true) compiler warnings fail
# the build. First of all, every C++ file must be formatted as .clang-format says. After the
# normal build's tests, the Debian package is built and tried in a fresh Debian 12 root
# (scripts/test-package.sh, as root; its cached root is under /var/cache/valdrask).
set -euo pipefail
cd "$(dirname "$0")/.."

# Every test runs headless, also while CTest lists the tests of a program.
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

werror=OFF
if [ "${CI:-}" = "true" ]; then
  werror=ON
fi

echo "== format"
./scripts/check-format.sh
./scripts/add-spdx.sh --check

for preset in dev asan tsan; do
  echo "== $preset"
  cmake --preset "$preset" -DVALDRASK_WERROR="$werror" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
  if [ "$preset" = dev ]; then
    echo "== package"
    ./scripts/test-package.sh
  fi
done
