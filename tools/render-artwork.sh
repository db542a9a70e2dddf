#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Regenerates every raster file under resources/ from the SVG sources beside them.
# Needs rsvg-convert (librsvg2-bin), ImageMagick 6 and cjpeg (libjpeg-turbo-progs). The output
# is committed, so a build never runs this. The same inputs give the same bytes.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../resources"

convert=/usr/bin/convert-im6.q16
[ -x "$convert" ] || convert=$(command -v convert)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# PNGs without time stamps, so that they do not change when nothing else did.
# png INPUT [OPTIONS...] OUTPUT
png() {
    local out=${*: -1}
    "$convert" "${@:1:$#-1}" -strip -define png:exclude-chunks=date,time "$out"
}

# The 16 colours of the classic desktop palette, for the small icon frames.
"$convert" -size 1x1 \
    xc:'#000000' xc:'#800000' xc:'#008000' xc:'#808000' xc:'#000080' xc:'#800080' \
    xc:'#008080' xc:'#c0c0c0' xc:'#808080' xc:'#ff0000' xc:'#00ff00' xc:'#ffff00' \
    xc:'#0000ff' xc:'#ff00ff' xc:'#00ffff' xc:'#ffffff' +append "$work/palette.png"

# The window's picture, at its designed size and at twice that for dense screens.
for scale in 1 2; do
    suffix=$([ "$scale" = 2 ] && echo @2x || true)
    rsvg-convert --zoom "$scale" --background-color white Mirtal2.svg -o "$work/picture.png"
    "$convert" "$work/picture.png" -alpha remove -alpha off "ppm:$work/picture.ppm"
    cjpeg -quality 92 -optimize -outfile "Mirtal2$suffix.jpg" "$work/picture.ppm"
done

# Icons: 16 and 32 pixels in 16 colours, 48 and 256 in full colour. The program reads each
# icon's frames as PNG files; the application icon is also one .ico, for the Windows executable.
mkdir -p icons
for icon in window mainicon; do
    frames=()
    for size in 16 32 48 256; do
        rsvg-convert -w "$size" -h "$size" "$icon.svg" -o "$work/$icon-$size.png"
        if [ "$size" -le 32 ]; then
            # Colours to the palette, transparency to all or nothing.
            png "$work/$icon-$size.png" -write "mpr:$icon" +delete \
                \( "mpr:$icon" -alpha off -dither None -remap "$work/palette.png" \) \
                \( "mpr:$icon" -alpha extract -threshold 50% \) \
                -alpha off -compose CopyOpacity -composite "PNG32:$work/$icon-$size-16c.png"
            frames+=("$work/$icon-$size-16c.png")
        else
            frames+=("$work/$icon-$size.png")
        fi
        png "${frames[-1]}" "PNG32:icons/$icon-$size.png"
    done
    if [ "$icon" = mainicon ]; then
        "$convert" "${frames[@]}" "$icon.ico"
    fi
done

# The desktop icons of the installed program.
for size in 16 32 48 256; do
    png "$work/mainicon-$size.png" "PNG32:icons/mirtal2-$size.png"
done
echo "Rendered the picture and the icons."
