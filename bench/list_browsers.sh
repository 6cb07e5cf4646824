#!/usr/bin/env bash
# Times `quellmark --list-browsers` over XDG folders holding ENTRIES desktop entries, next to `ls`
# of the same folders, and prints both with their ratio. The target is under 50 ms for 500.
#
# Usage: bench/list_browsers.sh [QUELLMARK] [ENTRIES]
#   QUELLMARK  the program (default: build/quellmark)
#   ENTRIES    desktop entries in all (default 500), a tenth of them in the user's folder
# Environment: RUNS (default 20) repetitions, the best and the median of which are printed.
set -euo pipefail

program=${1:-build/quellmark}
entries=${2:-500}
runs=${RUNS:-20}
[ -x "$program" ] || { echo "list_browsers: $program is not a program; build it first" >&2; exit 2; }
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

root=$(mktemp -d "${TMPDIR:-/tmp}/qm-list-browsers.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home/applications" "$root/system/applications" "$root/config" "$root/bin"

python3 - "$root" "$entries" <<'PY'
import os, sys
root, count = sys.argv[1], int(sys.argv[2])
bin_dir = os.path.join(root, "bin")
# Entries as desktops ship them: translated names and comments, keywords, actions. One in
# twenty-five opens web pages; a few of those name a program that is not installed.
languages = ["ar", "bg", "ca", "cs", "da", "de", "el", "es", "et", "fi", "fr", "he", "hu", "it", "ja",
             "ko", "lt", "nl", "nb", "pl", "pt", "pt_BR", "ro", "ru", "sk", "sl", "sv", "tr", "uk", "zh_CN", "zh_TW"]
for i in range(count):
    where = "home" if i % 10 == 0 else "system"
    browser = i % 25 == 0
    program = "prog%04d" % i
    if not (browser and i % 75 == 0):
        path = os.path.join(bin_dir, program)
        with open(path, "w") as f:
            f.write("#!/bin/sh\n")
        os.chmod(path, 0o755)
    lines = ["[Desktop Entry]", "Version=1.0", "Type=Application", "Name=Application %d" % i]
    lines += ["Name[%s]=Application %d (%s)" % (l, i, l) for l in languages]
    lines += ["GenericName=Tool", "Comment=Does something useful"]
    lines += ["Comment[%s]=Does something useful (%s)" % (l, l) for l in languages]
    lines += ["Exec=%s %%U" % program, "Icon=app%d" % i, "Terminal=false", "Categories=Utility;",
              "Keywords=tool;thing;", "StartupNotify=true"]
    if browser:
        lines.append("MimeType=text/html;application/xhtml+xml;x-scheme-handler/http;x-scheme-handler/https;")
    else:
        lines.append("MimeType=text/plain;application/x-thing-%d;" % i)
    lines += ["Actions=new-window;", "", "[Desktop Action new-window]", "Name=New Window", "Exec=%s --new" % program]
    with open(os.path.join(root, where, "applications", "app%04d.desktop" % i), "w") as f:
        f.write("\n".join(lines) + "\n")
with open(os.path.join(root, "config", "mimeapps.list"), "w") as f:
    f.write("[Default Applications]\nx-scheme-handler/http=app0050.desktop;\n")
PY

export XDG_DATA_HOME="$root/home" XDG_DATA_DIRS="$root/system" XDG_CONFIG_HOME="$root/config"
export XDG_CONFIG_DIRS="$root/config" PATH="$root/bin:$PATH"
folders=("$root/home/applications" "$root/system/applications")

# Prints "best median" in milliseconds (with hundredths) of RUNS runs of the command.
timed() {
  local times=()
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" > /dev/null
    t1=$(date +%s%N)
    times+=($(( t1 - t0 )))
  done
  printf '%s\n' "${times[@]}" | sort -n |
    awk '{ t[NR] = $1 } END { printf "%.2f %.2f\n", t[1] / 1e6, t[int((NR + 1) / 2)] / 1e6 }'
}

listed=$("$program" --list-browsers | wc -l)
echo "list_browsers: $entries desktop entries in ${folders[*]}; $listed browsers listed"
read -r q_best q_median < <(timed "$program" --list-browsers)
read -r l_best l_median < <(timed ls -l "${folders[@]}")
awk -v qb="$q_best" -v qm="$q_median" -v lb="$l_best" -v lm="$l_median" -v n="$runs" 'BEGIN {
  printf "%-28s best %7.2f ms  median %7.2f ms\n", "quellmark --list-browsers", qb, qm
  printf "%-28s best %7.2f ms  median %7.2f ms\n", "ls -l (both folders)", lb, lm
  printf "ratio (best): %.1f; target: under 50 ms (%s); %d runs each\n", qb / lb, (qb < 50 ? "met" : "NOT MET"), n
}'
