#!/usr/bin/env bash
# Runs every benchmark program of a build folder once at its smallest size, several at a
# time, so that a change that breaks a benchmark shows (CTest "benches"). No figure is
# checked: a program fails when it stops with an error, a crash or a time-out, or when a
# benchmark reports an error other than a figure past its limit ("... takes more than ...").
#
#   tools/bench_once.sh <build folder> [jobs]     (jobs: BENCH_JOBS, else half the processors, at least 4)
#
# Google Benchmark programs run the first case of each family (the smallest size where a
# family has sizes) with the shortest timing; bench_importruns, which has a main of its
# own, runs its smallest row count once. Each program runs in, and writes its output to,
# <build folder>/bench-once/ (BENCH_ONCE_LOGS names another folder): <program>.log.
set -uo pipefail
build="${1:?build folder}"
half=$(( $(nproc) / 2 ))
jobs="${2:-${BENCH_JOBS:-$(( half > 4 ? half : 4 ))}}"
limit="${BENCH_ONCE_TIMEOUT:-600}"
build=$(cd "$build" && pwd) || exit 2
logs="${BENCH_ONCE_LOGS:-$build/bench-once}"
mkdir -p "$logs" && cd "$logs" || exit 2
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# The smallest sizes the programs take: one turn, a few customers, wishes and messages.
export BENCH_TURNS=1 Q5TAV_BENCH_ITERATIONS=1 Q5TAV_BENCH_CUSTOMERS=100 Q5TAV_BENCH_WISHES=100 Q5TAV_BENCH_MESSAGES=20
# The data folders the programs make go to memory where there is some: their syncs to
# disk are what a loaded machine makes slow, and no figure is read here.
if [ -z "${BENCH_ONCE_TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    BENCH_ONCE_TMPDIR=$(mktemp -d /dev/shm/bench-once.XXXXXX)
    trap 'rm -rf "$BENCH_ONCE_TMPDIR"' EXIT
fi
[ -n "${BENCH_ONCE_TMPDIR:-}" ] && export TMPDIR="$BENCH_ONCE_TMPDIR" BENCH_DIR="$BENCH_ONCE_TMPDIR"

run_one() {
    local program="$1" log="$logs/${1##*/}.log" filter
    case "$program" in
    */bench_bench_importruns)
        timeout "$limit" "$program" 50 >"$log" 2>&1 || return 1
        ;;
    *)
        # The first listed case of each family: "BM_X/1000" before "BM_X/300000".
        filter=$("$program" --benchmark_list_tests 2>/dev/null | awk -F/ '
            /^BM_/ && !seen[$1]++ { gsub(/[][().*+?^$|{}\\]/, "\\\\&"); names = names (names ? "|" : "") $0 }
            END { print names }')
        if [ -z "$filter" ]; then
            echo "no benchmark listed" >"$log"
            return 1
        fi
        timeout "$limit" "$program" "--benchmark_filter=^($filter)\$" --benchmark_min_time=0.001 >"$log" 2>&1 || return 1
        ;;
    esac
    # A figure past its limit is the machine's load here; any other error is a fault.
    ! grep "ERROR OCCURRED" "$log" |
        grep -Eqv "(takes?|took) (more than|[0-9])|or more|more than [0-9.,]+ times|at most|(faster|slower) than"
}
export -f run_one
export logs limit

programs=$(find "$build" -maxdepth 1 -name 'bench_bench_*' -type f -executable | sort)
if [ -z "$programs" ]; then
    echo "no benchmark programs in $build" >&2
    exit 1
fi
failed=0
# shellcheck disable=SC2086
results=$(printf '%s\n' $programs | xargs -P "$jobs" -I{} bash -c 'start=$SECONDS; if run_one "$1"; then echo "ok   $((SECONDS - start))s $1"; else echo "FAIL $((SECONDS - start))s $1"; fi' _ {})
echo "$results" | sort -k3
while read -r state _ program; do
    if [ "$state" = FAIL ]; then
        failed=1
        echo "---- $program (last lines of ${logs}/${program##*/}.log)"
        tail -n 15 "$logs/${program##*/}.log"
    fi
done <<<"$results"
exit $failed
