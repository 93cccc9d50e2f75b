# Reads lines "SIDE,<a CSV row of Google Benchmark>" and prints, for every
# benchmark, the median CPU time of the side `first` and of the side
# `second`, and second / first; with real_time=1 the median real time (the
# time a benchmark measured itself, where it did). With sides_from_names=1 the side is the last
# part of the benchmark's name instead (BM_Add/x87, BM_Add/software).
BEGIN { FS = "," }

# The name is quoted and may hold commas (BM_TextToExtended/1,459).
{
    side = $1
    row = substr($0, length(side) + 2)
    if (substr(row, 1, 1) != "\"") next  # the header
    close_quote = index(substr(row, 2), "\"")
    name = substr(row, 2, close_quote - 1)
    split(substr(row, close_quote + 3), field, ",")
    # iterations, real_time, cpu_time, time_unit
    time = field[real_time ? 2 : 3] * (field[4] == "us" ? 1e3 : field[4] == "ms" ? 1e6 : field[4] == "s" ? 1e9 : 1)
    if (sides_from_names) {
        slash = match(name, /\/[^\/]*$/)
        side = substr(name, slash + 1)
        name = substr(name, 1, slash - 1)
    }
    if (!(name in seen)) {
        seen[name] = 1
        order[++names] = name
    }
    n = ++count[side, name]
    times[side, name, n] = time
}

function median(side, name,    n, i, j, v, sorted) {
    n = count[side, name]
    if (n == 0) return -1
    for (i = 1; i <= n; i++) sorted[i] = times[side, name, i]
    for (i = 2; i <= n; i++) {
        v = sorted[i]
        for (j = i - 1; j >= 1 && sorted[j] > v; j--) sorted[j + 1] = sorted[j]
        sorted[j + 1] = v
    }
    return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
}

END {
    printf "%-36s %14s %14s %8s\n", real_time ? "median real time (ns)" : "median CPU time (ns)",
        first, second, second "/" first
    for (k = 1; k <= names; k++) {
        a = median(first, order[k])
        b = median(second, order[k])
        if (a < 0 || b < 0) continue
        printf "%-36s %14.2f %14.2f %8.2f\n", order[k], a, b, b / a
    }
}
