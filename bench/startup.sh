#!/bin/sh
# Start-up time of the designer, up to its first painted main window and exit, against a minimal
# Qt Widgets program that shows one window. Runs the two alternately and prints the medians and
# their ratio.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -eu
build=${1:-build}
runs=${2:-15}
program="$build/quellmark"
yardstick="$build/bench_minimal_window"
for f in "$program" "$yardstick"; do
    [ -x "$f" ] || { echo "startup.sh: $f is missing; build first (make build)" >&2; exit 1; }
done
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    export QT_QPA_PLATFORM=offscreen
fi
# A settings file of its own, so the run neither reads nor changes the user's.
settings_dir=$(mktemp -d)
trap 'rm -rf "$settings_dir"' EXIT
export QUELLMARK_SETTINGS="$settings_dir/settings.ini"

# Milliseconds with one decimal.
elapsed_ms() {
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    t=$(( (end - start) / 100000 ))
    echo "$((t / 10)).$((t % 10))"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One untimed run of each warms the file cache.
elapsed_ms "$program" --quit-when-shown >/dev/null
elapsed_ms "$yardstick" >/dev/null
: >"$settings_dir/quellmark.times"
: >"$settings_dir/minimal.times"
i=0
while [ "$i" -lt "$runs" ]; do
    elapsed_ms "$program" --quit-when-shown >>"$settings_dir/quellmark.times"
    elapsed_ms "$yardstick" >>"$settings_dir/minimal.times"
    i=$((i + 1))
done
q=$(median <"$settings_dir/quellmark.times")
m=$(median <"$settings_dir/minimal.times")
echo "start-up to first painted window, median of $runs runs (platform ${QT_QPA_PLATFORM:-default}):"
echo "  quellmark --quit-when-shown  ${q} ms"
echo "  minimal Qt Widgets window    ${m} ms"
awk -v q="$q" -v m="$m" 'BEGIN { printf "  ratio                        %.2f (target 1.40 or less)\n", q / m }'
