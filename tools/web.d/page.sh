#!/usr/bin/env bash
# Puts the page together in OUT: the page's own files, the compiled game (game.js, game.wasm,
# game.data with the assets) from the build folder, icons drawn from the game's own picture, and
# the service worker's list of files to keep for offline starts.
#   page.sh ROOT BUILD OUT
set -euo pipefail
root="$1" build="$2" out="$3"
page="$root/tools/web.d/page"
icon="$root/assets/pictures/icons/high-voltage.svg"

rm -rf "$out.new" && mkdir -p "$out.new"
cp "$page/index.html" "$page/page.js" "$page/manifest.webmanifest" "$out.new/"
cp "$build/page/game.js" "$build/page/game.wasm" "$build/page/game.data" "$out.new/"
cp "$icon" "$out.new/icon.svg"
# A square of the game's dark blue with the icon in its middle, safe for a phone's round mask.
cat >"$out.new/icon-square.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 100 100">
  <rect width="100" height="100" fill="#14213d"/>
  <image x="20" y="20" width="60" height="60" xlink:href="icon.svg"/>
</svg>
SVG
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$out.new/icon-square.svg" -o "$out.new/icon-$size.png"
done
rm -f "$out.new/icon-square.svg"
# The licences of the game and of what the page ships with it.
mkdir -p "$out.new/licenses"
cp "$root/LICENSE" "$out.new/licenses/LICENSE.txt"
cp "$root/assets/pictures/icons/LICENSE.md" "$out.new/licenses/icons.md"
cp /usr/share/doc/fonts-dejavu-core/copyright "$out.new/licenses/fonts-dejavu.txt"

files=$(cd "$out.new" && find . -maxdepth 1 -type f ! -name sw.js -printf '"%f"\n' | sort | paste -sd, -)
version=$(cd "$out.new" && find . -type f -print0 | sort -z | xargs -0 cat | sha256sum | cut -c1-12)
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|[\"./\", $files]|" "$page/sw.js" >"$out.new/sw.js"

rm -rf "$out" && mv "$out.new" "$out"
echo "web: the page is in ${out#"$root"/} (version $version)" >&2
