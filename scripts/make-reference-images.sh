#!/usr/bin/env bash
# Regenerates the reference images of the platform's drawing scenes: builds
# the scenes for 32-bit Windows, runs them under Wine, and writes one PNG per
# scene to tests/platform/scenes/expected/. Needs the tools that
# scripts/install-reference-tools.sh installs; the tests do not.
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

sources=("$scenes/scene_runner_win.cpp" "$scenes/scene_surface.cpp" "$scenes/stored_png.cpp"
         "$scenes/scene_table.cpp" "$scenes"/*_scenes.cpp)
i686-w64-mingw32-g++ -std=c++20 -O1 -Wall -Wextra -Werror -static \
  -o "$build/scene_runner.exe" "${sources[@]}" -lgdi32 -luser32

# A Wine prefix of our own inside the build folder, so that the user's is
# left alone; Wine makes it on the first run. No display is needed: the
# scenes draw on memory device contexts only.
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
out="$build/images"
rm -rf "$out"
mkdir -p "$out"
(cd "$out" && wine "$build/scene_runner.exe" .)

mkdir -p "$scenes/expected"
rm -f "$scenes/expected"/*.png
cp "$out"/*.png "$scenes/expected/"
echo "make-reference-images.sh: $(ls "$scenes/expected" | wc -l) images in tests/platform/scenes/expected"
