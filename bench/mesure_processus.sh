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

# Runs one command three times, each on a fresh copy of a base folder; prints the best time
# and the peak memory of that run.
mesure() {
  local source="$1" taille="$2"; shift 2
  local meilleur="" memoire=""
  for _ in 1 2 3; do
    rm -rf "$racine/base"
    cp -r "$racine/$source" "$racine/base"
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
  mesure "$taille" "$taille" ouvre 1
  mesure "$taille" "$taille" resauve 1
  mesure "$taille" "$taille" place 1 --graine 1
  mesure "$taille" "$taille" place 1 --normal --graine 1
  # The partial run on the meeting placed in full: it tries the failed requests again.
  cp -r "$racine/$taille" "$racine/$taille-place"
  "$BATCH" "$racine/$taille-place" place 1 --graine 1 >/dev/null
  mesure "$taille-place" "$taille" place 1 --partiel --graine 1
done
