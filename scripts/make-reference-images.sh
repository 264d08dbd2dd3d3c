#!/usr/bin/env bash
# Regenerates the reference data of the platform's drawing scenes: builds
# the scenes for 32-bit Windows, runs them under Wine, and writes one PNG per
# scene, the bytes of each recorded metafile scene (.emf) and the text
# measurements (text_metrics.txt) to
# tests/platform/scenes/expected/. Needs the tools that
# scripts/install-reference-tools.sh installs, and the fonts that
# scripts/install-deps.sh installs; the tests need neither.
#
#   bash scripts/make-reference-images.sh [build folder]   (default build/scenes-mingw)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
scenes="$root/tests/platform/scenes"
build="${1:-$root/build/scenes-mingw}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"

for tool in i686-w64-mingw32-g++ wine; do
  if ! command -v "$tool" >/dev/null; then
    echo "make-reference-images.sh: $tool not found; run scripts/install-reference-tools.sh" >&2
    exit 1
  fi
done

# The text faces our platform draws with; the reference must draw with the
# same files.
font_files=(/usr/share/fonts/truetype/liberation2/Liberation{Sans,Serif,Mono}-{Regular,Bold,Italic,BoldItalic}.ttf
            /usr/share/fonts/truetype/dejavu/DejaVuSans{,-Bold,-Oblique,-BoldOblique}.ttf)
for file in "${font_files[@]}"; do
  if [ ! -f "$file" ]; then
    echo "make-reference-images.sh: $file not found; run scripts/install-deps.sh" >&2
    exit 1
  fi
done

sources=("$scenes/scene_runner_win.cpp" "$scenes/scene_surface.cpp" "$scenes/stored_png.cpp"
         "$scenes/scene_table.cpp" "$scenes"/*_scenes.cpp "$scenes/text_scene_drawing.cpp"
         "$scenes/text_facts.cpp" "$scenes/metafile_scene_playing.cpp")
# UNICODE: TEXT("...") makes the wide strings the text scenes pass to the
# ...W functions, as it does on our platform.
i686-w64-mingw32-g++ -std=c++20 -O1 -Wall -Wextra -Werror -static -DUNICODE -D_UNICODE \
  -o "$build/scene_runner.exe" "${sources[@]}" -lgdi32 -luser32 -lmsimg32

# A Wine prefix of our own inside the build folder, so that the user's is
# left alone; Wine makes it on the first run. No display is needed: the
# scenes draw on memory device contexts only.
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# The prefix's fonts: our platform's font files in its Fonts folder, and the
# faces the scenes ask for that are not among them replaced by their metric
# equivalents.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Arial" /t REG_SZ /d "Liberation Sans" /f >/dev/null
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Times New Roman" /t REG_SZ /d "Liberation Serif" /f \
  >/dev/null
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Courier New" /t REG_SZ /d "Liberation Mono" /f >/dev/null
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp "${font_files[@]}" "$fonts/"

out="$build/images"
rm -rf "$out"
mkdir -p "$out"
(cd "$out" && wine "$build/scene_runner.exe" .)

mkdir -p "$scenes/expected"
rm -f "$scenes/expected"/*.png "$scenes/expected"/*.emf "$scenes/expected/text_metrics.txt"
cp "$out"/*.png "$out"/*.emf "$out/text_metrics.txt" "$scenes/expected/"
echo "make-reference-images.sh: $(ls "$scenes/expected"/*.png | wc -l) images," \
  "$(ls "$scenes/expected"/*.emf | wc -l) metafiles and text_metrics.txt" \
  "in tests/platform/scenes/expected"
