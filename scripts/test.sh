#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer under GCC and again under Clang (with the libFuzzer targets),
# runs every test of both builds, fuzzes each target briefly and checks the naming rules.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci
cmake --preset clang-ci
cmake --build --preset clang-ci
ctest --preset clang-ci
scripts/fuzz.sh --seconds 30
scripts/check-names.sh build/ci
