#!/usr/bin/env bash
# Whole-process timings of qlm-batch on generated data folders, on one core: wall time and
# peak memory of each command, best of three runs. Usage:
#   bash bench/mesure_processus.sh [build folder] [sizes...]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build}"
shift || true
if [ $# -gt 0 ]; then TAILLES=("$@"); else TAILLES=(S M L); fi
GEN="$BUILD_DIR/tools/qlm-gen"
BATCH="$BUILD_DIR/tools/qlm-batch"
CPU="${QUELMO_BENCH_CPU:-0}"

racine="$(mktemp -d)"
trap 'rm -rf "$racine"' EXIT

# Runs one command three times on a fresh copy of the folder; prints the best time and the
# peak memory of that run.
mesure() {
  local taille="$1"; shift
  local meilleur="" memoire=""
  for _ in 1 2 3; do
    rm -rf "$racine/base"
    cp -r "$racine/$taille" "$racine/base"
    /usr/bin/time -f "%e %M" -o "$racine/temps" taskset -c "$CPU" "$BATCH" "$racine/base" "$@" \
      >"$racine/sortie" 2>&1 || { echo "échec : qlm-batch $*" >&2; cat "$racine/sortie" >&2; exit 1; }
    read -r secondes ko <"$racine/temps"
    if [ -z "$meilleur" ] || awk "BEGIN{exit !($secondes < $meilleur)}"; then
      meilleur="$secondes"; memoire="$ko"
    fi
  done
  printf '%-4s %-28s %6s s %8s Ko\n' "$taille" "$*" "$meilleur" "$memoire"
}

for taille in "${TAILLES[@]}"; do
  "$GEN" "$racine/$taille/Data" "$taille" 1 >/dev/null
  mesure "$taille" ouvre 1
  mesure "$taille" resauve 1
done
