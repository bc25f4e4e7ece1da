#!/usr/bin/env bash
# Fuzzes every libFuzzer target of the clang-ci build, one after the other, each until the
# time or the number of runs asked for is reached:
#
#   scripts/fuzz.sh [--seconds S] [--runs N] [--build DIR] [--target NAME]
#
# Defaults: 60 seconds, no limit on runs, build/clang-ci, every target. Each target starts
# from its seeds, its kept regression inputs and the corpus it grew before
# (DIR/fuzz/corpus/<target>). An input that crashes is left in DIR/fuzz/crashes/<target>/
# and the script fails; once the fault is mended, keep the input in
# fuzz/regressions/<target>/, which ctest runs.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
runs=-1
build=build/clang-ci
only=""
while (($#)); do
    case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --runs) runs=$2; seconds=0; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --target) only=$2; shift 2 ;;
    *) echo "usage: $0 [--seconds S] [--runs N] [--build DIR] [--target NAME]" >&2; exit 2 ;;
    esac
done

targets="$build/fuzz/targets.txt"
if [ ! -f "$targets" ]; then
    echo "$0: no fuzz targets in $build; build the clang-ci preset first" >&2
    exit 2
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
status=0
while IFS=';' read -r target inputs; do
    [ -n "$target" ] || continue
    [ -z "$only" ] || [ "$target" = "$only" ] || continue
    corpus="$build/fuzz/corpus/$target"
    crashes="$build/fuzz/crashes/$target"
    mkdir -p "$corpus" "$crashes"
    IFS=';' read -r -a folders <<<"$inputs"
    echo "== $target: ${seconds}s, runs $runs"
    if ! QELVANE_STAGE_DIR="$build/stage" QELVANE_PLATFORM_ROOT="$root" \
        "$build/fuzz/$target" -max_total_time="$seconds" -runs="$runs" -print_final_stats=1 \
        -artifact_prefix="$crashes/" "$corpus" "${folders[@]}"; then
        echo "$0: $target crashed; the input is in $crashes" >&2
        status=1
    fi
done <"$targets"
exit $status
