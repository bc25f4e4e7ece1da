#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail

# locales: the locale sources from which tests compile a locale with a decimal comma.
# clang-tidy: the naming check.
# libegl-dev, libgl1-mesa-dri, libglu1-mesa-dev: OpenGL and GLU for the wall-thickness
# markers, and the software renderer their tests draw into through EGL, without a display.
# clang-14 and libclang-rt-14-dev: the Clang build with its sanitizers and libFuzzer.
packages=(g++ cmake ninja-build googletest libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev locales clang-tidy libegl-dev libgl1-mesa-dri libglu1-mesa-dev
          clang-14 libclang-rt-14-dev)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
