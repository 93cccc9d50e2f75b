#!/bin/sh
# Runs two builds of brennola_bench by turns, OLD NEW OLD NEW …, ROUNDS times
# each (7 if not given), on the benchmarks FILTER matches, and prints per
# benchmark the median CPU time of each build and NEW / OLD. Taking turns
# spreads the noise of a shared machine over both sides alike.
#
#   bench/compare.sh OLD_BENCH NEW_BENCH FILTER [ROUNDS]
set -eu
if [ $# -lt 3 ]; then
    echo "usage: $0 OLD_BENCH NEW_BENCH FILTER [ROUNDS]" >&2
    exit 2
fi
old=$1
new=$2
filter=$3
rounds=${4:-7}
here="$(cd "$(dirname "$0")" && pwd)"
times="$(mktemp)"
trap 'rm -f "$times"' EXIT

round=1
while [ "$round" -le "$rounds" ]; do
    "$old" --benchmark_filter="$filter" --benchmark_format=csv 2>/dev/null | sed 's/^/old,/' >>"$times"
    "$new" --benchmark_filter="$filter" --benchmark_format=csv 2>/dev/null | sed 's/^/new,/' >>"$times"
    round=$((round + 1))
done
echo "$rounds rounds, $(nproc) cores"
awk -v first=old -v second=new -f "$here/medians.awk" "$times"
