#!/bin/sh
# Checks the layering of the sources: a file includes only its own layer and
# lower ones (platform < store < exchange < exchange/carddav < help <
# components < forms, reminder < main), forms/ and reminder/ (two programs'
# windows) include nothing of each other, and the plain C++ layers (platform
# but platform/qt, store, exchange but exchange/carddav, help, reminder/core)
# include no Qt header. The network library exchange/carddav sits above the
# plain exchange layer, so that nothing below forms pulls the network in; it
# is a module loaded at run time, so the layers above it include only its
# interface, exchange/carddav/BookNetwork.h.
# Usage: include_layers.sh <source folder>
set -eu
root=$1
cd "$root"

rank() {
    case $1 in
        platform) echo 0 ;;
        store) echo 1 ;;
        exchange) echo 2 ;;
        exchange/carddav) echo 3 ;;
        help) echo 4 ;;
        components) echo 5 ;;
        forms | reminder) echo 6 ;;
        main) echo 7 ;;
        *) echo "" ;;
    esac
}

failures=0
for file in $(find platform store exchange help components forms reminder -name '*.h' -o -name '*.cpp' | sort) main.cpp; do
    case $file in
        main.cpp) layer=main ;;
        exchange/carddav/*) layer=exchange/carddav ;;
        *) layer=${file%%/*} ;;
    esac
    own=$(rank "$layer")
    for included in $(sed -n -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\(exchange\/carddav\)\/.*/\1/p' \
                             -e t -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z]*\)\/.*/\1/p' "$file"); do
        other=$(rank "$included")
        if [ -n "$other" ] && [ "$other" -gt "$own" ]; then
            echo "$file includes from $included/, a higher layer than $layer/" >&2
            failures=$((failures + 1))
        elif [ "$other" = 6 ] && [ "$own" = 6 ] && [ "$included" != "$layer" ]; then
            echo "$file includes from $included/: forms/ and reminder/ are two programs' own" >&2
            failures=$((failures + 1))
        fi
    done
    # The network side is a module loaded at run time: above it, only its
    # interface may be included, or the editor would link it.
    case $layer in
        exchange/carddav) ;;
        *)
            if grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"exchange/carddav/' "$file" \
                | grep -v '"exchange/carddav/BookNetwork\.h"' >&2; then
                echo "$file includes more of exchange/carddav/ than its interface BookNetwork.h" >&2
                failures=$((failures + 1))
            fi
            ;;
    esac
    case $file in
        platform/qt/* | exchange/carddav/*) ;;
        platform/* | store/* | exchange/* | help/* | reminder/core/*)
            if grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file" >&2; then
                echo "$file: a plain C++ layer includes Qt" >&2
                failures=$((failures + 1))
            fi
            ;;
    esac
done
if [ "$failures" -ne 0 ]; then
    echo "$failures include(s) against the layering" >&2
    exit 1
fi
echo "every include keeps to the layering"
