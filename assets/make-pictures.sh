#!/usr/bin/env bash
# Remakes the pictures in assets/ from their sources in assets/src/.
#
# Debian packages needed: povray and povray-includes (the photographs), imagemagick (JPEG/PNG
# output, page layout and text), librsvg2-bin (rsvg-convert, to check the
# train drawing), fonts-liberation2 (Liberation Sans), python3 (helpers).
#
# Usage: assets/make-pictures.sh [PICTURE ...]
#   PICTURE is one of: bridge train info1 info2 info3 beispiele programm
#   beispiele_en programm_en (the two information pages in English, from
#   src/beispiele_en.txt and src/programm_en.txt).
#   Without arguments all pictures are made. Takes a few minutes on two cores.
set -euo pipefail

assets=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
src=$assets/src
fonts=/usr/share/fonts/truetype/liberation2
work=$(mktemp -d /tmp/woelbkraft-pictures.XXXXXX)   # povray may only write below /tmp
trap 'rm -rf "$work"' EXIT

for tool in povray convert identify rsvg-convert python3; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool (see the package list at the top)" >&2; exit 1; }
done
[ -f "$fonts/LiberationSans-Regular.ttf" ] || { echo "missing fonts in $fonts (fonts-liberation2)" >&2; exit 1; }

# render SCENE WIDTH HEIGHT: traces src/pov/SCENE.pov into $work/SCENE.png
render() {
    local scene=$1 width=$2 height=$3
    local start=$SECONDS
    if ! (cd "$src/pov" && povray +I"$scene.pov" +O"$work/$scene.png" +FN8 \
            +W"$width" +H"$height" +A0.3 +AM2 +R3 +Q9 -D -P -V +WL0 >"$work/$scene.log" 2>&1); then
        cat "$work/$scene.log" >&2
        echo "povray failed on $scene.pov" >&2
        exit 1
    fi
    echo "  $scene.pov: ${width}x${height} in $((SECONDS - start)) s"
}

# jpeg SCENE TARGET QUALITY: the rendered picture as a plain JPEG without metadata
jpeg() {
    convert "$work/$1.png" -strip -sampling-factor 2x2 -quality "$3" "$assets/$2"
}

make_bridge() {
    echo "bridge.jpg"
    render bridge 389 340
    jpeg bridge bridge.jpg 85
    # the program draws on top of it: the deck edge must lie on row 230
    python3 "$src/check-deck.py" "$assets/bridge.jpg" | tail -n 1
}

make_train() {
    echo "train.svg"
    python3 "$src/train.py" "$assets/train.svg"
    rsvg-convert -w 473 -h 49 "$assets/train.svg" -o "$work/train.png"
    local polygons bottom
    polygons=$(grep -c '<polygon' "$assets/train.svg")
    bottom=$(convert "$work/train.png" -crop 473x1+0+48 +repage -format '%[fx:maxima.a>0.5]' info:)
    if [ "$polygons" != 24 ] || [ "$bottom" != 1 ]; then
        echo "train.svg: $polygons polygons, wheels on the bottom edge: $bottom" >&2
        exit 1
    fi
}

make_info() {
    local n=$1 height=$2
    echo "info$n.jpg"
    render "info$n" 394 "$height"
    jpeg "info$n" "info$n.jpg" 88
}

# make_beispiele [SUFFIX]: the examples page from src/beispiele${SUFFIX}.txt into
# beispiele${SUFFIX}.jpg (the same photographs; SUFFIX "_en" for English captions)
make_beispiele() {
    local suffix=${1:-}
    echo "beispiele$suffix.jpg"
    local page_w=592 page_h=818 margin=24 gutter=20 photo_w=262 photo_h=186
    local top=82 pitch=246
    local heading="" scenes=() captions=()
    while IFS= read -r line; do
        case $line in '#'* | '') continue ;; esac
        if [ -z "$heading" ]; then
            heading=$line
        else
            scenes+=("${line%%$'\t'*}")
            captions+=("${line#*$'\t'}")
        fi
    done <"$src/beispiele$suffix.txt"
    [ ${#scenes[@]} -eq 6 ] || { echo "beispiele$suffix.txt must list six photographs" >&2; exit 1; }

    convert -size ${page_w}x${page_h} xc:white \
        -font "$fonts/LiberationSans-Bold.ttf" -pointsize 26 -fill '#1a1a1a' \
        -gravity North -annotate +0+20 "$heading" \
        -gravity NorthWest -fill none -stroke '#a0a0a0' -strokewidth 1 \
        -draw "line $margin,62 $((page_w - margin)),62" \
        "$work/page.png"
    local i x y
    for i in "${!scenes[@]}"; do
        render "${scenes[$i]}" $photo_w $photo_h
        x=$((margin + (i % 2) * (photo_w + gutter)))
        y=$((top + (i / 2) * pitch))
        convert -background white -fill '#202020' -font "$fonts/LiberationSans-Regular.ttf" \
            -pointsize 14 -interline-spacing 1 -gravity North -size ${photo_w}x \
            caption:"${captions[$i]}" "$work/caption$i.png"
        convert "$work/page.png" \
            \( "$work/${scenes[$i]}.png" -bordercolor '#8c8c8c' -border 1 \) \
            -gravity NorthWest -geometry +$((x - 1))+$((y - 1)) -composite \
            "$work/caption$i.png" -geometry +$x+$((y + photo_h + 7)) -composite \
            "$work/page.png"
    done
    convert "$work/page.png" -strip -sampling-factor 2x2 -quality 88 "$assets/beispiele$suffix.jpg"
}

# make_programm [SUFFIX]: the page about the program from src/programm${SUFFIX}.txt
make_programm() {
    local suffix=${1:-}
    echo "programm$suffix.png"
    python3 "$src/programm.py" "$src/programm$suffix.txt" "$assets/programm$suffix.png"
}

all=(bridge train info1 info2 info3 beispiele programm beispiele_en programm_en)
[ $# -gt 0 ] && all=("$@")
started=$SECONDS
for picture in "${all[@]}"; do
    case $picture in
        bridge) make_bridge ;;
        train) make_train ;;
        info1) make_info 1 262 ;;
        info2) make_info 2 252 ;;
        info3) make_info 3 233 ;;
        beispiele) make_beispiele ;;
        programm) make_programm ;;
        beispiele_en) make_beispiele _en ;;
        programm_en) make_programm _en ;;
        *) echo "unknown picture: $picture" >&2; exit 1 ;;
    esac
done
echo "done in $((SECONDS - started)) s"
