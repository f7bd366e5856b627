#!/usr/bin/env bash
# Draws the pictures of the drawn window frame into toolkit/images with ImageMagick. The outputs
# are committed, so a build needs no ImageMagick; run this again after changing a drawing. Shapes
# are drawn at four times the size and scaled down for smooth edges. PNG time stamps are left out
# so the same drawing gives the same bytes.
set -euo pipefail
mkdir -p "$(dirname "$0")/../toolkit/images"
cd "$(dirname "$0")/../toolkit/images"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

save() { convert "$1" -strip -define png:exclude-chunks=date,time "PNG32:$2"; }

# The title-bar buttons, one sprite of 642x20. Every button has three cells side by side, normal,
# under the mouse and pressed, one clear column apart. A cell starts at row 2; rows 0, 1 and 19
# stay clear, so a cell read from row 2 down to the sprite's foot has nothing but the button.
# title_buttons_2x.png is the same sprite at twice the size, for displays at 150 % and more.
cell_top=2
cell_height=17
h4=$((cell_height * 4))
cy=$((h4 / 2))

# The glyphs are white with a thin dark rim, so they read on the blue title band and on a light
# body alike; they are drawn centred on (0,0) and moved to the middle of the cell.
close_glyph=(-fill none -stroke white -strokewidth 6 -draw "line -15,-15 15,15" -draw "line 15,-15 -15,15")
maximize_glyph=(-fill none -stroke white -strokewidth 5 -draw "rectangle -18,-15 18,15"
  -stroke none -fill white -draw "rectangle -20,-17 20,-9")
restore_glyph=(-fill none -stroke white -strokewidth 5 -draw "polyline -8,-13 -8,-20 20,-20 20,2 12,2"
  -draw "rectangle -20,-8 10,16" -stroke none -fill white -draw "rectangle -22,-10 12,-4")
minimize_glyph=(-fill none -stroke white -strokewidth 6 -draw "line -16,12 16,12")
menu_glyph=(-fill none -stroke white -strokewidth 5
  -draw "line -17,-12 17,-12" -draw "line -17,0 17,0" -draw "line -17,12 17,12")
skin_glyph=(-stroke none -fill white -draw "path 'M -6,-16 L -19,-11 L -25,0 L -18,3 L -15,-2 L -15,16
  L 15,16 L 15,-2 L 18,3 L 25,0 L 19,-11 L 6,-16 C 4,-12 -4,-12 -6,-16 Z'")
spare_glyph=(-fill none -stroke white -strokewidth 6 -draw "line -13,0 13,0" -draw "line 0,-13 0,13")

# button NAME WIDTH HOVER PRESSED GLYPH...: the three cells of one button in $work/NAME-0.png
# (normal), NAME-1.png (under the mouse) and NAME-2.png (pressed), at $factor times the size.
button() {
  local name=$1 w=$2 w4=$(($2 * 4)) hover=$3 pressed=$4 fill i
  shift 4
  convert -size ${w4}x${h4} xc:none -affine "1,0,0,1,$((w4 / 2)),$cy" "$@" +affine \
    \( +clone -alpha extract -morphology Dilate Disk:4 -blur 0x2 -evaluate multiply 0.5 \
    -background 'rgb(10,28,54)' -alpha shape -roll +0+2 \) +swap -composite "$work/$name-glyph.png"
  for i in 0 1 2; do
    fill=none
    [ $i = 1 ] && fill=$hover
    [ $i = 2 ] && fill=$pressed
    convert -size ${w4}x${h4} xc:none -fill "$fill" -draw "roundrectangle 0,0 $((w4 - 1)),$((h4 - 1)) 12,12" \
      "$work/$name-glyph.png" -composite -filter Lanczos -resize "$((w * factor))x$((cell_height * factor))!" \
      "$work/$name-$i.png"
  done
}
# Close turns red under the mouse, as it does on every window; the others take a light veil under
# the mouse and a dark one when pressed.
veil='rgba(255,255,255,0.25)'
shade='rgba(0,0,0,0.18)'

# The cells' left edges at 1x; the frame's code takes the same numbers.
place() {
  local name=$1 x i=0
  shift
  for x in "$@"; do
    sprite+=("$work/$name-$i.png" -geometry "+$((x * factor))+$((cell_top * factor))" -composite)
    i=$((i + 1))
  done
}

# sprite_at FACTOR FILE
sprite_at() {
  factor=$1
  button close 39 'rgba(224,67,67,0.95)' 'rgba(184,44,44,0.95)' "${close_glyph[@]}"
  button maximize 28 "$veil" "$shade" "${maximize_glyph[@]}"
  button restore 28 "$veil" "$shade" "${restore_glyph[@]}"
  button minimize 28 "$veil" "$shade" "${minimize_glyph[@]}"
  button menu 28 "$veil" "$shade" "${menu_glyph[@]}"
  button skin 28 "$veil" "$shade" "${skin_glyph[@]}"
  button spare 28 "$veil" "$shade" "${spare_glyph[@]}"
  sprite=(-size $((642 * factor))x$((20 * factor)) xc:none)
  place close 0 40 80
  place maximize 120 149 178
  place restore 207 236 265
  place minimize 294 323 352
  place menu 381 410 439
  place skin 468 497 526
  place spare 555 584 613
  convert "${sprite[@]}" "$work/$2"
  save "$work/$2" "$2"
}
sprite_at 1 title_buttons.png
sprite_at 2 title_buttons_2x.png
