#!/usr/bin/env bash
# Checks the naming rules of .clang-tidy over every file of a configured build
# (build/ci unless another build folder is given). clang-tidy 14 cannot parse every
# C++20 construct that GCC accepts; only naming findings fail the check.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/ci}"
database="$(mktemp -d)"
trap 'rm -rf "$database"' EXIT
# Flags only GCC knows would stop clang from reading a file.
sed -e 's/-fno-gnu-unique//g' -e 's/-Wno-restrict//g' "$build/compile_commands.json" \
    >"$database/compile_commands.json"

report="$database/report"
run-clang-tidy-14 -p "$database" -j "$(nproc --ignore=2)" -quiet >"$report" 2>&1 || true
findings="$(sed 's/\x1b\[[0-9;]*m//g' "$report" | grep '\[readability-identifier-naming' |
            sort -u || true)"
if [ -n "$findings" ]; then
    echo "$findings"
    exit 1
fi
echo "names follow .clang-tidy"
