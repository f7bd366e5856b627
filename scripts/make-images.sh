#!/usr/bin/env bash
# Draws the program's built-in images with ImageMagick. The outputs are committed, so a build needs
# no ImageMagick; run this again after changing a drawing. PNG time stamps are left out so the
# same drawing gives the same bytes.
set -euo pipefail
cd "$(dirname "$0")/../app/resources"
png() { convert "${@:1:$#-1}" -strip -define png:exclude-chunks=date,time "${@: -1}"; }

# Program icon: a blue shield with a white check mark, at every size the system picks from for the
# tray, title bars and Explorer at 100 % to 200 % display scale.
icon_images=()
for size in 16 20 24 32 40 48 256; do
  s=$size
  png -size ${s}x${s} xc:none \
    -fill '#1f6fd1' -stroke '#0f4a94' -strokewidth $((s/24+1)) \
    -draw "path 'M $((s/2)),$((s/16)) L $((s*15/16)),$((s/5)) L $((s*13/16)),$((s*3/4)) L $((s/2)),$((s*15/16)) L $((s*3/16)),$((s*3/4)) L $((s/16)),$((s/5)) Z'" \
    -fill none -stroke white -strokewidth $((s/10+1)) \
    -draw "polyline $((s*3/10)),$((s/2)) $((s*9/20)),$((s*13/20)) $((s*7/10)),$((s*7/20))" \
    "/tmp/pelvane-icon-$s.png"
  icon_images+=("/tmp/pelvane-icon-$s.png")
done
convert "${icon_images[@]}" pelvane.ico

# Built-in skin: a calm blue title band over a light body, drawn behind every window.
png -size 800x600 xc:'#f4f7fb' \
  \( -size 800x110 gradient:'#2b7de0-#1a5fb8' \) -geometry +0+0 -composite \
  -fill '#e8eef6' -draw "rectangle 0,110 800,112" \
  -fill '#dfe7f1' -draw "rectangle 0,596 800,600" \
  default_skin.png
