#!/usr/bin/env bash
# Checks our save files against Mono's BinaryFormatter in both directions:
#   (a) Mono reads every file our writer wrote to the values we wrote;
#   (b) our reader loads every file Mono wrote to the values Mono wrote;
#   (c) both sides' cases of the same name hold the same values.
# Usage: run_interop.sh INTEROP_PEER DUNEWATCH_EXE WORK_DIR
set -uo pipefail
peer=$1
exe=$2
work=$3
rm -rf "$work"
mkdir -p "$work/ours" "$work/mono"

if ! "$peer" write "$work/ours"; then
    echo "interop: FAILED: our side could not write its cases"
    exit 1
fi
if ! mono "$exe" write "$work/mono"; then
    echo "interop: FAILED: the Mono side could not write its cases"
    exit 1
fi

checks=0
failures=0
compare() {  # compare LABEL EXPECTED_FILE ACTUAL_FILE
    checks=$((checks + 1))
    if diff -u "$2" "$3" > "$work/diff.txt"; then
        return
    fi
    failures=$((failures + 1))
    echo "interop: mismatch: $1"
    head -n 20 "$work/diff.txt"
}

for data in "$work"/ours/*.data; do
    name=$(basename "$data" .data)
    mono "$exe" dump "$data" > "$work/ours/$name.mono-read" 2>&1
    compare "Mono reading our $name" "$work/ours/$name.txt" "$work/ours/$name.mono-read"
done
for data in "$work"/mono/*.data; do
    name=$(basename "$data" .data)
    "$peer" dump "$data" > "$work/mono/$name.our-read" 2>&1
    compare "our reader on Mono's $name" "$work/mono/$name.txt" "$work/mono/$name.our-read"
done
for text in "$work"/ours/*.txt; do
    name=$(basename "$text")
    compare "the values of case ${name%.txt} on both sides" "$text" "$work/mono/$name"
done

if [[ $failures -eq 0 ]]; then
    echo "interop: all $checks checks against Mono's BinaryFormatter passed"
    exit 0
fi
echo "interop: $failures of $checks checks against Mono's BinaryFormatter FAILED"
exit 1
