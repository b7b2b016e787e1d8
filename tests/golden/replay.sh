#!/bin/sh
# Plays a golden match script with the game program and compares its state lines with the
# golden transcript.
#
#   replay.sh DUNEWATCH SCRIPT GOLDEN            compare; exit 1 with a diff when they differ
#   replay.sh DUNEWATCH SCRIPT GOLDEN --update   write the transcript anew (scripts/update-golden)
#
# The run is headless with a fixed seed, and the player's data folder points into an empty
# temporary folder that the run must leave untouched: a headless run keeps its saves in a
# temporary data folder of its own.
set -eu

if [ $# -lt 3 ] || [ $# -gt 4 ]; then
    echo "usage: $0 DUNEWATCH SCRIPT GOLDEN [--update]" >&2
    exit 2
fi
bin=$1
script=$2
golden=$3
update=${4:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

status=0
XDG_DATA_HOME="$work/player" HOME="$work/home" \
    "$bin" --map Cheops --difficulty medium --seed 7 --headless --script "$script" \
    >"$work/replay" 2>"$work/log" || status=$?
if [ "$status" -ne 0 ]; then
    echo "the replay failed with status $status:" >&2
    cat "$work/log" >&2
    exit 1
fi
if [ -e "$work/player" ] || [ -e "$work/home" ]; then
    echo "the headless run wrote into the player's data folder:" >&2
    find "$work/player" "$work/home" >&2 2>/dev/null || true
    exit 1
fi

if [ "$update" = "--update" ]; then
    cp "$work/replay" "$golden"
    echo "wrote $(wc -l <"$golden") state lines to $golden"
    exit 0
fi

if cmp -s "$golden" "$work/replay"; then
    exit 0
fi
# One field per line, each marked with its state line, so that the diff shows which values
# changed rather than two long lines.
fields() {
    awk '{ n = split($0, part, /,"/)
           for (i = 1; i <= n; i++) printf "state %d: %s%s\n", NR, (i > 1 ? "\"" : ""), part[i] }' "$1"
}
fields "$golden" >"$work/golden.fields"
fields "$work/replay" >"$work/replay.fields"
echo "The replay of $script no longer prints the golden transcript $golden:" >&2
diff -u --label golden --label replay "$work/golden.fields" "$work/replay.fields" >&2 || true
echo "If the game's behaviour changed on purpose, write the transcript anew with" >&2
echo "scripts/update-golden and commit it with the change." >&2
exit 1
