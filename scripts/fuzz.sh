#!/usr/bin/env bash
# Fuzzes every libFuzzer target of the clang-ci build, each until the time or the number of
# runs asked for is reached, and prints how many runs each made:
#
#   scripts/fuzz.sh [--seconds S] [--runs N] [--jobs J] [--workers W] [--build DIR]
#                   [--target NAME]
#
# Defaults: 60 seconds, no limit on runs, one target at a time, one process per target,
# build/clang-ci, every target. With --jobs J, J targets fuzz at once; with --workers W,
# each target fuzzes in W processes that share its corpus and split its runs. Each target starts from its seeds, its kept
# regression inputs and the corpus it grew before (DIR/fuzz/corpus/<target>). An input that
# crashes is left in DIR/fuzz/crashes/<target>/ and the script fails; once the fault is
# mended, keep the input in fuzz/regressions/<target>/, which ctest runs.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
runs=-1
jobs=1
workers=1
build=build/clang-ci
only=""
while (($#)); do
    case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --runs) runs=$2; seconds=0; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --workers) workers=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --target) only=$2; shift 2 ;;
    *)
        echo "usage: $0 [--seconds S] [--runs N] [--jobs J] [--workers W] [--build DIR]" \
            "[--target NAME]" >&2
        exit 2
        ;;
    esac
done

targets="$build/fuzz/targets.txt"
if [ ! -f "$targets" ]; then
    echo "$0: no fuzz targets in $build; build the clang-ci preset first" >&2
    exit 2
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# Fuzzes one target in $workers processes, with their logs in $root/<target>.<worker>.log;
# fails when an input crashed one of them.
fuzz() {
    local target=$1
    shift
    local corpus="$build/fuzz/corpus/$target"
    local crashes="$build/fuzz/crashes/$target"
    local share=$runs
    ((runs < 0)) || share=$(((runs + workers - 1) / workers))
    mkdir -p "$corpus" "$crashes" "$root/$target"
    local worker
    local started=()
    for ((worker = 1; worker <= workers; worker++)); do
        QELVANE_STAGE_DIR="$build/stage" QELVANE_PLATFORM_ROOT="$root/$target" \
            "$build/fuzz/$target" -max_total_time="$seconds" -runs="$share" -print_final_stats=1 \
            -artifact_prefix="$crashes/" "$corpus" "$@" >"$root/$target.$worker.log" 2>&1 &
        started+=($!)
    done
    local status=0
    for worker in "${started[@]}"; do
        wait "$worker" || status=1
    done
    return $status
}

names=()
pids=()
while IFS=';' read -r target inputs; do
    [ -n "$target" ] || continue
    [ -z "$only" ] || [ "$target" = "$only" ] || continue
    IFS=';' read -r -a folders <<<"$inputs"
    while (($(jobs -rp | wc -l) >= jobs)); do
        wait -n || true
    done
    echo "== $target: ${seconds}s, runs $runs, $workers processes"
    fuzz "$target" "${folders[@]}" &
    names+=("$target")
    pids+=($!)
done <"$targets"

status=0
for i in "${!names[@]}"; do
    target=${names[$i]}
    if wait "${pids[$i]}"; then
        made=$(cat "$root/$target".*.log | sed -n 's/^stat::number_of_executed_units: *//p' |
            awk '{ sum += $1 } END { print sum + 0 }')
        rate=$(cat "$root/$target".*.log | sed -n 's/^stat::average_exec_per_sec: *//p' |
            awk '{ sum += $1 } END { print sum + 0 }')
        echo "$target: $made runs at $rate a second, no crash"
    else
        cat "$root/$target".*.log >&2
        echo "$0: $target crashed; the input is in $build/fuzz/crashes/$target" >&2
        status=1
    fi
done
exit $status
