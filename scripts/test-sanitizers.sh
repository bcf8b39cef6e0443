#!/usr/bin/env bash
# Sets up, builds the core tests and the two tools with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own ($BUILD_DIR, build-sanitizers/ by
# default), without the Qt program, and runs them. Any report fails the run, even one of a
# qlm-batch that a test expected to fail anyway: AddressSanitizer's go to files of
# $BUILD_DIR/rapports/, which must stay empty; UndefinedBehaviorSanitizer's go to standard
# error, where the tests look for them.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR="${BUILD_DIR:-build-sanitizers}"
QUELMO_CMAKE_OPTIONS="-DQUELMO_SANITIZERS=ON -DQUELMO_APP=OFF -DQUELMO_BENCH=OFF" \
  bash scripts/build.sh tests_core qlm-batch qlm-gen

rapports="$(realpath "$BUILD_DIR")/rapports"
rm -rf "$rapports"
mkdir -p "$rapports"
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:log_path=$rapports/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The state table of the folder changes (EtatsChangement) forks a child at every step, and a
# fork of a program under AddressSanitizer, whose memory is many times larger, costs tens of
# times as much: whole, the table takes minutes here (up to twenty on a busy machine) instead
# of seconds. Here it tries one state in QUELMO_ETATS_ECHANTILLON, the same ones at every run;
# the normal run (scripts/test.sh) tries them all. QUELMO_ETATS_ECHANTILLON=1 runs it whole
# here too, within the timeout.
export QUELMO_ETATS_ECHANTILLON="${QUELMO_ETATS_ECHANTILLON:-10}"
statut=0
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 1800 || statut=$?
if [ -n "$(ls -A "$rapports")" ]; then
  echo "Sanitizer reports:" >&2
  cat "$rapports"/* >&2
  statut=1
fi
exit "$statut"
