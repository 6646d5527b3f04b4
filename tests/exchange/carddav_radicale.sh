#!/usr/bin/env bash
# Following address books as a user does from a terminal, against real
# servers on 127.0.0.1 started here: Debian's radicale with a temporary
# storage folder and an htpasswd user (plain http, and https with a
# self-signed certificate), a server that answers garbage, one that never
# answers, one that sends requests to another host, and a folder of cards.
# The passwords go to a real secret service (gnome-keyring in a private
# D-Bus session); one step runs without any.
#
#   carddav_radicale.sh EXECUTABLE
set -euo pipefail
editor=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

# The secret service lives in a D-Bus session of this test's own.
if [ -z "${KESTRIN_IN_SESSION:-}" ]; then
    exec env KESTRIN_IN_SESSION=1 dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A keyring unlocked with a password of its own, in the session's bus.
export XDG_DATA_HOME="$work/xdg-data" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
keyring=$(echo -n "keyring-pass" | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null || true)
eval "$keyring"
export GNOME_KEYRING_CONTROL
pid=$(sed -n 's/^GNOME_KEYRING_PID=//p' <<<"$keyring"); [ -n "$pid" ] && pids+=("$pid")

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# radicale NAME [tls]: starts a radicale with user alice; sets port and url.
radicale_up() {
    local name=$1 tls=${2:-} dir="$work/$1"
    mkdir -p "$dir/collections"
    htpasswd -c -b -m "$dir/users" alice 'sëcret pass 1' 2>/dev/null
    port=$(free_port)
    local scheme=http
    {
        echo "[server]"
        echo "hosts = 127.0.0.1:$port"
        if [ -n "$tls" ]; then
            openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=127.0.0.1" \
                -keyout "$dir/key.pem" -out "$dir/cert.pem" 2>/dev/null
            echo "ssl = True"
            echo "certificate = $dir/cert.pem"
            echo "key = $dir/key.pem"
            scheme=https
        fi
        echo "[auth]"
        echo "type = htpasswd"
        echo "htpasswd_filename = $dir/users"
        echo "htpasswd_encryption = md5"
        echo "[rights]"
        echo "type = owner_only"
        echo "[storage]"
        echo "filesystem_folder = $dir/collections"
        echo "[logging]"
        echo "level = warning"
    } >"$dir/config"
    radicale --config "$dir/config" >"$dir/log" 2>&1 &
    pids+=($!)
    url="$scheme://127.0.0.1:$port"
    for _ in $(seq 100); do
        curl -sk -o /dev/null "$url/" && return 0
        sleep 0.1
    done
    fail "radicale $name did not start: $(cat "$dir/log")"
    exit 1
}

# dav METHOD PATH [FILE]: a request as alice to the plain radicale.
dav() {
    local method=$1 path=$2 file=${3:-/dev/null}
    curl -s -f -o /dev/null -u 'alice:sëcret pass 1' -X "$method" -H 'Content-Type: text/vcard; charset=utf-8' \
        --data-binary @"$file" "$url$path" || fail "$method $path failed"
}

mkbook() {
    local file="$work/mkcol.xml"
    cat >"$file" <<'XML'
<?xml version="1.0" encoding="utf-8"?>
<d:mkcol xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:carddav"><d:set><d:prop>
<d:resourcetype><d:collection/><c:addressbook/></d:resourcetype><d:displayname>Contacts</d:displayname>
</d:prop></d:set></d:mkcol>
XML
    curl -s -f -o /dev/null -u 'alice:sëcret pass 1' -X MKCOL -H 'Content-Type: application/xml' \
        --data-binary @"$file" "$url/alice/contacts/" || fail "MKCOL failed"
}

# card UID NAME [BDAY] [ANNIVERSARY]: PUTs the card as a phone would.
card() {
    local uid=$1 name=$2 bday=${3:-} ann=${4:-} file="$work/card.vcf"
    {
        printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nUID:%s\r\nFN:%s\r\nN:%s;;;;\r\n' "$uid" "$name" "$name"
        [ -n "$bday" ] && printf 'BDAY:%s\r\n' "$bday"
        [ -n "$ann" ] && printf 'X-ANNIVERSARY:%s\r\n' "$ann"
        printf 'END:VCARD\r\n'
    } >"$file"
    dav PUT "/alice/contacts/$uid.vcf" "$file"
}

# run NAME HOME ARGS...: the editor without a display; sets status, out, err.
run() {
    local name=$1 home=$2; shift 2
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DOCUMENTS_DIR -u QT_QPA_PLATFORM \
        LC_ALL=C.UTF-8 HOME="$home" "$editor" "$@" <"$work/stdin" >"$work/$name.out" 2>"$work/$name.err" || status=$?
    out=$(cat "$work/$name.out")
    err=$(cat "$work/$name.err")
}
: >"$work/stdin"
password() { printf '%s\n' "$1" >"$work/stdin"; }

# The events of a data file, "name<TAB>YYYY-MM-DD" sorted.
events_of() {
    python3 - "$1/Documents/Ardwell/Kestrin/KESTRIN32.DAT" <<'PY'
import datetime, struct, sys
try:
    data = open(sys.argv[1], "rb").read()
except FileNotFoundError:
    data = b""
rows = []
for i in range(0, len(data) - len(data) % 40, 40):
    r = data[i:i + 40]
    name = r[1:1 + min(r[0], 20)].decode("cp1252")
    day = datetime.date(1899, 12, 30) + datetime.timedelta(days=int(struct.unpack("<d", r[24:32])[0]))
    rows.append(f"{name}\t{day.isoformat()}")
print("\n".join(sorted(rows)))
PY
}
# Edits an event in the data file as the editor would store a change: the
# record of name gets another date.
edit_by_hand() {
    python3 - "$1/Documents/Ardwell/Kestrin/KESTRIN32.DAT" "$2" "$3" <<'PY'
import datetime, struct, sys
path, name, day = sys.argv[1], sys.argv[2].encode("cp1252"), datetime.date.fromisoformat(sys.argv[3])
data = bytearray(open(path, "rb").read())
for i in range(0, len(data), 40):
    if bytes(data[i + 1:i + 1 + data[i]]) == name:
        data[i + 24:i + 32] = struct.pack("<d", float((day - datetime.date(1899, 12, 30)).days))
open(path, "wb").write(data)
PY
}
datafile_sum() { md5sum <"$1/Documents/Ardwell/Kestrin/KESTRIN32.DAT" 2>/dev/null || echo none; }
books_file() { echo "$1/Documents/Ardwell/Kestrin/address-books.txt"; }
newhome() { mkdir -p "$work/$1/Documents"; echo "$work/$1"; }

radicale_up plain
plain_url=$url
mkbook
card ann "Ann Avery" 1980-03-04
card bob "Bob Brook" 1975-11-30 2001-06-09
card noyear "Nora Year" --0304
card outside "Olaf Range" 20000-01-01

# --- Discovery from the base address, the password kept in the secret service.
home=$(newhome discover)
password 'sëcret pass 1'
run add "$home" --address-book-add "$plain_url/" --user alice
[ "$status" = 0 ] || fail "add: status $status: $err"
[[ "$err" != *"unencrypted"* ]] || fail "add: a plain http address on this machine was warned about: $err"
[[ "$err" != *"not kept"* ]] || fail "add: the secret service did not keep the password: $err"
grep -q "sëcret" "$(books_file "$home")" && fail "the file of books holds the password"
run list "$home" --address-book-list
[ "$out" = "1	carddav	$plain_url/	alice	" ] || fail "list: '$out'"

: >"$work/stdin"
run update "$home" --address-book-update
[ "$status" = 0 ] || fail "update: status $status: $err"
for line in "added	Ann Avery	1980-03-04	added" "added	Bob Brook	1975-11-30	added" \
            "added	Bob Brook (ann.)	2001-06-09	added"; do
    grep -qxF "$line" "$work/update.out" || fail "update: no line '$line' in: $out"
done
grep -q "^skipped	Nora Year	--03-04	skipped: the file gives no year" "$work/update.out" || fail "no-year: $out"
grep -qxF "skipped	Olaf Range		skipped: '20000-01-01' is not a date" "$work/update.out" || fail "out of range: $out"
[ "$(events_of "$home")" = "$(printf 'Ann Avery\t1980-03-04\nBob Brook\t1975-11-30\nBob Brook (ann.)\t2001-06-09')" ] \
    || fail "data file after the first update: $(events_of "$home")"

# Nothing changed on the server: nothing changes here.
before=$(datafile_sum "$home")
run again "$home" --address-book-update
[ "$status" = 0 ] && [ "$(datafile_sum "$home")" = "$before" ] || fail "a second update changed the data file: $out"
grep -q "^added\|^changed\|^removed" "$work/again.out" && fail "a second update: $out"

# --- Changes on the server: a birthday corrected, a contact gone, one new,
# and one the user edited here meanwhile (a conflict, kept as the user has it).
card dee "Dee Eve" 1970-07-07
run dee "$home" --address-book-update
grep -q "^added	Dee Eve	1970-07-07" "$work/dee.out" || fail "Dee: $out"
edit_by_hand "$home" "Dee Eve" 1970-07-17
card dee "Dee Eve" 1970-08-07
card ann "Ann Avery" 1980-03-05
dav DELETE /alice/contacts/bob.vcf
card cy "Cy Dale" 1990-01-02

run dry "$home" --address-book-update --dry-run
before=$(datafile_sum "$home")
[ "$status" = 0 ] || fail "dry run: status $status: $err"
grep -q "^changed	Ann Avery	1980-03-05" "$work/dry.out" || fail "dry run: no change of Ann: $out"
[ "$(datafile_sum "$home")" = "$before" ] || fail "the dry run changed the data file"

run changes "$home" --address-book-update
[ "$status" = 0 ] || fail "changes: status $status: $err"
cmp -s "$work/dry.out" "$work/changes.out" || fail "the dry run's lines are not the update's: $(diff "$work/dry.out" "$work/changes.out")"
for line in "changed	Ann Avery	1980-03-05" "removed	Bob Brook	1975-11-30" "removed	Bob Brook (ann.)	2001-06-09" \
            "added	Cy Dale	1990-01-02" "conflict	Dee Eve	1970-08-07"; do
    grep -q "^$line" "$work/changes.out" || fail "changes: no line '$line' in: $out"
done
[ "$(events_of "$home")" = "$(printf 'Ann Avery\t1980-03-05\nCy Dale\t1990-01-02\nDee Eve\t1970-07-17')" ] \
    || fail "data file after the changes: $(events_of "$home")"

# --- The book emptied on the server, as a failed sync of a phone leaves it:
# nothing is removed, standard error says so and the status is 1; the cards
# back change nothing; --allow-empty removes their events.
for uid in ann cy dee noyear outside; do dav DELETE "/alice/contacts/$uid.vcf"; done
before=$(datafile_sum "$home")
books_before=$(md5sum <"$(books_file "$home")")
run emptied "$home" --address-book-update
[ "$status" = 1 ] || fail "emptied book: status $status: $err"
[ "$err" = "kestrin-editor: The address book $plain_url/ has no cards now: its 2 events were not removed (--allow-empty removes them)." ] \
    || fail "emptied book: $err"
grep -q "^removed" "$work/emptied.out" && fail "emptied book: $out"
[ "$(datafile_sum "$home")" = "$before" ] && [ "$(md5sum <"$(books_file "$home")")" = "$books_before" ] \
    || fail "emptied book: a file changed"
card ann "Ann Avery" 1980-03-05
card cy "Cy Dale" 1990-01-02
card dee "Dee Eve" 1970-08-07
run back "$home" --address-book-update
[ "$status" = 0 ] || fail "cards back: status $status: $err"
# Dee's conflict stays open until the editor's Update Now answers it.
changes_back=$(grep -v "^conflict	Dee Eve	1970-08-07	" "$work/back.out" || true)
grep -q "^added\|^changed\|^removed\|^conflict" <<<"$changes_back" && fail "cards back: $out"
[ "$(datafile_sum "$home")" = "$before" ] || fail "cards back: the data file changed"
for uid in ann cy dee; do dav DELETE "/alice/contacts/$uid.vcf"; done
run allowed "$home" --address-book-update --allow-empty
[ "$status" = 0 ] || fail "--allow-empty: status $status: $err"
for line in "removed	Ann Avery	1980-03-05" "removed	Cy Dale	1990-01-02"; do
    grep -q "^$line" "$work/allowed.out" || fail "--allow-empty: no line '$line' in: $out"
done
[ "$(events_of "$home")" = "$(printf 'Dee Eve\t1970-07-17')" ] || fail "--allow-empty: $(events_of "$home")"

# --- A direct address-book URL, and 1,000 contacts: the data file holds 500.
python3 - "$plain_url" <<'PY'
import base64, http.client, sys, urllib.parse
u = urllib.parse.urlparse(sys.argv[1])
c = http.client.HTTPConnection(u.hostname, u.port)
auth = "Basic " + base64.b64encode("alice:sëcret pass 1".encode()).decode()
c.request("MKCOL", "/alice/many/", body=b'<?xml version="1.0"?><d:mkcol xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:carddav"><d:set><d:prop><d:resourcetype><d:collection/><c:addressbook/></d:resourcetype></d:prop></d:set></d:mkcol>', headers={"Authorization": auth})
c.getresponse().read()
for i in range(1000):
    card = f"BEGIN:VCARD\r\nVERSION:3.0\r\nUID:many-{i}\r\nFN:Person {i:04d}\r\nBDAY:{1950 + i % 50}-{1 + i % 12:02d}-{1 + i % 28:02d}\r\nEND:VCARD\r\n"
    c.request("PUT", f"/alice/many/p{i}.vcf", body=card.encode(), headers={"Authorization": auth, "Content-Type": "text/vcard"})
    r = c.getresponse(); r.read()
    assert r.status in (201, 204), r.status
PY
home=$(newhome many)
password 'sëcret pass 1'
run add-many "$home" --address-book-add "$plain_url/alice/many/" --user alice
: >"$work/stdin"
run many "$home" --address-book-update
[ "$status" = 0 ] || fail "1,000 contacts: status $status: $err"
[ "$(grep -c '^added' "$work/many.out")" = 500 ] || fail "1,000 contacts: $(grep -c '^added' "$work/many.out") added"
[ "$(grep -c 'limit of 500 events is reached' "$work/many.out")" = 500 ] || fail "1,000 contacts: the skipped ones"
[ "$(stat -c %s "$home/Documents/Ardwell/Kestrin/KESTRIN32.DAT")" = 20000 ] || fail "1,000 contacts: the data file"

# --- sync-collection: a second update reads only the cards that changed, a
# card deleted on the server is removed, and a token the server no longer
# knows lists every card again (reading only those whose etag changed).
sync_file="$home/Documents/Ardwell/Kestrin/address-book-sync.txt"
[ -s "$sync_file" ] || fail "sync: no $sync_file after the first update"
grep -q "sëcret" "$sync_file" && fail "the sync file holds the password"
many_card() { # N BDAY: PUTs card N of the 1,000 with another birthday
    local file="$work/many.vcf"
    printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nUID:many-%s\r\nFN:Person %04d\r\nBDAY:%s\r\nEND:VCARD\r\n' "$1" "$1" "$2" >"$file"
    dav PUT "/alice/many/p$1.vcf" "$file"
}
many_card 1 1951-02-03
run sync-dry "$home" --address-book-update --dry-run
[ "$status" = 0 ] || fail "sync dry run: status $status: $err"
grep -qxF "kestrin-editor: $plain_url/alice/many/: read 1 of 1000 cards (the changes since the last update)" \
    "$work/sync-dry.err" || fail "sync dry run: more than the changed card read: $err"
grep -q "^changed	Person 0001	1951-02-03" "$work/sync-dry.out" || fail "sync dry run: the change: $out"
run sync "$home" --address-book-update
cmp -s "$work/sync-dry.out" "$work/sync.out" || fail "sync: the dry run's lines are not the update's: $(diff "$work/sync-dry.out" "$work/sync.out")"
grep -q "^changed	Person 0001	1951-02-03" "$work/sync.out" || fail "sync: the change: $out"
events_of "$home" | grep -xF "Person 0001	1951-02-03" >/dev/null || fail "sync: the data file"
dav DELETE /alice/many/p2.vcf
run sync-gone-dry "$home" --address-book-update --dry-run
grep -qxF "kestrin-editor: $plain_url/alice/many/: read 0 of 999 cards (the changes since the last update)" \
    "$work/sync-gone-dry.err" || fail "sync of a deletion read cards: $err"
run sync-gone "$home" --address-book-update
grep -q "^removed	Person 0002	" "$work/sync-gone.out" || fail "sync: the deleted card: $out"
events_of "$home" | grep "^Person 0002	" >/dev/null && fail "sync: the deleted card's event stayed"
# A token the server does not know (radicale's form, never given out).
sed -i "s|http://radicale.org/ns/sync/[0-9a-f]*|http://radicale.org/ns/sync/$(printf '0%.0s' $(seq 64))|" "$sync_file"
many_card 3 1953-04-05
run sync-token "$home" --address-book-update --dry-run
grep -qxF "kestrin-editor: $plain_url/alice/many/: read 1 of 999 cards (every card listed)" "$work/sync-token.err" \
    || fail "sync with an unknown token: $err"
grep -q "^changed	Person 0003	1953-04-05" "$work/sync-token.out" || fail "sync with an unknown token: $out"
# A sync file larger than the program ever writes (8 MB) is not read, but
# thrown away and rebuilt by the next update.
head -c 9000000 /dev/zero | tr '\0' '\n' >>"$sync_file"
run sync-large "$home" --address-book-update --dry-run
grep -qxF "kestrin-editor: $plain_url/alice/many/: read 999 of 999 cards (every card listed)" "$work/sync-large.err" \
    || fail "a sync file too large was read: $err"
run sync-rebuild "$home" --address-book-update
[ "$status" = 0 ] || fail "update over a sync file too large: status $status: $err"
[ "$(stat -c %s "$sync_file")" -lt 1000000 ] || fail "the sync file was not rebuilt: $(stat -c %s "$sync_file") bytes"
run sync-rebuilt "$home" --address-book-update --dry-run
grep -qxF "kestrin-editor: $plain_url/alice/many/: read 0 of 999 cards (the changes since the last update)" \
    "$work/sync-rebuilt.err" || fail "the rebuilt sync file was not used: $err"

# --- A server without sync-collection is listed with PROPFIND, as before.
. "$here/carddav_start_server.sh"
start_server plain
home=$(newhome nosync)
: >"$work/stdin"
run add-nosync "$home" --address-book-add "http://127.0.0.1:$port/book/"
run nosync "$home" --address-book-update --dry-run
[ "$status" = 0 ] || fail "no sync-collection: status $status: $err"
grep -qxF "kestrin-editor: http://127.0.0.1:$port/book/: read 2 of 2 cards (the server offers no sync-collection)" \
    "$work/nosync.err" || fail "no sync-collection: $err"
run nosync2 "$home" --address-book-update
for line in "added	Plain Ann	1981-04-05	added" "added	Plain Bob	1972-12-24	added"; do
    grep -qxF "$line" "$work/nosync2.out" || fail "no sync-collection: no line '$line' in: $out"
done
[ ! -e "$home/Documents/Ardwell/Kestrin/address-book-sync.txt" ] || fail "no sync-collection: a sync file was written"

# --- A plain http address of another machine is added with a warning.
home=$(newhome clear)
run clear "$home" --address-book-add "http://dav.example.org/alice/"
[ "$status" = 0 ] || fail "plain http: status $status: $err"
[ "$err" = "kestrin-editor: warning: http://dav.example.org/alice/ is a plain http address: the password and the contacts travel unencrypted." ] \
    || fail "plain http: '$err'"
run clear-list "$home" --address-book-list
[ "$out" = "1	carddav	http://dav.example.org/alice/		" ] || fail "plain http: not added: '$out'"

# --- Failures: each a message naming the source, status 1, nothing changed.
home=$(newhome failures)
password 'wrong password'
run add-wrong "$home" --address-book-add "$plain_url/alice/contacts/" --user alice
: >"$work/stdin"
run wrong "$home" --address-book-update
[ "$status" = 1 ] || fail "wrong password: status $status"
[[ "$err" == *"$plain_url/alice/contacts/"*"did not accept the user name or password"* ]] || fail "wrong password: $err"
[ ! -e "$home/Documents/Ardwell/Kestrin/KESTRIN32.DAT" ] || [ -z "$(events_of "$home")" ] || fail "wrong password changed the events"

check_failure() { # NAME URL EXPECTED
    local h
    h=$(newhome "$1")
    printf 'x\n' >"$work/stdin"
    run "add-$1" "$h" --address-book-add "$2" --user alice
    : >"$work/stdin"
    run "$1" "$h" --address-book-update
    [ "$status" = 1 ] || fail "$1: status $status: $out"
    [[ "$err" == *"$2"*"$3"* ]] || fail "$1: '$err' does not say '$3'"
    [ -z "$(events_of "$h")" ] || fail "$1 changed the events"
}
down_port=$(free_port)
check_failure down "http://127.0.0.1:$down_port/alice/contacts/" "cannot be reached"

start_server garbage
check_failure garbage "http://127.0.0.1:$port/alice/contacts/" "is not a CardDAV answer"
start_server redirect "http://127.0.0.2:$down_port/alice/contacts/"
check_failure redirect "http://127.0.0.1:$port/alice/contacts/" "127.0.0.2:$down_port/alice/contacts/, which is not followed"
start_server silent
check_failure silent "http://127.0.0.1:$port/alice/contacts/" "did not send anything for 60 seconds"

radicale_up tls tls
check_failure tls "$url/alice/contacts/" "is not trusted: The certificate is self-signed"

# --- A folder of cards that another program wrote, one changed between updates.
home=$(newhome folder)
cards="$work/Kontakte Zoë"
mkdir -p "$cards"
cp "$here/../store/fixtures/"*.vcf "$cards/"
: >"$work/stdin"
run add-folder "$home" --address-book-add "$cards"
[ "$status" = 0 ] || fail "folder add: $err"
run folder "$home" --address-book-update
[ "$status" = 0 ] || fail "folder update: status $status: $err"
grep -q "^added" "$work/folder.out" || fail "folder: nothing added: $out"
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nUID:x1\r\nFN:Extra Person\r\nBDAY:1999-09-09\r\nEND:VCARD\r\n' >"$cards/extra.vcf"
# A name the data file cannot hold waits for the editor's question, each time.
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nUID:x2\r\nFN:Łukasz Nowak\r\nBDAY:1985-07-01\r\nEND:VCARD\r\n' >"$cards/lukasz.vcf"
run folder2 "$home" --address-book-update
grep -qxF "added	Extra Person	1999-09-09	added" "$work/folder2.out" || fail "folder: the new card: $out"
grep -qxF "skipped	Łukasz Nowak	1985-07-01	left for the editor's Update Now: the name would be stored as \"?ukasz Nowak\"" \
    "$work/folder2.out" || fail "folder: the name the data file cannot hold: $out"
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nUID:x1\r\nFN:Extra Person\r\nBDAY:1999-10-09\r\nEND:VCARD\r\n' >"$cards/extra.vcf"
run folder3 "$home" --address-book-update
grep -q "^changed	Extra Person	1999-10-09" "$work/folder3.out" || fail "folder: the changed card: $out"
events_of "$home" | grep -xF "Extra Person	1999-10-09" >/dev/null || fail "folder: the data file: $(events_of "$home")"
grep -q "^skipped	Łukasz Nowak	1985-07-01	left for the editor" "$work/folder3.out" || fail "folder: asked once only: $out"
! events_of "$home" | grep "ukasz" >/dev/null || fail "folder: a name stored without asking: $(events_of "$home")"
# A card cut short and an empty file among the good ones: each skipped with
# where it goes wrong, and the events of their contacts stay.
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nUID:x1\r\nFN:Extra Person\r\nBDAY:1999-11-09\r\n' >"$cards/extra.vcf"
: >"$cards/empty.vcf"
run folder4 "$home" --address-book-update
[ "$status" = 0 ] || fail "folder with cards that do not read: status $status: $err"
grep -q "^skipped	Extra Person		skipped: the card extra.vcf cannot be read: line " "$work/folder4.out" \
    || fail "folder: the card cut short: $out"
grep -q "^skipped	empty.vcf		skipped: the card empty.vcf cannot be read" "$work/folder4.out" \
    || fail "folder: the empty file: $out"
grep -q "^removed" "$work/folder4.out" && fail "folder: an event removed while a card does not read: $out"
events_of "$home" | grep -xF "Extra Person	1999-10-09" >/dev/null || fail "folder: the card cut short: $(events_of "$home")"

# --- Bad arguments: status 2.
for args in "--address-book-update --user bob" "--address-book-list --dry-run" \
            "--address-book-add" "--address-book-list --address-book-update"; do
    # shellcheck disable=SC2086
    run bad "$home" $args
    [ "$status" = 2 ] || fail "'$args': status $status"
done

# --- No secret service: the password is not kept, and the reason is given.
home=$(newhome nosecrets)
password 'sëcret pass 1'
status=0
env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 HOME="$home" \
    "$editor" --address-book-add "$plain_url/" --user alice <"$work/stdin" >"$work/nos.out" 2>"$work/nos.err" || status=$?
[ "$status" = 0 ] || fail "add without a secret service: status $status"
grep -q "the password is not kept" "$work/nos.err" || fail "add without a secret service: $(cat "$work/nos.err")"
status=0
env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 HOME="$home" \
    "$editor" --address-book-update </dev/null >"$work/nos2.out" 2>"$work/nos2.err" || status=$?
[ "$status" = 1 ] || fail "update without a secret service: status $status"
grep -q "no password" "$work/nos2.err" || fail "update without a secret service: $(cat "$work/nos2.err")"

# --- An editor holds the data folder: it is asked to update.
home=$(newhome held)
: >"$work/stdin"
run add-held "$home" --address-book-add "$cards"
env -u DISPLAY LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen HOME="$home" "$editor" >"$work/editor.log" 2>&1 &
editor_pid=$!
pids+=("$editor_pid")
for _ in $(seq 100); do
    [ -e "$home/Documents/Ardwell/Kestrin/kestrin-editor.lock" ] && break
    sleep 0.1
done
sleep 1
run held "$home" --address-book-update
[ "$status" = 0 ] || fail "update while an editor runs: status $status: $err"
[[ "$err" == *"the editor open on this data folder updates"* ]] || fail "update while an editor runs: $err"
kill "$editor_pid" 2>/dev/null || true

[ "$failed" = 0 ] && echo "address books: every case passed"
exit "$failed"
