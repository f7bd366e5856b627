#!/usr/bin/env bash
# Draws the seven preset skins shipped in Skin\ beside Pelvane.exe (SkinMgr1.png to SkinMgr7.png)
# with ImageMagick. Like the built-in skin they are 800x600: a title band over a light body, each in
# its own colours. The outputs are committed, so packaging needs no ImageMagick; run this again
# after changing a drawing. PNG time stamps are left out so the same drawing gives the same bytes.
set -euo pipefail
cd "$(dirname "$0")/../packaging/Skin"
png() { convert "${@:1:$#-1}" -strip -define png:exclude-chunks=date,time "${@: -1}"; }

# skin N BODY BAND-TOP BAND-BOTTOM ACCENT: a gradient title band, a thin accent line under it, a
# soft second band at the foot and a few faint circles on the right of the band for texture.
skin() {
  local n=$1 body=$2 top=$3 bottom=$4 accent=$5
  png -size 800x600 xc:"$body" \
    \( -size 800x110 gradient:"$top-$bottom" \) -geometry +0+0 -composite \
    -fill "$accent" -draw "rectangle 0,110 800,113" \
    -fill none -stroke 'rgba(255,255,255,0.10)' -strokewidth 18 \
    -draw "circle 700,30 700,120" -draw "circle 770,90 770,150" \
    -stroke none -fill "$accent" -draw "rectangle 0,594 800,600" \
    "SkinMgr$n.png"
}
skin 1 '#f5f8fc' '#3a8ee6' '#1d62c4' '#cfe0f5'  # sky blue
skin 2 '#f3faf5' '#2fb36b' '#17844a' '#cdebd8'  # leaf green
skin 3 '#fdf6f2' '#f07b3f' '#c9531d' '#f6d9c8'  # sunset orange
skin 4 '#f7f4fc' '#8a63d2' '#5d3aa8' '#ddd2f2'  # violet
skin 5 '#fdf3f6' '#e0577f' '#b02f58' '#f5cfdb'  # rose
skin 6 '#f2f9fa' '#1ea7b3' '#10777f' '#c6e9ec'  # teal
skin 7 '#f2f3f5' '#4a5563' '#2a323c' '#d5d9df'  # graphite
