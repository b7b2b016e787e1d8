#!/bin/sh
# Plays a survival defence script with the game program and checks how long it held: the
# defeat must come between MIN and MAX seconds of game time.
#
#   hold.sh DUNEWATCH MAP SCRIPT MIN MAX
#
# The script uses player actions only; its last command is a `state` line printed well after
# the defeat, whose survivalTime is the time the defence held (the clock stops at the defeat).
set -eu

if [ $# -ne 5 ]; then
    echo "usage: $0 DUNEWATCH MAP SCRIPT MIN MAX" >&2
    exit 2
fi
bin=$1
map=$2
script=$3
min=$4
max=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

status=0
XDG_DATA_HOME="$work/player" HOME="$work/home" \
    "$bin" --map "$map" --mode survival --seed 7 --headless --script "$script" \
    >"$work/states" 2>"$work/log" || status=$?
if [ "$status" -ne 0 ]; then
    echo "the run failed with status $status:" >&2
    cat "$work/log" >&2
    exit 1
fi
last=$(tail -n 1 "$work/states")
failed=$(printf '%s\n' "$last" | sed -n 's/.*"failed":\([a-z]*\).*/\1/p')
held=$(printf '%s\n' "$last" | sed -n 's/.*"survivalTime":\([0-9.]*\).*/\1/p')
if [ -z "$held" ]; then
    echo "the last state line has no survivalTime: $last" >&2
    exit 1
fi
if [ "$failed" != "true" ]; then
    echo "$map: the defence still holds after $held s; the horde must break it" >&2
    exit 1
fi
if awk -v t="$held" -v lo="$min" -v hi="$max" 'BEGIN { exit !(t >= lo && t <= hi) }'; then
    echo "$map: the defence held $held s"
    exit 0
fi
echo "$map: the defence held $held s, outside $min to $max s" >&2
exit 1
