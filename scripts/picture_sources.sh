#!/usr/bin/env bash
# Sourced by the picture scripts: talvex_picture_sources DIR makes the 640x480
# sources they measure (ImageMagick's built-in images, gradients, shapes,
# noise, a grey photo and a silhouette; nothing downloaded) and
# DIR/standard16.png, the standard 16 colours. The photos of Debian's
# python3-skimage (scripts/deps.sh: TALVEX_PICTURE_PACKAGES) join them,
# cropped to 4:3, when it is installed.
talvex_picture_photos=/usr/lib/python3/dist-packages/skimage/data
talvex_picture_sources() {
  local d=$1 p
  convert rose: -resize 640x480! "$d/rose.png"
  convert logo: -resize 640x480! "$d/logo.png"
  convert wizard: -resize 640x480 -background white -gravity center -extent 640x480 "$d/wizard.png"
  convert -size 640x480 gradient:navy-orange "$d/gradient.png"
  convert -size 640x480 gradient:'#000000'-'#283040' -rotate 90 -resize 640x480! "$d/dark_gradient.png"
  convert -size 640x480 xc:'#87ceeb' -fill '#2e8b57' -draw 'circle 200,260 200,420' \
    -fill '#ffd700' -draw 'polygon 420,60 600,400 300,380' -fill '#8b4513' \
    -draw 'rectangle 40,40 180,120' -fill '#ff69b4' -draw 'ellipse 480,120 90,50 0,360' "$d/shapes.png"
  convert -size 640x480 -seed 7 plasma:fractal "$d/plasma.png"
  convert -size 640x480 xc:gray50 -seed 3 +noise Gaussian -blur 0x2 "$d/noise.png"
  convert -size 640x480 xc:white -fill black -draw 'circle 320,240 320,60' \
    -draw 'polygon 20,20 300,50 40,400' "$d/silhouette.png"
  for p in astronaut chelsea coffee camera; do
    [ -f "$talvex_picture_photos/$p.png" ] || continue
    convert "$talvex_picture_photos/$p.png" -resize 640x480^ -gravity center -extent 640x480 \
      -type TrueColor "$d/photo_$p.png"
  done
  convert xc:'#000000' xc:'#0000aa' xc:'#00aa00' xc:'#00aaaa' xc:'#aa0000' xc:'#aa00aa' \
    xc:'#aa5500' xc:'#aaaaaa' xc:'#555555' xc:'#5555ff' xc:'#55ff55' xc:'#55ffff' \
    xc:'#ff5555' xc:'#ff55ff' xc:'#ffff55' xc:'#ffffff' +append "$d/standard16.png"
}
