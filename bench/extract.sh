#!/usr/bin/env bash
# Help extraction as whole processes: the program's own extraction routine
# (tools/kestrin-extract) against Info-ZIP `unzip -q -o -j -P <password>` on a
# standard-signature archive of the same files, started alternately
# (A B A B ...). Prints, for each archive, the ratio ours / unzip of wall
# time, CPU time (user + system) and peak memory as min / median / max.
#
#   bench/extract.sh <bench build folder> [pairs]
#
# The build folder is the one `make bench` builds (Release); this script
# builds nothing. Archives: the two the build packs, and generated pages of
# 1, 10 and 50 MB. Each pair times a batch of runs of either tool, each run
# into an empty folder of its own ("first extraction") or over the folder the
# previous run filled ("again"). Short runs are batched because CPU times
# come from the shell's `times`, which counts milliseconds.
set -euo pipefail
export LC_ALL=C  # EPOCHREALTIME with a full stop

build="${1:?usage: bench/extract.sh <bench build folder> [pairs]}"
pairs="${2:-30}"
here="$(cd "$(dirname "$0")" && pwd)"
ours="$build/tools/kestrin-extract"
packer="$build/tools/kestrin-packer"
for tool in "$ours" "$packer" /usr/bin/unzip /usr/bin/time; do
  [ -x "$tool" ] || { echo "missing $tool (run make bench first)" >&2; exit 1; }
done
password="$(sed -n 's/^KESTRIN_HELP_PASSWORD:STRING=//p' "$build/CMakeCache.txt")"
password="${password:-rmkTJVogb}"

work="$(mktemp -d "$(realpath "$build")/extract-bench.XXXXXX")"  # on the build's disk
trap 'rm -rf "$work"' EXIT

run_ours() { "$ours" "$1" "$2"; }
run_unzip() { unzip -q -o -j -P "$password" "$1" -d "$2"; }

# batch <tool> <archive> <folder prefix> <runs> <fresh 1|0>: prints the wall
# time of the runs and their CPU time, both in microseconds.
batch() {
  local tool=$1 archive=$2 prefix=$3 runs=$4 fresh=$5 i
  rm -rf "$prefix".*
  for ((i = 0; i < (fresh ? runs : 1); i++)); do mkdir -p "$prefix.$i"; done
  (
    wall=0
    for ((i = 0; i < runs; i++)); do
      start=${EPOCHREALTIME/./}
      "run_$tool" "$archive" "$prefix.$((fresh ? i : 0))" >/dev/null 2>&1 ||
        { echo "$tool failed on $archive" >&2; exit 1; }
      end=${EPOCHREALTIME/./}
      wall=$((wall + end - start))
    done
    echo "$wall"
    times
  ) | awk 'NR == 1 { wall = $1 }
           NR == 3 { split($1, u, /[ms]/); split($2, s, /[ms]/);
                     printf "%d %d\n", wall, ((u[1] + s[1]) * 60 + u[2] + s[2]) * 1e6 }'
}

# Peak memory (kB) of one run into an empty folder.
peak() {
  local tool=$1 archive=$2 folder=$3
  rm -rf "$folder" && mkdir -p "$folder"
  if [ "$tool" = ours ]; then
    /usr/bin/time -f %M -o "$work/peak" "$ours" "$archive" "$folder" >/dev/null 2>&1
  else
    /usr/bin/time -f %M -o "$work/peak" unzip -q -o -j -P "$password" "$archive" -d "$folder" >/dev/null 2>&1
  fi
  cat "$work/peak"
}

# summary <label> <file of "a b" lines> <target>: min / median / max of a / b,
# and whether the median is within the target.
summary() {
  awk '{ print $1 / $2 }' "$2" | sort -g | awk -v label="$1" -v target="$3" '
    { r[NR] = $1 }
    END { m = (NR % 2) ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
          printf "    %-12s %5.2f / %5.2f / %5.2f   (target: median <= %s, %s)\n",
                 label, r[1], m, r[NR], target, m <= target ? "met" : "MISSED" }'
}

# measure <name> <ours' archive> <unzip's archive> <runs per batch> <pairs>
measure() {
  local name=$1 hgz=$2 zip=$3 runs=$4 n=$5 fresh p
  for fresh in 1 0; do
    : >"$work/wall" && : >"$work/cpu" && : >"$work/mem"
    for ((p = 0; p < n; p++)); do
      read -r ow oc < <(batch ours "$hgz" "$work/o" "$runs" "$fresh")
      read -r uw uc < <(batch unzip "$zip" "$work/u" "$runs" "$fresh")
      echo "$ow $uw" >>"$work/wall"
      echo "$oc $uc" >>"$work/cpu"
      if ((fresh)); then
        echo "$(peak ours "$hgz" "$work/po") $(peak unzip "$zip" "$work/pu")" >>"$work/mem"
      fi
    done
    if ((fresh)); then
      echo "  $name, first extraction ($n pairs of $runs runs), ours / unzip min / median / max:"
    else
      echo "  $name, again over the same pages ($n pairs of $runs runs):"
    fi
    summary "wall time" "$work/wall" 1.0
    summary "CPU time" "$work/cpu" 1.0
    if ((fresh)); then summary "peak memory" "$work/mem" 1.5; fi
  done
}

# Pseudo-HTML pages of about 25 kB each, the same for every run of the script.
make_pages() {
  local folder=$1 megabytes=$2
  mkdir -p "$folder"
  awk -v folder="$folder" -v count="$((megabytes * 40))" 'BEGIN {
    srand(5)
    split("event date birthday the Kestrin <b>list</b> reminder of and <p> </p> sort name", w, " ")
    for (i = 0; i < count; i++) {
      file = sprintf("%s/page%04d.html", folder, i)
      printf "<html><head><title>Page %d</title></head><body>\n", i > file
      for (n = 0; n < 25000; ) { word = w[int(rand() * 13) + 1]; printf "%s ", word > file; n += length(word) + 1 }
      print "</body></html>" > file
      close(file)
    }
  }'
}

pack_both() {
  local name=$1
  shift
  "$packer" "$work/$name.hgz" "$@"
  "$packer" --standard "$work/$name.zip" "$@"
}

pack_both pages "$here"/../help/pages/*.html
pack_both pictures "$here"/../help/pages/images/*
cp "$build/qvpgs.hgz" "$build/qvimg.hgz" "$work/"

echo "Help extraction, whole processes, ours / unzip -q -o -j -P (ratios below 1: ours is less)"
measure "qvpgs.hgz (shipped pages)" "$work/qvpgs.hgz" "$work/pages.zip" 10 "$pairs"
measure "qvimg.hgz (shipped pictures)" "$work/qvimg.hgz" "$work/pictures.zip" 10 "$pairs"
for mb in 1 10 50; do
  make_pages "$work/gen$mb" "$mb"
  pack_both "gen$mb" "$work/gen$mb"/*.html
  rm -rf "$work/gen$mb"
  runs=$((mb == 1 ? 4 : 1))
  n=$((mb == 1 ? pairs : (mb == 10 ? (pairs + 1) / 2 : (pairs + 2) / 3)))
  measure "$mb MB of pages" "$work/gen$mb.hgz" "$work/gen$mb.zip" "$runs" "$n"
done
