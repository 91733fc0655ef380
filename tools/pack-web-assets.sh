#!/bin/sh
# pack-web-assets.sh ASSETS RECIPES OUT: the assets as the page downloads them: pictures as they are, the
# sounds' recipes (the page makes the sounds itself) with each sound's length in samples as NAME.length,
# the font cut down to the characters the game writes.
set -e
in="$1" recipes="$2" out="$3"
rm -rf "$out"
mkdir -p "$out/sfx"
cp -r "$in/gfx" "$out/gfx"
cp "$recipes"/*.sfx "$out/sfx/"
for wav in "$in"/sfx/*.wav; do
  # zubo_sfx writes a 44-byte header, then mono 16-bit samples
  echo $(( ($(wc -c < "$wav") - 44) / 2 )) > "$out/sfx/$(basename "$wav" .wav).length"
done
pyftsubset "$in/fnt_gameFont.ttf" --unicodes=U+0020-007E --output-file="$out/fnt_gameFont.ttf"
touch "$out/stamp"
