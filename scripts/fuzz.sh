#!/usr/bin/env bash
# Fuzzes every libFuzzer target of the clang-ci build, each until the time or the number of
# runs asked for is reached, and prints how many runs each made:
#
#   scripts/fuzz.sh [--seconds S] [--runs N] [--jobs J] [--build DIR] [--target NAME]
#
# Defaults: 60 seconds, no limit on runs, one target at a time, build/clang-ci, every target.
# With --jobs J, J targets fuzz at once. Each target starts from its seeds, its kept
# regression inputs and the corpus it grew before (DIR/fuzz/corpus/<target>). An input that
# crashes is left in DIR/fuzz/crashes/<target>/ and the script fails; once the fault is
# mended, keep the input in fuzz/regressions/<target>/, which ctest runs.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
runs=-1
jobs=1
build=build/clang-ci
only=""
while (($#)); do
    case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --runs) runs=$2; seconds=0; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --target) only=$2; shift 2 ;;
    *)
        echo "usage: $0 [--seconds S] [--runs N] [--jobs J] [--build DIR] [--target NAME]" >&2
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

# Fuzzes one target with its log in $root/<target>.log; fails when an input crashed it.
fuzz() {
    local target=$1
    shift
    local corpus="$build/fuzz/corpus/$target"
    local crashes="$build/fuzz/crashes/$target"
    mkdir -p "$corpus" "$crashes" "$root/$target"
    QELVANE_STAGE_DIR="$build/stage" QELVANE_PLATFORM_ROOT="$root/$target" \
        "$build/fuzz/$target" -max_total_time="$seconds" -runs="$runs" -print_final_stats=1 \
        -artifact_prefix="$crashes/" "$corpus" "$@" >"$root/$target.log" 2>&1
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
    echo "== $target: ${seconds}s, runs $runs"
    fuzz "$target" "${folders[@]}" &
    names+=("$target")
    pids+=($!)
done <"$targets"

status=0
for i in "${!names[@]}"; do
    target=${names[$i]}
    if wait "${pids[$i]}"; then
        made=$(sed -n 's/^stat::number_of_executed_units: *//p' "$root/$target.log")
        echo "$target: ${made:-0} runs, no crash"
    else
        cat "$root/$target.log" >&2
        echo "$0: $target crashed; the input is in $build/fuzz/crashes/$target" >&2
        status=1
    fi
done
exit $status
