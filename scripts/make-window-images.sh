#!/usr/bin/env bash
# Draws the pictures of the main window's image buttons into windows/images with ImageMagick.
# The outputs are committed and compiled in, so a build needs no ImageMagick; run this again after
# changing a drawing. Shapes are drawn at four times the size and scaled down for smooth edges;
# text is set at the final size so it stays sharp. PNG time stamps are left out so the same
# drawing gives the same bytes.
set -euo pipefail
cd "$(dirname "$0")/../windows/images"
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

save() { convert "$1" -strip -define png:exclude-chunks=date,time "PNG32:$2"; }

# shape WIDTH HEIGHT OUT DRAW-ARGS...: the drawing, in coordinates four times the final size.
shape() {
  local w=$1 h=$2 out=$3
  shift 3
  convert -size $((w * 4))x$((h * 4)) xc:none "$@" -filter Lanczos -resize "${w}x${h}!" "$out"
}

# stroke WIDTH X,Y X,Y ...: a white line through the points with round ends and joints. Sets the
# array `strokes`; ImageMagick 6 draws notches at the joints of its own polylines.
stroke() {
  local width=$1 r=$(($1 / 2)) previous="" point
  shift
  strokes=(-stroke white -strokewidth "$width")
  for point in "$@"; do
    [ -n "$previous" ] && strokes+=(-draw "line $previous $point")
    previous=$point
  done
  strokes+=(-stroke none -fill white)
  for point in "$@"; do strokes+=(-draw "circle $point ${point%,*},$((${point#*,} + r))"); done
  strokes+=(-fill none)
}

# label IN OUT POINTS COLOUR X-OFFSET TEXT: text centred, moved right by X-OFFSET.
label() {
  convert "$1" -font "$font" -pointsize "$3" -fill "$4" -gravity center -annotate "+$5+0" "$6" "$2"
}

# Switches, 76x20: a pill with its knob on the right when on, on the left when off.
switch() {
  local name=$1 fill=$2 knob_x=$3 text=$4 text_x=$5
  shape 76 20 "$work/$name.png" -fill "$fill" -draw "roundrectangle 0,0 303,79 40,40" \
    -fill white -draw "circle $knob_x,40 $((knob_x + 28)),40"
  label "$work/$name.png" "$work/$name-text.png" 11 white "$text_x" "$text"
  save "$work/$name-text.png" "$name.png"
}
switch switch_on '#22b35e' 263 "已开启" -9
switch switch_on_hover '#1a9c50' 263 "已开启" -9
switch switch_off '#b9c3cf' 40 "已关闭" 9
switch switch_off_hover '#a5b1bf' 40 "已关闭" 9

# Status, 36x36: a shield in the colour of how much is switched on, with its mark.
shield="path 'M 72,6 L 132,26 L 132,70 C 132,104 106,128 72,138 C 38,128 12,104 12,70 L 12,26 Z'"
stroke 12 46,72 64,90 100,54
shape 36 36 "$work/all.png" -fill '#22b35e' -draw "$shield" "${strokes[@]}"
shape 36 36 "$work/some.png" -fill '#f29b2c' -draw "$shield" \
  -fill white -draw "roundrectangle 65,38 79,86 7,7" -draw "circle 72,104 72,112"
stroke 12 54,54 90,90
cross=("${strokes[@]}")
stroke 12 90,54 54,90
shape 36 36 "$work/none.png" -fill '#a9b4c2' -draw "$shield" "${cross[@]}" "${strokes[@]}"
save "$work/all.png" status_all.png
save "$work/some.png" status_some.png
save "$work/none.png" status_none.png

# Features, 37x37: a rounded tile in the feature's colour with a white sign; lighter under the mouse.
tile="roundrectangle 0,0 147,147 34,34"
feature() {
  local name=$1 fill=$2 hover=$3
  shift 3
  shape 37 37 "$work/$name.png" -fill "$fill" -draw "$tile" "$@"
  shape 37 37 "$work/$name-hover.png" -fill "$hover" -draw "$tile" "$@"
  save "$work/$name.png" "feature_$name.png"
  save "$work/$name-hover.png" "feature_${name}_hover.png"
}
# A window with a close mark on its title bar.
feature popup '#3a86f0' '#5c9cf4' -fill none -stroke white -strokewidth 9 \
  -draw "roundrectangle 34,42 114,108 10,10" -draw "line 34,62 114,62" \
  -strokewidth 7 -draw "line 92,48 102,56" -draw "line 102,48 92,56"
# A chip with pins on every side.
feature process '#7a5af8' '#9379fa' -fill none -stroke white -strokewidth 9 \
  -draw "roundrectangle 46,46 102,102 8,8" -strokewidth 7 \
  -draw "line 60,30 60,44" -draw "line 88,30 88,44" -draw "line 60,104 60,118" -draw "line 88,104 88,118" \
  -draw "line 30,60 44,60" -draw "line 30,88 44,88" -draw "line 104,60 118,60" -draw "line 104,88 118,88" \
  -fill white -stroke none -draw "roundrectangle 62,62 86,86 4,4"
# A house.
stroke 9 30,74 74,36 118,74
roof=("${strokes[@]}")
stroke 9 44,66 44,112 104,112 104,66
feature home '#f08c2e' '#f4a252' "${roof[@]}" "${strokes[@]}" -fill white -draw "roundrectangle 64,84 84,112 4,4"
# A globe.
feature web '#14a89a' '#3bb9ad' -fill none -stroke white -strokewidth 8 \
  -draw "circle 74,74 74,30" -draw "ellipse 74,74 18,44 0,360" -draw "line 30,74 118,74" \
  -strokewidth 6 -draw "line 38,52 110,52" -draw "line 38,96 110,96"

# The one-key switch, 94x28.
one_key() {
  local name=$1 fill=$2
  shape 94 28 "$work/$name.png" -fill "$fill" -draw "roundrectangle 0,0 375,111 56,56"
  label "$work/$name.png" "$work/$name-text.png" 13 white 0 "一键开启"
  save "$work/$name-text.png" "$name.png"
}
one_key one_key '#1f6fd1'
one_key one_key_hover '#3483e6'

# The window picker, 32x32. The cross-hair is the picture box's picture and the dragging cursor,
# whose hot spot (15,16) is its centre; drawn at the final size so its thin lines stay sharp, with
# a white edge so it shows on dark windows too.
ring="circle 15,16 25,16"
hair=(-draw "line 15,1 15,10" -draw "line 15,22 15,31" -draw "line 0,16 9,16" -draw "line 21,16 30,16")
convert -size 32x32 xc:none -fill none -stroke white -strokewidth 4 -draw "$ring" \
  -stroke '#1f4f9a' -strokewidth 2 -draw "$ring" \
  +antialias -stroke white -strokewidth 3 "${hair[@]}" -stroke '#1f4f9a' -strokewidth 1 "${hair[@]}" \
  -stroke none -fill '#e53935' -draw "rectangle 14,15 16,17" "$work/crosshair.png"
save "$work/crosshair.png" picker_crosshair.png
# The pointer the picture box shows after a drag: black and white only, as a two-colour cursor
# is; its hot spot (6,0) is the arrow's tip.
convert -size 32x32 xc:none +antialias -fill white -stroke black -strokewidth 1 \
  -draw "polygon 6,0 6,17 10,13 13,20 15,19 12,12 17,12" \
  -fill none -draw "circle 24,25 28,25" -draw "line 24,19 24,31" -draw "line 18,25 30,25" "$work/pointer.png"
save "$work/pointer.png" picker_pointer.png

# The home-page lock window's picture, 48x48: a house with a padlock.
stroke 12 36,100 96,48 156,100
roof=("${strokes[@]}")
stroke 12 56,90 56,156 104,156
shape 48 48 "$work/home_lock.png" -fill '#1f6fd1' -draw "roundrectangle 0,0 191,191 44,44" \
  "${roof[@]}" "${strokes[@]}" \
  -fill none -stroke white -strokewidth 10 -draw "roundrectangle 116,96 156,140 18,18" \
  -stroke none -fill white -draw "roundrectangle 104,120 168,172 8,8" \
  -fill '#1f6fd1' -draw "circle 136,142 136,150" -draw "rectangle 132,144 140,160"
save "$work/home_lock.png" home_lock.png
