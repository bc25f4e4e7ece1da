#!/usr/bin/env bash
# Installs what is missing, builds the host program with the release preset and checks an
# example part with it: scripts/check-example.sh [part-file] [--process ...] [--verbose]
#
# The stand-in platform's state (registry hives, ProgramData) goes to
# build/release/platform-root unless QELVANE_PLATFORM_ROOT says otherwise; the standard
# hole-size tables of examples/tables are copied there when it has none.
set -euo pipefail
cd "$(dirname "$0")/.."

# The part file is the first argument unless that is an option.
part=examples/machined-block.json
if [ $# -gt 0 ] && [[ "$1" != -* ]]; then
    part="$1"
    shift
fi

scripts/install-deps.sh
mkdir -p build
log=build/check-example.log
if ! { cmake --preset release && cmake --build --preset release --target qelvane-host; } \
    >"$log" 2>&1; then
    cat "$log" >&2
    echo "check-example: the build failed (the log is above and in $log)" >&2
    exit 1
fi

export QELVANE_PLATFORM_ROOT="${QELVANE_PLATFORM_ROOT:-$PWD/build/release/platform-root}"
tables="$QELVANE_PLATFORM_ROOT/ProgramData/Vortell/Vortell 2026/Qelvane"
mkdir -p "$tables"
for table in Metric.txt Inch.txt; do
    [ -e "$tables/$table" ] || cp "examples/tables/$table" "$tables/"
done

status=0
build/release/stage/bin/qelvane-host check "$part" "$@" || status=$?
# 3 tells that the part has findings: the check itself went through.
if [ "$status" -eq 3 ]; then
    status=0
fi
exit "$status"
