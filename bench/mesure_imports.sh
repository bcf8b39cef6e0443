#!/usr/bin/env bash
# Instructions of the imports and of the meeting load (qlm-batch, whole process, counted by
# callgrind) on generated schools and their exports, each also as a ratio to `config` (the
# load of the same school's configuration). Usage:
#   bash bench/mesure_imports.sh [build folder] [sizes...]        (default: L L4 L8)
# QUELMO_BATCH names another qlm-batch to measure (an older one, for comparisons);
# QUELMO_NOMS lists the lengths of the pupil lists imported on the first size (default
# 10000 100000).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build}"
shift || true
if [ $# -gt 0 ]; then TAILLES=("$@"); else TAILLES=(L L4 L8); fi
GEN="$BUILD_DIR/tools/qlm-gen"
BATCH="${QUELMO_BATCH:-$BUILD_DIR/tools/qlm-batch}"
read -r -a NOMS <<<"${QUELMO_NOMS:-10000 100000}"

racine="$(mktemp -d)"
trap 'rm -rf "$racine"' EXIT

# Instructions of one run of qlm-batch on a fresh copy of a base folder.
instructions() {
  local source="$1"; shift
  rm -rf "$racine/base"
  cp -r "$source" "$racine/base"
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$BATCH" "$racine/base" "$@" \
    >"$racine/sortie" 2>"$racine/valgrind" || { echo "échec : qlm-batch $*" >&2; cat "$racine/sortie" >&2; exit 1; }
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$racine/valgrind"
}

ligne() {  # size, job, instructions, instructions of config
  [ -n "$3" ] || exit 1
  awk -v t="$1" -v j="$2" -v n="$3" -v c="$4" 'BEGIN { printf "%-4s %-22s %15.0f  %6.1fx config\n", t, j, n, n / c }'
}

# An empty base folder, but for the column names of the GEP import.
mkdir -p "$racine/vide/Data"
cp resources/QlmGep.chp "$racine/vide/"

for taille in "${TAILLES[@]}"; do
  ecole="$racine/$taille"
  # "<folder> : 60 classes, 1500 familles, ...": a pupil list as long as the school.
  familles=$("$GEN" "$ecole/base/Data" "$taille" 1 "$ecole/exports" | sed -n 's/.* \([0-9]*\) familles.*/\1/p')
  "$GEN" --liste-eleves "$ecole/eleves.txt" "$familles"
  # The meeting placed, so that the load checks its appointments.
  "$BATCH" "$ecole/base" place 1 --normal --graine 1 >/dev/null
  classe="6ème A"
  config=$(instructions "$ecole/base" config)
  ligne "$taille" config "$config" "$config"
  ligne "$taille" "ouvre 1" "$(instructions "$ecole/base" ouvre 1)" "$config"
  ligne "$taille" import-gep "$(instructions "$racine/vide" import-gep "$ecole/exports/gep")" "$config"
  ligne "$taille" import-sconet "$(instructions "$racine/vide" import-sconet "$ecole/exports/sconet")" "$config"
  ligne "$taille" "import-eleves $familles" \
    "$(instructions "$ecole/base" import-eleves "$classe" "$ecole/eleves.txt")" "$config"
  if [ "$taille" = "${TAILLES[0]}" ]; then
    for n in "${NOMS[@]}"; do
      "$GEN" --liste-eleves "$ecole/noms-$n.txt" "$n"
      ligne "$taille" "import-eleves $n" \
        "$(instructions "$ecole/base" import-eleves "$classe" "$ecole/noms-$n.txt")" "$config"
    done
  fi
done
