#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up, first openings, season change, idle CPU and peak memory of the real game, measured
# on a virtual screen (Xvfb) at each size in SIZES, and printed as one table per size. Brings
# the optimised build up to date first (nothing to do when it is).
#
# Usage: scripts/bench-startup.sh [PAIRS]
#   PAIRS       start-up pairs (bare window and game, in turn) per size; default 30
#   SIZES       screen sizes, default "1024x768 1920x1080"
#   IDLE_S      seconds of each idle measurement, default 25
#   BUILD       another build folder to measure as it is (default: the release preset's)
#   VALDRASK_BENCH_GAME   another build's skorva to time at start-up against the same window
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-30}
sizes=${SIZES:-1024x768 1920x1080}
idle_s=${IDLE_S:-25}
build=${BUILD:-build/release}
game=$build/game

if [ -z "${BUILD:-}" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release >/dev/null
fi

# The game runs as installed for a new user: the shipped settings only, nothing of this
# machine's own settings or saved games.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_DATA_HOME=$scratch/home/.local/share
mkdir -p "$HOME"
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy

# Per live thread of a process: its id, its run time so far in nanoseconds (from the
# scheduler) and its context switches (each one a wake-up or a preemption).
threads() {
    local pid=$1 task run
    for task in /proc/"$pid"/task/*; do
        read -r run _ <"$task/schedstat" 2>/dev/null || continue
        awk -v t="${task##*/}" -v r="$run" '/^(non)?voluntary_ctxt_switches/ {n += $2}
            END {print t, r, n + 0}' "$task/status" 2>/dev/null
    done
}
# The CPU time of the whole process in clock ticks (10 ms), ended threads included.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Starts the game (with the given arguments), lets it settle, and prints the CPU it uses over
# IDLE_S seconds as a share of one core (from the scheduler, summed over the threads alive at
# both ends; and from the clock ticks) and the threads' wake-ups per second.
idle() {
    "$game/skorva" "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 6
    local before after t0 t1
    before=$(threads $pid) t0=$(ticks $pid)
    sleep "$idle_s"
    after=$(threads $pid) t1=$(ticks $pid)
    kill $pid
    wait $pid 2>/dev/null || true
    awk -v t=$((t1 - t0)) -v s="$idle_s" '
        NR == FNR {run[$1] = $2; sw[$1] = $3; next}
        $1 in run {c += $2 - run[$1]; w += $3 - sw[$1]}
        END {printf "%.2f %% of a core (%.2f ms in %d s; clock ticks: %.2f %%), %.1f wake-ups/s\n",
            100 * c / (s * 1e9), c / 1e6, s, t / s, w / s}' <(echo "$before") <(echo "$after")
}

one_size() {
    local size=$1
    echo "=== $size ==="
    echo "--- start-up, process start to first painted frame ($pairs pairs in turn)"
    "$build/bench/startup/startup_bench" "$pairs" 2>/dev/null
    echo "--- peak memory: introduction, new game, three seasons with a market trade"
    "$build/bench/startup/scripted_run" "$scratch/game.kvd" 2>/dev/null
    printf 'bare window at its first frame: '
    "$build/bench/startup/bare_window" "$game/Bilder/Intropic.bmp" 2>/dev/null | awk '/peak-kib/ {print $2 " KiB"}'
    echo "--- idle CPU with sound on over ${idle_s} s"
    printf 'opening picture: '
    idle
    if [ -f "$scratch/game.kvd" ]; then
        printf 'in a season (saved game opened): '
        idle "$scratch/game.kvd"
    fi
    echo "--- in the program: first openings, season change with every screen and the report"
    "$build/bench/mainwindow/mainwindow_bench" \
        --benchmark_filter='BM_FirstOpening|BM_SeasonChangeWithScreens' 2>/dev/null |
        grep -E '^(BM_|Benchmark|-)' || true
}

for size in $sizes; do
    # shellcheck disable=SC2016
    xvfb-run -a -s "-screen 0 ${size}x24" bash -c "$(declare -f threads ticks idle one_size); \
        build='$build' game='$game' pairs='$pairs' idle_s='$idle_s' scratch='$scratch' one_size '$size'"
done
