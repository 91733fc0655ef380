#!/bin/sh
# pack-web-assets.sh ASSETS OUT: the assets as the page downloads them: pictures as they are, sounds as Ogg
# Vorbis, the font cut down to the characters the game writes.
set -e
in="$1" out="$2"
rm -rf "$out"
mkdir -p "$out/sfx"
cp -r "$in/gfx" "$out/gfx"
for wav in "$in"/sfx/*.wav; do
  sox "$wav" "$out/sfx/$(basename "$wav" .wav).ogg"
done
pyftsubset "$in/fnt_gameFont.ttf" --unicodes=U+0020-007E --output-file="$out/fnt_gameFont.ttf"
touch "$out/stamp"
