#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives every source file of the code a licence line (SPDX-License-Identifier) where it has
# none: C++ and CMake files on their first line, scripts after their "#!" line. With --check
# it changes nothing and names the files that lack one. The content under assets/ is covered
# by LICENSE folder by folder.
set -euo pipefail
cd "$(dirname "$0")/.."
licence="SPDX-License-Identifier: GPL-3.0-or-later"
check=false
[ "${1:-}" = "--check" ] && check=true
missing=()
while IFS= read -r file; do
    head -n 3 "$file" | grep -q "SPDX-License-Identifier" && continue
    missing+=("$file")
    $check && continue
    case "$file" in
    *.cpp | *.h) sed -i "1i // $licence" "$file" ;;
    *.sh | .ci/run)
        if head -n 1 "$file" | grep -q '^#!'; then
            sed -i "1a # $licence" "$file"
        else
            sed -i "1i # $licence" "$file"
        fi
        ;;
    *) sed -i "1i # $licence" "$file" ;;
    esac
done < <(git ls-files '*.cpp' '*.h' '*.cmake' '*CMakeLists.txt' '*.sh' .ci/run)
if $check && [ ${#missing[@]} -gt 0 ]; then
    echo "No licence line (scripts/add-spdx.sh adds one):"
    printf '  %s\n' "${missing[@]}"
    exit 1
fi
