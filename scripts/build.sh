#!/usr/bin/env bash
# Installs what is missing and builds Quelmo in $BUILD_DIR (build/ by default): the targets
# named as arguments (for example: quelmo qlm-batch), else everything. $QUELMO_CMAKE_OPTIONS,
# when set, adds options to the configuration (for example: -DQUELMO_APP=OFF).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
# shellcheck disable=SC2086  # several options, split on blanks
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${QUELMO_CMAKE_OPTIONS:-}
cibles=()
[ $# -gt 0 ] && cibles=(--target "$@")
cmake --build "$BUILD_DIR" --parallel "$(nproc)" "${cibles[@]}"
