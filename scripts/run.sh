#!/usr/bin/env bash
# Sets up, builds and starts Quelmo.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR="${BUILD_DIR:-build}"
bash scripts/build.sh
exec "$BUILD_DIR/app/quelmo" "$@"
