#!/usr/bin/env bash
# Times `quellmark --find` against find and grep on one generated tree, side by side in one run,
# and prints each ratio (quellmark time / tool time; below 1 means quellmark is faster).
#
# Usage: bench/search_vs_find.sh [QUELLMARK] [CONTENT_MB] [FILES]
#   QUELLMARK   the program (default: build/quellmark)
#   CONTENT_MB  total file content in MiB (default 1024)
#   FILES       number of files (default 100000)
# Environment: RUNS (default 3) repetitions, the best of which is kept; KEEP_TREE=1 keeps it.
set -euo pipefail

program=${1:-build/quellmark}
content_mb=${2:-1024}
files=${3:-100000}
runs=${RUNS:-3}
[ -x "$program" ] || { echo "search_vs_find: $program is not a program; build it first" >&2; exit 2; }
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

tree=$(mktemp -d "${TMPDIR:-/tmp}/qm-search-bench.XXXXXX")
cleanup() { [ "${KEEP_TREE:-0}" = 1 ] || rm -rf "$tree"; }
trap cleanup EXIT

echo "search_vs_find: building $files files, ${content_mb} MiB, in $tree"
python3 - "$tree" "$content_mb" "$files" <<'PY'
import os, random, sys
root, content_mb, files = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(4)
# Text-like content without the needle; a few files carry it, in either letter case.
alphabet = b"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 \n.,;:-_"
pool = bytes(rng.choice(alphabet) for _ in range(1 << 20)) * 4
total = content_mb << 20
# Sizes: most files small, one in 500 large, summing to about `total`.
weights = [50 if i % 500 == 0 else 1 for i in range(files)]
unit = total / sum(weights)
per_folder = 100
for i in range(files):
    folder = os.path.join(root, "d%03d" % (i // (per_folder * 10) % 1000), "s%02d" % (i // per_folder % 10))
    if i % per_folder == 0:
        os.makedirs(folder, exist_ok=True)
    name = ("f%06d.dat" if i % 3 else "f%06d.TXT") % i
    if i % 7 == 0:
        name = "F%06d.DAT" % i
    size = max(1, int(unit * weights[i]))
    start = (i * 7919) % (len(pool) - size - 1) if size < len(pool) - 1 else 0
    data = bytearray(pool[start:start + size]) if size < len(pool) - 1 else bytearray((pool * (size // len(pool) + 1))[:size])
    if i % 997 == 0:
        at = rng.randrange(0, max(1, size - 16))
        needle = b"NeedleQM" if i % 2 else b"NEEDLEQM"
        data[at:at + len(needle)] = needle
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
PY
du -sh "$tree" | sed 's/^/search_vs_find: tree size /'

# Warm the page cache.
find "$tree" -type f -print0 | xargs -0 cat > /dev/null

best_of() {
  local best=""
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" > /dev/null || true
    t1=$(date +%s%N)
    local ms=$(( (t1 - t0) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

same_hits() {
  local a b
  a=$("$program" --find "$1" "${@:3}" "$tree" | sort | md5sum)
  b=$(eval "$2" | sort | md5sum)
  [ "$a" = "$b" ] && echo "same hits" || echo "DIFFERENT HITS"
}

report() {
  local what=$1 ours=$2 theirs=$3 tool=$4
  awk -v w="$what" -v o="$ours" -v t="$theirs" -v tool="$tool" \
    'BEGIN { printf "%-38s quellmark %6d ms  %-10s %6d ms  ratio %.2f\n", w, o, tool, t, (t > 0 ? o / t : 0) }'
}

echo "search_vs_find: best of $runs runs each"
q=$(best_of "$program" --find '*.dat' "$tree"); f=$(best_of find "$tree" -iname '*.dat')
report "names '*.dat'" "$q" "$f" "find"
echo "  $(same_hits '*.dat' "find '$tree' -iname '*.dat'")"

q=$(best_of "$program" --find '*' --text NeedleQM --case "$tree"); g=$(best_of grep -rlF NeedleQM "$tree")
report "contents NeedleQM (case-sensitive)" "$q" "$g" "grep -rlF"
echo "  $(same_hits '*' "grep -rlF NeedleQM '$tree'" --text NeedleQM --case)"

q=$(best_of "$program" --find '*' --text NeedleQM "$tree"); g=$(best_of grep -rliF NeedleQM "$tree")
report "contents NeedleQM (case folded)" "$q" "$g" "grep -rliF"
echo "  $(same_hits '*' "grep -rliF NeedleQM '$tree'" --text NeedleQM)"

if command -v strace > /dev/null; then
  calls=$(strace -f -c -e trace=open,openat,stat,lstat,newfstatat,statx,fstat "$program" --find '*.dat' "$tree" 2>&1 >/dev/null |
    awk '$NF ~ /^(open|openat|stat|lstat|newfstatat|statx|fstat)$/ { n += $4 } END { print n + 0 }')
  folders=$(find "$tree" -type d | wc -l)
  echo "name search: $calls open/stat calls for $files files in $folders folders (strace -c)"
fi
