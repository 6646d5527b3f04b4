#!/usr/bin/env bash
# Runs every benchmark of a build and prints each ratio to its floor as
# min / median / max, so the noise of the machine shows.
#
#   bench/run-benchmarks.sh [build folder, default build-bench] [repetitions, default 10]
#
# What runs:
#  - every regular executable file <build>/bench/bench_* (Google Benchmark
#    programs), in the build folder so data files land on a real disk;
#  - every executable bench/*.sh script, with the build folder as its first
#    argument; it prints its own results.
# A program or script that fails is reported and the others still run; the
# exit status then says so.
#
# Each line of bench/*.ratios: <extended regex of benchmark names> <floor> <target or ->
#  - floor "paired:<metric>": the benchmark timed its floor itself, pair by
#    pair, and reports the counters <metric>_min, <metric>_median and
#    <metric>_max (bench/PairedRatios.h);
#  - otherwise the floor is a benchmark of the same program: the programs run
#    with their benchmarks' repetitions randomly interleaved, and repetition i
#    of a benchmark is divided by repetition i of its floor.
# A target is met when the median ratio is below it.
set -uo pipefail
build="${1:-build-bench}"
repetitions="${2:-10}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=()

# Google Benchmark's JSON, one field a line, as lines of
#   time <run name> <repetition> <real time in ns>
#   counter <run name> <counter> <value>
# for every measured run (aggregates are left out). Run names lose the
# iterations and repetitions they were given.
flatten() {
  awk '
    /"benchmarks": \[/ { inside = 1; next }
    !inside { next }
    /^ *\{ *$/ { split("", f); next }
    /^ *\},? *$/ { emit(); next }
    {
      line = $0
      sub(/^ *"/, "", line)
      key = line; sub(/".*/, "", key)
      value = line; sub(/^[^"]*": */, "", value); sub(/,$/, "", value); gsub(/"/, "", value)
      f[key] = value
    }
    function emit(   name, scale, k) {
      if (f["run_type"] != "iteration" || f["error_occurred"] == "true")
        return
      name = f["run_name"]
      gsub(/\/(iterations|repeats):[0-9]+/, "", name)
      sub(/\/real_time$/, "", name)
      scale = 1
      if (f["time_unit"] == "us") scale = 1e3
      else if (f["time_unit"] == "ms") scale = 1e6
      else if (f["time_unit"] == "s") scale = 1e9
      printf "time %s %d %.3f\n", name, f["repetition_index"] + 0, f["real_time"] * scale
      for (k in f)
        if (k ~ /_(min|median|max)$/)
          printf "counter %s %s %s\n", name, k, f[k]
    }' "$1"
}

shopt -s nullglob
ran=0
for program in "$build"/bench/bench_*; do
  [[ -f "$program" && -x "$program" ]] || continue
  ran=1
  name="$(basename "$program")"
  echo "== $name"
  program="$(realpath "$program")"
  if (cd "$build" && "$program" --benchmark_format=console \
        --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
        --benchmark_min_time=0.1 --benchmark_display_aggregates_only=true \
        --benchmark_out="$work/$name.json" --benchmark_out_format=json); then
    flatten "$work/$name.json" > "$work/$name.results"
  else
    echo "!! $name failed" >&2
    failed+=("$name")
  fi
done
if [ "$ran" = 0 ]; then
  echo "no benchmark programs in $build/bench" >&2
  exit 1
fi

for script in "$here"/*.sh; do
  [[ -f "$script" && -x "$script" && "$script" != "$here/run-benchmarks.sh" ]] || continue
  echo "== $(basename "$script")"
  if ! "$script" "$(realpath "$build")"; then
    echo "!! $(basename "$script") failed" >&2
    failed+=("$(basename "$script")")
  fi
done

cat "$work"/*.results /dev/null > "$work/all"
echo
echo "Ratios to their floor, min / median / max:"
for ratios in "$here"/*.ratios; do
  while read -r pattern floor target; do
    [[ -z "$pattern" || "$pattern" == \#* ]] && continue
    awk -v p="$pattern" -v floor="$floor" -v target="$target" '
      function median(v, n,   i, j, t) {
        for (i = 2; i <= n; ++i)
          for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
      }
      function show(name, what, lo, mid, hi,   verdict) {
        verdict = target == "-" ? "" : "  (target < " target ": " (mid < target ? "met" : "MISSED") ")"
        printf "  %-34s %5.2f / %5.2f / %5.2f x %s%s\n", name, lo, mid, hi, what, verdict
        shown = 1
      }
      $1 == "time" { t[$2, $3] = $4; reps[$2] = reps[$2] > $3 + 1 ? reps[$2] : $3 + 1 }
      $1 == "counter" { c[$2, $3] = $4; names[$2] = 1 }
      END {
        if (floor ~ /^paired:/) {
          metric = substr(floor, 8)
          for (n in names)
            if (n ~ p && ((n, metric "_median") in c))
              show(n, "its floor (" metric ")", c[n, metric "_min"], c[n, metric "_median"], c[n, metric "_max"])
        } else {
          for (key in reps) {
            if (key !~ p || !(floor in reps)) continue
            split("", r)
            k = 0
            for (i = 0; i < reps[key] && i < reps[floor]; ++i)
              if (((key, i) in t) && ((floor, i) in t) && t[floor, i] > 0)
                r[++k] = t[key, i] / t[floor, i]
            if (k == 0) continue
            m = median(r, k)
            show(key, floor, r[1], m, r[k])
          }
        }
        if (!shown)
          printf "  %-34s not measured\n", p
      }' "$work/all"
  done < "$ratios"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo
  echo "Failed: ${failed[*]}" >&2
  exit 1
fi
