#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer under GCC and again under Clang (with the libFuzzer targets),
# runs every test of both builds, fuzzes the targets for 30 seconds, three at a time, and
# checks the naming rules.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci
cmake --preset clang-ci
cmake --build --preset clang-ci
ctest --preset clang-ci
scripts/fuzz.sh --seconds 30 --jobs 3
scripts/check-names.sh build/ci
