#!/bin/sh
# Runs the operator benchmarks of one brennola_bench ROUNDS times (7 if not
# given); each run measures the software type and the x87 unit one after
# the other. Prints per operator the median CPU time of each and
# software / x87.
#
#   bench/x87_ratios.sh BENCH [ROUNDS]
set -eu
[ $# -ge 1 ] || { echo "usage: $0 BENCH [ROUNDS]" >&2; exit 2; }
echo "${2:-7} rounds, $(nproc) cores"
for _ in $(seq "${2:-7}"); do
    "$1" --benchmark_filter='/(software|x87)$' --benchmark_format=csv 2>/dev/null | sed 's/^/run,/'
done | awk -v first=x87 -v second=software -v sides_from_names=1 -f "$(dirname "$0")/medians.awk"
