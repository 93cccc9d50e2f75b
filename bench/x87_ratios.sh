#!/bin/sh
# Runs the operator benchmarks of one brennola_bench ROUNDS times (7 if not
# given); each run measures the software type and the x87 unit one after
# the other. Prints per operator the median CPU time of each and
# software / x87.
#
#   bench/x87_ratios.sh BENCH [ROUNDS]
set -eu
if [ $# -lt 1 ]; then
    echo "usage: $0 BENCH [ROUNDS]" >&2
    exit 2
fi
bench=$1
rounds=${2:-7}
here="$(cd "$(dirname "$0")" && pwd)"
times="$(mktemp)"
trap 'rm -f "$times"' EXIT

round=1
while [ "$round" -le "$rounds" ]; do
    "$bench" --benchmark_filter='/(software|x87)$' --benchmark_format=csv 2>/dev/null |
        sed 's/^/run,/' >>"$times"
    round=$((round + 1))
done
echo "$rounds rounds, $(nproc) cores"
awk -v first=x87 -v second=software -v sides_from_names=1 -f "$here/medians.awk" "$times"
