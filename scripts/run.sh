#!/usr/bin/env bash
# Sets up, builds and starts Quelmo (the program and its two tools, not the tests). The
# school's data lives in the user's data folder, outside the build tree, unless
# QUELMO_DOSSIER names another base folder.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR="${BUILD_DIR:-build}"
bash scripts/build.sh quelmo qlm-batch qlm-gen
if [ -z "${QUELMO_DOSSIER:-}" ]; then
  QUELMO_DOSSIER="${XDG_DATA_HOME:-$HOME/.local/share}/Quelmo"
  mkdir -p "$QUELMO_DOSSIER"
  export QUELMO_DOSSIER
fi
exec "$BUILD_DIR/app/quelmo" "$@"
