#!/usr/bin/env bash
# Writes data/Samples.html: every template as a live menu, drawn by tazubutton.js beside the page
# (hover and press the buttons to see their other looks), with the HTML fragment it comes from.
# Usage: tools/make_samples.sh [QUELLMARK [DATA_FOLDER]]
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
quellmark="${1:-$here/build/quellmark}"
data="${2:-$here/data}"
export QT_QPA_PLATFORM=offscreen
# Publishing must not touch the user's settings.
settings="$(mktemp -d)"
trap 'rm -rf "$settings"' EXIT
export QUELLMARK_SETTINGS="$settings/settings.ini"

# Caption, file, anchor, what it suits.
templates=(
  "Flat Bar|Toolbar One.qmf|flat-bar|A calm bar of flat buttons for the top of any page."
  "Bar over a Photo|Toolbar Two.qmf|photo-bar|Links without backgrounds of their own over a photograph."
  "Pills|Toolbar Three.qmf|pills|Rounded buttons from pictures, darker under the pointer."
  "Sidebar|Toolbar Four.qmf|sidebar|A column of links for the side of a page."
  "Icon Bar|Toolbar Five.qmf|icon-bar|A small picture before every link."
  "Dark Header|Toolbar Six.qmf|dark-header|A tall black header with a yellow accent."
  "Underlined Tabs|Toolbar Seven.qmf|underlined-tabs|Plain links; the one under the pointer is underlined."
  "Soft Gradient|Toolbar Eight.qmf|soft-gradient|Blue buttons with a gentle gradient and a fine edge."
)

escape() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g'; }

page="$data/Samples.html.new"
cat > "$page" <<'HEAD'
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Quellmark Samples</title>
<style>
body { font-family: Arial, Helvetica, sans-serif; font-size: 16px; line-height: 1.5; margin: 0; color: #1f2937; background: #f8fafc; }
main { max-width: 960px; margin: 0 auto; padding: 24px 20px 48px; }
h1 { font-size: 28px; margin: 8px 0 4px; }
h2 { font-size: 20px; margin: 0 0 4px; }
section { background: #fff; border: 1px solid #e2e8f0; border-radius: 8px; padding: 16px 20px; margin: 20px 0; }
.menu { margin: 12px 0; padding: 16px; background: #e2e8f0; border-radius: 6px; overflow: hidden; }
.note { color: #475569; margin: 0; }
details { margin-top: 8px; }
summary { cursor: pointer; color: #1d4ed8; }
pre { background: #f1f5f9; border: 1px solid #cbd5e1; padding: 8px; overflow-x: auto; font-size: 12px; line-height: 1.4; }
nav.contents ul { display: flex; flex-wrap: wrap; gap: 4px 20px; padding: 0; list-style: none; }
a { color: #1d4ed8; }
</style>
</head>
<body>
<main>
<h1>Quellmark Samples</h1>
<p>These are the eight designs of the <b>Templates</b> menu, each drawn live by
<code>tazubutton.js</code> from the HTML that the designer writes for it. Move the pointer over
a menu, press a button or move through it with the Tab key to see every look. Choose a template
in the designer to make it your own: it opens without a name, so saving asks where to keep your
copy. The links lead to example pages that are not part of this folder.</p>
<nav class="contents" aria-label="Samples">
<ul>
HEAD
for t in "${templates[@]}"; do
  IFS='|' read -r caption file anchor about <<<"$t"
  echo "<li><a href=\"#$anchor\">$caption</a></li>" >> "$page"
done
echo "</ul>" >> "$page"
echo "</nav>" >> "$page"

for t in "${templates[@]}"; do
  IFS='|' read -r caption file anchor about <<<"$t"
  fragment="$("$quellmark" --html "$data/$file" | tr -d '\r')"
  {
    echo "<section id=\"$anchor\">"
    echo "<h2>$caption</h2>"
    echo "<p class=\"note\">$about Template file: <code>$file</code></p>"
    echo "<div class=\"menu\">"
    # One script for the whole page, at its end.
    grep -v -i '^<SCRIPT SRC=' <<<"$fragment"
    echo "</div>"
    echo "<details><summary>The HTML of this menu</summary>"
    echo "<pre>"
    escape <<<"$fragment"
    echo "</pre>"
    echo "</details>"
    echo "</section>"
  } >> "$page"
done
cat >> "$page" <<'TAIL'
</main>
<script src="tazubutton.js"></script>
</body>
</html>
TAIL
mv "$page" "$data/Samples.html"
# The pictures of the old page of screenshots.
rm -rf "$data/Samples"
echo "wrote $data/Samples.html"
