#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up, first openings, season change, idle CPU and peak memory of the real game, measured
# on a virtual screen (Xvfb) at each size in SIZES, and printed as one table per size. Builds
# the optimised preset first when its programs are missing.
#
# Usage: scripts/bench-startup.sh [PAIRS]
#   PAIRS       start-up pairs (bare window and game, in turn) per size; default 30
#   SIZES       screen sizes, default "1024x768 1920x1080"
#   IDLE_S      seconds of each idle measurement, default 25
#   BUILD       the build folder, default build/release
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-30}
sizes=${SIZES:-1024x768 1920x1080}
idle_s=${IDLE_S:-25}
build=${BUILD:-build/release}
game=$build/game

if [ ! -x "$build/bench/startup/startup_bench" ] || [ ! -x "$build/bench/mainwindow/mainwindow_bench" ]; then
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

# The CPU time of a process's live threads so far in nanoseconds, from the scheduler; the
# clock ticks (10 ms each) also count threads that have ended.
cpu_ns() {
    local pid=$1 sum=0 run rest
    for f in /proc/"$pid"/task/*/schedstat; do
        read -r run rest <"$f" 2>/dev/null && sum=$((sum + run))
    done
    echo "$sum"
}
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
wakeups() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(non)?voluntary_ctxt_switches/ {n += $2} END {print n + 0}'
}

# Starts the game (with the given arguments), lets it settle, and prints the CPU it uses over
# IDLE_S seconds as a share of one core, from the scheduler and from the clock ticks, and the
# threads' wake-ups per second.
idle() {
    "$game/skorva" "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 6
    local c0 t0 w0 c1 t1 w1
    c0=$(cpu_ns $pid) t0=$(ticks $pid) w0=$(wakeups $pid)
    sleep "$idle_s"
    c1=$(cpu_ns $pid) t1=$(ticks $pid) w1=$(wakeups $pid)
    kill $pid
    wait $pid 2>/dev/null || true
    awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) -v w=$((w1 - w0)) -v s="$idle_s" 'BEGIN {
        printf "%.3f %% of a core (scheduler), %.2f %% (clock ticks), %.1f wake-ups/s\n",
            100 * c / (s * 1e9), t / s, w / s }'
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
    xvfb-run -a -s "-screen 0 ${size}x24" bash -c "$(declare -f cpu_ns ticks wakeups idle one_size); \
        build='$build' game='$game' pairs='$pairs' idle_s='$idle_s' scratch='$scratch' one_size '$size'"
done
