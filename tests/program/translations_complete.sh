#!/usr/bin/env bash
# Every translation is complete: lupdate, run over the sources as the
# update-translations target runs it, finds no text that a .ts file lacks or
# leaves unfinished, and none that the sources no longer hold.
#   translations_complete.sh LUPDATE SOURCE_DIR TS_FILE... -- LUPDATE_OPTIONS... -- SOURCES...
set -euo pipefail
lupdate=$1 source_dir=$2
shift 2
ts_files=()
while [ "$1" != -- ]; do ts_files+=("$1"); shift; done
shift
options=()
while [ "$1" != -- ]; do options+=("$1"); shift; done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "${ts_files[@]}"; do
    copy="$work/$(basename "$ts")"
    cp "$ts" "$copy"
    (cd "$source_dir" && "$lupdate" "${options[@]}" "$@" -ts "$copy") >"$work/lupdate.log" 2>&1 \
        || { cat "$work/lupdate.log"; echo "lupdate failed on $ts"; exit 1; }
    unfinished=$(grep -c 'type="unfinished"' "$copy" || true)
    if [ "$unfinished" != 0 ]; then
        echo "$(basename "$ts"): $unfinished texts without a translation:"
        grep -B3 'type="unfinished"' "$copy" | grep -o '<source>.*</source>' | head -40
        status=1
    fi
    if ! cmp -s "$ts" "$copy"; then
        echo "$(basename "$ts") is not what lupdate makes of the sources; run the update-translations target:"
        diff -u "$ts" "$copy" | head -40
        status=1
    fi
done
[ "$status" = 0 ] && echo "every text of ${#ts_files[@]} translation(s) translated"
exit "$status"
