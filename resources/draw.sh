#!/usr/bin/env bash
# Draws every picture, cursor and icon of the program again with ImageMagick (Debian's
# "imagemagick" package) into resources/images and resources/tree. The output is committed, so a
# build never needs ImageMagick; run this only after changing a drawing.
#
#   bash resources/draw.sh
set -euo pipefail
cd "$(dirname "$0")"
IMG=images
TREE=tree
mkdir -p "$IMG" "$TREE"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

SERIF="Liberation-Serif-Bold"
SERIF_ITALIC="Liberation-Serif-Italic"
SANS="Liberation-Sans"
SANS_BOLD="Liberation-Sans-Bold"

# No timestamps or comments in the files, so drawing twice gives the same bytes.
STRIP=(-strip -define png:exclude-chunks=date,time)
JPEG=(-strip -sampling-factor 4:2:0 -quality 88)

# The grid of a globe (meridians and parallels, tilted like an old desk globe) on a transparent
# canvas: globe_grid W H CX CY R COLOUR OUT
globe_grid() {
    local w=$1 h=$2 cx=$3 cy=$4 r=$5 colour=$6 out=$7
    local draw=""
    local k rx
    # Meridians: ellipses through both poles.
    for k in 0 1 2 3 4 5; do
        rx=$(awk -v r="$r" -v k="$k" 'BEGIN { printf "%.1f", r * cos(k * 3.14159265 / 12) }')
        draw+="ellipse $cx,$cy $rx,$r 0,360 "
    done
    # Parallels: horizontal chords every 15 degrees of latitude.
    local lat y x0 x1
    for lat in -75 -60 -45 -30 -15 0 15 30 45 60 75; do
        read -r y x0 x1 < <(awk -v r="$r" -v cx="$cx" -v cy="$cy" -v lat="$lat" 'BEGIN {
            a = lat * 3.14159265 / 180; c = r * cos(a);
            printf "%.1f %.1f %.1f\n", cy + r * sin(a), cx - c, cx + c }')
        draw+="line $x0,$y $x1,$y "
    done
    convert -size "${w}x${h}" xc:none -fill none -stroke "$colour" -strokewidth 1.4 \
        -draw "$draw" -draw "circle $cx,$cy $((cx + r)),$cy" \
        -distort SRT "$cx,$cy -23" "$out"
}

# Land masses: soft noise cut to the globe's disc. globe_land W H CX CY R SEED OUT
globe_land() {
    local w=$1 h=$2 cx=$3 cy=$4 r=$5 seed=$6 out=$7
    convert -seed "$seed" -size "${w}x${h}" plasma:grey50-grey50 -colorspace Gray \
        -blur 0x$((r / 14 + 1)) -auto-level -threshold 57% -blur 0x2 \
        \( -size "${w}x${h}" xc:black -fill white -draw "circle $cx,$cy $((cx + r - 3)),$cy" \) \
        -compose Multiply -composite "$out"
}

# A dark globe photograph look: shaded sphere, land, grid, soft focus, fading to black towards the
# right and the bottom. dark_globe W H CX CY R SEED OUT
dark_globe() {
    local w=$1 h=$2 cx=$3 cy=$4 r=$5 seed=$6 out=$7
    local hx=$((cx - r / 3)) hy=$((cy - r / 3))
    globe_grid "$w" "$h" "$cx" "$cy" "$r" "#c9b88a" "$TMP/grid.png"
    globe_land "$w" "$h" "$cx" "$cy" "$r" "$seed" "$TMP/land.png"
    convert -size "${w}x${h}" xc:black \
        \( -size "${w}x${h}" -define gradient:center=$hx,$hy -define gradient:radii=$((r * 3 / 2)),$((r * 3 / 2)) \
        radial-gradient:"#6f8aa0"-"#0c1620" \
        \( -size "${w}x${h}" xc:black -fill white -draw "circle $cx,$cy $((cx + r)),$cy" \) \
        -alpha off -compose CopyOpacity -composite \) -compose Over -composite \
        \( -size "${w}x${h}" xc:"#8a6e3e" \( "$TMP/land.png" -evaluate multiply 0.75 \) \
        -alpha off -compose CopyOpacity -composite \) -compose Over -composite \
        \( "$TMP/grid.png" -channel A -evaluate multiply 0.55 +channel \) -compose Over -composite \
        -blur 0x1.2 \
        \( -size "${h}x${w}" gradient:white-black -rotate -90 -level 0,62% \) \
        -compose Multiply -composite \
        \( -size "${w}x${h}" gradient:white-black -level 0,66% \) \
        -compose Multiply -composite \
        -modulate 80,85 "${JPEG[@]}" "$out"
}

# The faded globe of the small windows: pale enough for black text, fading to white.
faded_globe() {
    local w=$1 h=$2 cx=$3 cy=$4 r=$5 seed=$6 out=$7
    globe_grid "$w" "$h" "$cx" "$cy" "$r" "#5c6f86" "$TMP/grid.png"
    globe_land "$w" "$h" "$cx" "$cy" "$r" "$seed" "$TMP/land.png"
    convert -size "${w}x${h}" xc:"#f4f1e8" \
        \( -size "${w}x${h}" xc:"#dfe7ef" \
        \( -size "${w}x${h}" xc:black -fill white -draw "circle $cx,$cy $((cx + r)),$cy" \) \
        -alpha off -compose CopyOpacity -composite \) -compose Over -composite \
        \( -size "${w}x${h}" xc:"#d8c9a4" \( "$TMP/land.png" -evaluate multiply 0.8 \) \
        -alpha off -compose CopyOpacity -composite \) -compose Over -composite \
        \( "$TMP/grid.png" -channel A -evaluate multiply 0.35 +channel \) -compose Over -composite \
        -blur 0x1.5 \
        \( -size "${h}x${w}" gradient:black-white -rotate -90 -level 35%,100% \) \
        -compose Screen -composite \
        \( -size "${w}x${h}" gradient:black-white -level 40%,100% \) \
        -compose Screen -composite \
        "${JPEG[@]}" "$out"
}

# Backgrounds of the main windows.
dark_globe 628 558 250 230 205 11 "$IMG/globe_main.jpg"
dark_globe 700 600 280 250 225 11 "$IMG/globe_catalogue.jpg"
# The dialogs' faded globe and its larger copy for the getting-started window.
faded_globe 613 737 250 260 220 23 "$IMG/globe_dialog.jpg"
faded_globe 700 842 286 297 251 23 "$IMG/globe_dialog_large.jpg"

# The answer window: near-white paper with a faint globe, so black text stays easy to read.
faded_globe 400 470 250 200 170 5 "$TMP/answer.jpg"
convert "$TMP/answer.jpg" -fill white -colorize 55% "${JPEG[@]}" "$IMG/answer_bg.jpg"

# The loading panel's texture: pale blue-grey, lightly mottled.
convert -seed 3 -size 280x70 plasma:grey50-grey50 -colorspace Gray -blur 0x1.2 -auto-level -colorspace sRGB -type TrueColor \
    +level-colors "#b3c0cf","#dde4ec" "${JPEG[@]}" "$IMG/loading_texture.jpg"

# Red emblems: a raised red badge with a white cross (the answers picture and the about window).
emblem() {
    local w=$1 h=$2 out=$3
    local cx=$((w / 2)) cy=$((h / 2))
    local half=$((h * 38 / 100)) bar=$((h / 16 + 1))
    local across=$((half * 6 / 10)) beam=$((cy - half * 4 / 10))
    convert -size "${w}x${h}" xc:white \
        \( -size "${w}x${h}" -define gradient:center=$((cx - w / 6)),$((cy - h / 5)) \
        -define gradient:radii=$w,$h radial-gradient:"#ff5a4a"-"#7a0a06" \
        \( -size "${w}x${h}" xc:black -fill white -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) $((h / 4)),$((h / 4))" \) \
        -alpha off -compose CopyOpacity -composite \) -compose Over -composite \
        -fill none -stroke "#5a0000" -strokewidth 1 \
        -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) $((h / 4)),$((h / 4))" \
        -stroke none -fill white \
        -draw "rectangle $((cx - bar + 1)),$((cy - half)) $((cx + bar - 1)),$((cy + half))" \
        -draw "rectangle $((cx - across)),$((beam - bar + 1)) $((cx + across)),$((beam + bar - 1))" \
        "${JPEG[@]}" "$out"
}
emblem 35 21 "$IMG/emblem_red.jpg"
emblem 40 30 "$IMG/emblem_about.jpg"

# Logos with the program's name, on black like the windows they stand on.
logo() {
    local w=$1 h=$2 big=$3 small=$4 out=$5
    convert -size "${w}x${h}" xc:black \
        -font "$SERIF" -pointsize "$big" -fill "#e8cf8a" -gravity North -annotate +0+$((h / 12)) "Quillmarsden" \
        -font "$SERIF_ITALIC" -pointsize "$small" -fill "#b9c8d8" -gravity South -annotate +0+$((h / 12)) \
        "Interactive Bible Studies" \
        -fill none -stroke "#8a7440" -draw "line $((w / 8)),$((h * 11 / 20)) $((w * 7 / 8)),$((h * 11 / 20))" \
        "${JPEG[@]}" "$out"
}
logo 143 45 19 9 "$IMG/logo_main.jpg"
logo 314 97 42 19 "$IMG/logo_catalogue.jpg"

# The start window: title artwork above a black band with the five option words, each centred
# under its option area (positions in pixels at 15 twips to the pixel).
dark_globe 800 600 230 250 215 17 "$TMP/splash_globe.jpg"
convert "$TMP/splash_globe.jpg" \
    -font "$SERIF" -pointsize 64 -fill "#e8cf8a" -stroke "#3a2c10" -strokewidth 1 \
    -gravity NorthWest -annotate +330+150 "Quillmarsden" -stroke none \
    -font "$SERIF_ITALIC" -pointsize 30 -fill "#c9d6e4" -annotate +352+236 "Interactive Bible Study" \
    -fill none -stroke "#8a7440" -strokewidth 2 -draw "line 340,290 760,290" -stroke none \
    -font "$SANS" -pointsize 16 -fill "#9aa8b8" -annotate +352+304 "Study the Scriptures lesson by lesson" \
    -fill black -draw "rectangle 0,524 799,599" \
    -fill "#5a4a28" -draw "rectangle 0,524 799,525" \
    -font "$SANS_BOLD" -pointsize 15 -fill white -gravity NorthWest \
    -annotate +0+0 "" \
    "$TMP/splash_base.png"
# Each word is centred on its area's middle (x) at the band's text line.
splash_word() {
    local img=$1 text=$2 mid=$3
    local tw
    tw=$(convert -font "$SANS_BOLD" -pointsize 15 label:"$text" -format %w info:)
    convert "$img" -font "$SANS_BOLD" -pointsize 15 -fill white -gravity NorthWest \
        -annotate +$((mid - tw / 2))+546 "$text" "$img"
}
splash_word "$TMP/splash_base.png" "Install to disk" 92
splash_word "$TMP/splash_base.png" "Welcome Video" 304
splash_word "$TMP/splash_base.png" "Run from CD" 504
splash_word "$TMP/splash_base.png" "Enter" 659
splash_word "$TMP/splash_base.png" "Exit" 758
convert "$TMP/splash_base.png" "${JPEG[@]}" "$IMG/splash.jpg"

# The program icon: a small blue globe with a gold meridian ring.
icon() {
    local s=$1 out=$2
    local c=$((s / 2)) r=$((s / 2 - 1))
    local m=$((s / 5))
    convert -size "${s}x${s}" xc:none \
        \( -size "${s}x${s}" -define gradient:center=$((c - s / 6)),$((c - s / 6)) \
        -define gradient:radii=$s,$s radial-gradient:"#7fc3ff"-"#0a3a7a" \
        \( -size "${s}x${s}" xc:black -fill white -draw "circle $c,$c $((c + r)),$c" \) \
        -alpha off -compose CopyOpacity -composite \) -compose Over -composite \
        -fill none -stroke "#e8cf8a" -strokewidth 1 \
        -draw "ellipse $c,$c $m,$r 0,360" -draw "line $((c - r)),$c $((c + r)),$c" \
        -stroke "#06224a" -draw "circle $c,$c $((c + r)),$c" \
        "${STRIP[@]}" "$out"
}
icon 16 "$IMG/icon16.png"
icon 32 "$IMG/icon32.png"

# The pointing hand (hot spot at the fingertip, 5 across and 0 down): the outline is the union of
# the shapes drawn thick in black, then filled white.
HAND="roundrectangle 3,0 7,17 2,2
roundrectangle 7,9 11,20 2,2
roundrectangle 11,10 15,20 2,2
roundrectangle 15,11 19,21 2,2
roundrectangle 3,14 19,27 4,4
polygon 0,15 3,13 6,21 3,23
rectangle 5,25 17,29"
convert -size 32x32 xc:none -fill black -stroke black -strokewidth 2 -draw "$HAND" \
    -stroke none -fill white -draw "$HAND" \
    -stroke black -strokewidth 1 -draw "line 7,13 7,16 line 11,14 11,16 line 15,15 15,17" \
    "${STRIP[@]}" "$IMG/cursor_hand.png"

# The four-way arrow, black with a white outline, centred on (16, 16).
MOVE="polygon 16,1 21,6 17,6 17,15 26,15 26,11 31,16 26,21 26,17 17,17 17,26 21,26 16,31 11,26 15,26 \
15,17 6,17 6,21 1,16 6,11 6,15 15,15 15,6 11,6"
convert -size 32x32 xc:none -fill white -stroke white -strokewidth 2 -draw "$MOVE" \
    -stroke none -fill black -draw "$MOVE" "${STRIP[@]}" "$IMG/cursor_move.png"

# The size grip: three diagonal ridges, light over shadow, on the window's grey.
convert -size 14x15 xc:"#e0e0e0" -fill none \
    -stroke white -draw "line 13,3 2,14 line 13,7 6,14 line 13,11 10,14" \
    -stroke "#808080" -draw "line 13,4 3,14 line 13,8 7,14 line 13,12 11,14" \
    "${STRIP[@]}" "$IMG/grip.png"

# Tree pictures, 16 x 16 on transparency.
convert -size 16x16 xc:none -stroke "#8a6a10" -strokewidth 1 \
    -fill "#f2c94c" -draw "polygon 1,3 6,3 7,5 14,5 14,13 1,13" \
    -fill "#f8dd84" -stroke none -draw "rectangle 2,6 13,7" \
    "${STRIP[@]}" "$TREE/folder.png"
convert -size 16x16 xc:none -stroke "#8a6a10" -strokewidth 1 \
    -fill "#e0b53a" -draw "polygon 1,3 6,3 7,5 13,5 13,7 1,13" \
    -fill "#f8dd84" -draw "polygon 3,7 15,7 12,13 1,13" \
    "${STRIP[@]}" "$TREE/openfolder.png"
convert -size 16x16 xc:none -stroke "#2a1a60" -strokewidth 1 \
    -fill "#4a3aa8" -draw "rectangle 3,1 13,14" \
    -stroke none -fill "#f4f0e0" -draw "rectangle 4,12 13,13" \
    -fill "#e8cf8a" -draw "rectangle 6,4 10,5" -draw "rectangle 7.5,2 8.5,8" \
    -stroke "#2a1a60" -fill none -draw "line 4,2 4,13" \
    "${STRIP[@]}" "$TREE/book.png"

# The catalogue's four pictures.
BLUE="#1f4fbf"
convert -size 16x16 xc:none -fill "$BLUE" -draw "polygon 4,2 13,8 4,14" "${STRIP[@]}" "$TREE/catalogue1.png"
convert -size 16x16 xc:none -fill "$BLUE" -draw "polygon 2,4 14,4 8,13" "${STRIP[@]}" "$TREE/catalogue2.png"
convert -size 16x16 xc:none -fill "$BLUE" -draw "circle 8,8 10.5,8" "${STRIP[@]}" "$TREE/catalogue3.png"
# A study is a closed blue book seen from the front (cover, spine and the pages' edge), filling its
# square like a block: nothing in it tapers to a point, so it never reads as the tree's expander.
convert -size 16x16 xc:none -stroke "#0f2f80" -strokewidth 1 -fill "$BLUE" -draw "rectangle 2,1 12,14" \
    -stroke none -fill "#f4f0e0" -draw "rectangle 13,2 14,14" \
    -fill "#0f2f80" -draw "rectangle 3,1 4,14" \
    -fill "#e8cf8a" -draw "rectangle 7,4 10,5" -draw "rectangle 8,3 9,9" \
    "${STRIP[@]}" "$TREE/catalogue4.png"

echo "drawn into $(pwd)/$IMG and $(pwd)/$TREE"
