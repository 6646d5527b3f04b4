#!/usr/bin/env bash
# Runs every benchmark program of a build (bench_* in <build>/bench) and
# prints, for each line of bench/*.ratios, the ratio of the matching
# benchmarks' real time to their floor benchmark's.
#
# A .ratios line: <extended regex of benchmark names> <floor benchmark> <target or ->
# Benchmarks of a new area add themselves with a bench/<area>.cmake and,
# when they have a floor, a bench/<area>.ratios.
set -euo pipefail
build="${1:-build-bench}"
here="$(cd "$(dirname "$0")" && pwd)"
results="$(mktemp)"
trap 'rm -f "$results"' EXIT

shopt -s nullglob
programs=("$build"/bench/bench_*)
if [ ${#programs[@]} -eq 0 ]; then
  echo "no benchmark programs in $build/bench" >&2
  exit 1
fi

for program in "${programs[@]}"; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  # Run in the build folder, so data files land on a real disk.
  program="$(realpath "$program")"
  (cd "$build" && "$program" --benchmark_format=console \
       --benchmark_out="$results.one" --benchmark_out_format=csv)
  # CSV: name,iterations,real_time,cpu_time,time_unit,... ; keep name and real time in ns.
  awk -F, 'NR > 1 && $1 ~ /^"/ {
      gsub(/"/, "", $1); sub(/\/real_time$/, "", $1); f = 1;
      if ($5 == "us") f = 1e3; else if ($5 == "ms") f = 1e6; else if ($5 == "s") f = 1e9;
      printf "%s %.3f\n", $1, $3 * f }' "$results.one" >> "$results"
  rm -f "$results.one"
done

echo
echo "Ratios to their floor (real time):"
for ratios in "$here"/*.ratios; do
  while read -r pattern floor target; do
    [[ -z "$pattern" || "$pattern" == \#* ]] && continue
    base="$(awk -v n="$floor" '$1 == n { print $2 }' "$results")"
    if [ -z "$base" ]; then
      echo "  $floor: not measured"
      continue
    fi
    awk -v p="$pattern" -v base="$base" -v floor="$floor" -v target="$target" '
      $1 ~ p {
        r = $2 / base
        verdict = (target == "-") ? "" : (r < target ? "  (target < " target ": met)" : "  (target < " target ": MISSED)")
        printf "  %-28s %8.2f x %s%s\n", $1, r, floor, verdict
      }' "$results"
  done < "$ratios"
done
