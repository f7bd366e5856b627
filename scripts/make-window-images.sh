#!/usr/bin/env bash
# Draws the main window's pictures (image buttons, navigation signs, the skin chooser) into
# windows/images with ImageMagick.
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
stroke() { stroke_in white "$@"; }

# stroke_in COLOUR WIDTH X,Y X,Y ...: the same in another colour.
stroke_in() {
  local colour=$1 width=$2 r=$(($2 / 2)) previous="" point
  shift 2
  strokes=(-stroke "$colour" -strokewidth "$width")
  for point in "$@"; do
    [ -n "$previous" ] && strokes+=(-draw "line $previous $point")
    previous=$point
  done
  strokes+=(-stroke none -fill "$colour")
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

# Navigation, 65x44: a white sign with a soft shadow, for the blue title band above each caption.
# The sign is drawn as a mask, white on black, so black can cut gaps and holes into it; the mask is
# then centred by its bounds, so every sign sits in the middle however it was drawn. nav_NAME_2x.png
# is the same sign at 130x88, for displays at 150 % and more.
nav() {
  local name=$1
  shift
  convert -size 260x176 xc:black "$@" -trim +repage -background black -gravity center -extent 260x176 \
    "$work/$name-mask.png"
  convert "$work/$name-mask.png" -background white -alpha shape \
    \( "$work/$name-mask.png" -blur 0x8 -evaluate multiply 0.45 -roll +0+4 -background 'rgb(0,32,80)' -alpha shape \) \
    +swap -composite "$work/$name-large.png"
  convert "$work/$name-large.png" -filter Lanczos -resize '65x44!' "$work/$name.png"
  save "$work/$name.png" "nav_$name.png"
  convert "$work/$name-large.png" -filter Lanczos -resize '130x88!' "$work/$name-2x.png"
  save "$work/$name-2x.png" "nav_${name}_2x.png"
}
# Home: a shield with a house cut out of it.
stroke_in black 10 100,94 130,68 160,94
roof=("${strokes[@]}")
stroke_in black 10 112,88 112,124 148,124 148,88
nav home -fill white -draw "path 'M 130,18 L 186,38 L 186,82 C 186,120 162,146 130,158 C 98,146 74,120 74,82 L 74,38 Z'" \
  "${roof[@]}" "${strokes[@]}" -fill black -draw "rectangle 124,104 136,124"
# Pop-up windows: a window with a round close badge on its corner.
stroke_in black 9 170,116 194,140
cross=("${strokes[@]}")
stroke_in black 9 194,116 170,140
nav popup -fill none -stroke white -strokewidth 10 -draw "roundrectangle 66,34 194,134 14,14" \
  -stroke none -fill white -draw "roundrectangle 66,34 194,66 14,14" -draw "rectangle 66,52 194,66" \
  -fill black -draw "circle 182,128 182,164" -fill white -draw "circle 182,128 182,156" \
  "${cross[@]}" "${strokes[@]}"
# Processes: two gears.
# gear X Y RADIUS TOOTH-WIDTH TOOTH-REACH TEETH HOLE: a disc with teeth and a hole; sets `gear`.
gear() {
  local x=$1 y=$2 r=$3 half=$(($4 / 2)) reach=$5 teeth=$6 hole=$7 i draw=""
  for ((i = 0; i < teeth; i++)); do
    draw+="push graphic-context translate $x,$y rotate $((i * 360 / teeth)) "
    draw+="roundrectangle -$half,-$reach $half,0 4,4 pop graphic-context "
  done
  gear=(-fill white -draw "circle $x,$y $x,$((y + r))" -draw "$draw"
    -fill black -draw "circle $x,$y $x,$((y + hole))")
}
gear 110 80 38 18 50 8 15
big=("${gear[@]}")
gear 170 128 23 12 32 6 9
nav process "${big[@]}" -fill black -draw "circle 170,128 170,166" "${gear[@]}"
# Home-page lock: a house with a padlock on its corner.
stroke 12 56,84 114,34 172,84
roof=("${strokes[@]}")
stroke 12 76,70 76,148 124,148
nav lock "${roof[@]}" "${strokes[@]}" \
  -fill none -stroke black -strokewidth 26 -draw "roundrectangle 150,76 190,120 20,20" \
  -stroke none -fill black -draw "roundrectangle 128,92 212,170 14,14" \
  -fill none -stroke white -strokewidth 10 -draw "roundrectangle 150,76 190,120 20,20" \
  -stroke none -fill white -draw "roundrectangle 138,102 202,160 8,8" \
  -fill black -draw "circle 170,124 170,132" -draw "rectangle 166,126 174,144"
# Web pages: a globe.
nav web -fill none -stroke white -strokewidth 10 \
  -draw "circle 130,88 130,150" -draw "ellipse 130,88 26,62 0,360" -draw "line 68,88 192,88" \
  -strokewidth 8 -draw "line 77,56 183,56" -draw "line 77,120 183,120"

# The skin chooser's panel, 208x133: behind a 3x3 grid of 68x43 thumbnails set one pixel apart
# inside its 1px border, so the corners stay square where the thumbnails meet them.
convert -size 208x133 gradient:'#fbfcfe-#f1f5fa' -fill none -stroke '#c9d6e6' -strokewidth 1 \
  -draw "rectangle 0,0 207,132" "$work/skin_panel.png"
save "$work/skin_panel.png" skin_panel.png
# The thumbnail that picks a picture of one's own, 68x43: the checks image editors show for an
# empty picture, a dashed edge, a plus and the words. Drawn at the final size to keep lines sharp.
convert -size 8x8 xc:'#eef1f5' -fill '#e1e6ed' -draw "rectangle 0,0 3,3" -draw "rectangle 4,4 7,7" \
  -write mpr:checks +delete -size 68x43 tile:mpr:checks \
  +antialias -fill none -stroke '#8fa0b5' -strokewidth 1 -draw "stroke-dasharray 3 2 rectangle 0,0 67,42" \
  -stroke none -fill '#5f7189' -draw "rectangle 33,6 34,17" -draw "rectangle 28,11 39,12" \
  -antialias -font "$font" -pointsize 12 -fill '#3e4d61' -gravity center -annotate +0+8 "自定义" \
  "$work/skin_custom.png"
save "$work/skin_custom.png" skin_custom.png

# The about window's banner, 393x73: a blue band with the status shield's outline and the name;
# about_banner_2x.png at 786x146, for displays at 150 % and more. banner FACTOR FILE
banner() {
  local k=$1
  convert -size $((73 * k))x$((393 * k)) gradient:'#2a7de1-#1b5fb8' -rotate -90 "$work/band.png"
  shape $((393 * k)) $((73 * k)) "$work/banner-sign.png" -affine "$k,0,0,$k,0,0" -fill none -stroke white \
    -strokewidth 10 -draw "path 'M 142,52 L 202,72 L 202,122 C 202,168 176,196 142,212 C 108,196 82,168 82,122 L 82,72 Z'" \
    -strokewidth 12 -draw "line 118,130 136,150" -draw "line 136,150 170,114"
  convert "$work/band.png" "$work/banner-sign.png" -composite \
    -font "$font" -fill white -pointsize $((26 * k)) -gravity west -annotate +$((76 * k))-$((10 * k)) "Pelvane" \
    -fill '#d6e6fb' -pointsize $((13 * k)) -annotate +$((78 * k))+$((18 * k)) "弹窗、进程、网页拦截与主页锁定" \
    "$work/banner.png"
  save "$work/banner.png" "$2"
}
banner 1 about_banner.png
banner 2 about_banner_2x.png
