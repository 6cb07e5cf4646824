#!/usr/bin/env bash
# Writes data/Samples.html and its pictures (data/Samples/*.png): every template as the
# designer renders it, on load and under the pointer, with the HTML fragment it produces.
# Usage: tools/make_samples.sh [QUELLMARK [DATA_FOLDER]]
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
quellmark="${1:-$here/build/quellmark}"
data="${2:-$here/data}"
export QT_QPA_PLATFORM=offscreen
# Rendering must not touch the user's settings.
export QUELLMARK_SETTINGS="$(mktemp -d)/settings.ini"

# Menu order: caption, file, picture name.
templates=(
  "Image Buttons|Toolbar Five.qmf|image-buttons"
  "Navigation Bar|Toolbar Seven.qmf|navigation-bar"
  "Colorful Toolbar|Toolbar One.qmf|colorful-toolbar"
  "Transparent Buttons|Toolbar Two.qmf|transparent-buttons"
  "Vertical Toolbar|Toolbar Four.qmf|vertical-toolbar"
  "Rounded Buttons|Toolbar Eight.qmf|rounded-buttons"
  "Staggered Buttons|Toolbar Three.qmf|staggered-buttons"
  "Staggered Image Buttons|Toolbar Six.qmf|staggered-image-buttons"
)

escape() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g'; }

mkdir -p "$data/Samples"
page="$data/Samples.html.new"
cat > "$page" <<'HEAD'
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Quellmark Samples</title>
<style>
body { font-family: Arial, Helvetica, sans-serif; font-size: 10pt; margin: 16px 24px; color: #202020; background: #fafbfc; }
h1 { color: #1a3c6e; }
h2 { color: #1a3c6e; border-bottom: 1px solid #9fb3d1; margin-top: 32px; }
.pictures { display: flex; flex-wrap: wrap; gap: 24px; align-items: flex-start; }
figure { margin: 0; }
figcaption { font-size: 9pt; color: #555; margin-top: 4px; }
pre { background: #f0f2f5; border: 1px solid #d0d6de; padding: 8px; overflow-x: auto; font-size: 8pt; }
ul.contents { columns: 2; }
</style>
</head>
<body>
<h1>Quellmark Samples</h1>
<p>These are the eight templates of the <b>Templates</b> menu. Each picture shows the menu as
the designer draws it, on the left as the page loads and on the right with every button in its
&quot;On MouseOver&quot; look. Below each is the HTML the designer writes for it. Choose a
template in the designer to make it your own: it opens without a name, so saving asks where
to keep your copy.</p>
<ul class="contents">
HEAD
for t in "${templates[@]}"; do
  IFS='|' read -r caption file name <<<"$t"
  echo "<li><a href=\"#$name\">$caption</a></li>" >> "$page"
done
echo "</ul>" >> "$page"

for t in "${templates[@]}"; do
  IFS='|' read -r caption file name <<<"$t"
  project="$data/$file"
  "$quellmark" --render "$data/Samples/$name.png" --state 1 "$project"
  "$quellmark" --render "$data/Samples/$name-over.png" --state 2 "$project"
  {
    echo "<h2 id=\"$name\">$caption</h2>"
    echo "<p>Template file: <code>$file</code></p>"
    echo "<div class=\"pictures\">"
    echo "<figure><img src=\"Samples/$name.png\" alt=\"$caption\"><figcaption>On Load</figcaption></figure>"
    echo "<figure><img src=\"Samples/$name-over.png\" alt=\"$caption, mouse over\"><figcaption>On MouseOver</figcaption></figure>"
    echo "</div>"
    echo "<pre>"
    "$quellmark" --html "$project" | escape
    echo "</pre>"
  } >> "$page"
done
echo "</body>" >> "$page"
echo "</html>" >> "$page"
mv "$page" "$data/Samples.html"
echo "wrote $data/Samples.html"
