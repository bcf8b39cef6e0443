#!/usr/bin/env bash
# Installs what is missing and builds Quelmo in $BUILD_DIR (build/ by default): the targets
# named as arguments (for example: quelmo qlm-batch), else everything.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cibles=()
[ $# -gt 0 ] && cibles=(--target "$@")
cmake --build "$BUILD_DIR" --parallel "$(nproc)" "${cibles[@]}"
