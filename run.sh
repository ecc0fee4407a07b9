#!/usr/bin/env bash
# Builds Kestrelvane in Release and starts it. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --target kestrelvane
exec build/release/src/app/kestrelvane "$@"
