#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ file of the project differs from what clang-format makes of it, and names
# the files. `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
drifted=()
while IFS= read -r file; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    drifted+=("$file")
  fi
done < <(git ls-files '*.cpp' '*.h')
if [ ${#drifted[@]} -gt 0 ]; then
  echo "Not formatted as .clang-format says (run clang-format -i on them):"
  printf '  %s\n' "${drifted[@]}"
  exit 1
fi
