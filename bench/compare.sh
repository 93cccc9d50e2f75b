#!/bin/sh
# Runs two builds of brennola_bench by turns, OLD NEW OLD NEW …, ROUNDS times
# each (7 if not given), on the benchmarks FILTER matches, and prints per
# benchmark the median CPU time of each build and NEW / OLD. Taking turns
# spreads the noise of a shared machine over both sides alike. With
# REAL_TIME=1 it compares the real time instead, which benchmarks that time
# themselves report (brennola_long_field_bench).
#
#   bench/compare.sh OLD_BENCH NEW_BENCH FILTER [ROUNDS]
set -eu
[ $# -ge 3 ] || { echo "usage: $0 OLD_BENCH NEW_BENCH FILTER [ROUNDS]" >&2; exit 2; }
echo "${4:-7} rounds, $(nproc) cores"
for _ in $(seq "${4:-7}"); do
    "$1" --benchmark_filter="$3" --benchmark_format=csv 2>/dev/null | sed 's/^/old,/'
    "$2" --benchmark_filter="$3" --benchmark_format=csv 2>/dev/null | sed 's/^/new,/'
done | awk -v first=old -v second=new -v real_time="${REAL_TIME:-0}" -f "$(dirname "$0")/medians.awk"
