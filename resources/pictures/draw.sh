#!/usr/bin/env bash
# Draws the four bundle pictures with ImageMagick. The pictures are committed; run this only to
# make them anew.
set -euo pipefail
cd "$(dirname "$0")"

# Splash backdrop: a sitting dog under a magnifying glass, on a sky gradient.
convert -size 480x320 gradient:'#7fb8e6-#f4e7c8' \
  -fill '#5a8f3c' -draw 'rectangle 0,250 480,320' \
  -fill '#8b5a2b' -draw 'ellipse 200,200 70,50 0,360' \
  -fill '#8b5a2b' -draw 'ellipse 270,140 38,34 0,360' \
  -fill '#6b421c' -draw 'ellipse 250,118 12,26 0,360' -draw 'ellipse 292,118 12,26 0,360' \
  -fill '#8b5a2b' -draw 'rectangle 150,220 170,262' -draw 'rectangle 230,220 250,262' \
  -fill '#8b5a2b' -draw 'polygon 130,190 100,150 112,146 140,182' \
  -fill black -draw 'circle 260,136 260,131' -draw 'circle 284,136 284,131' \
  -fill '#222222' -draw 'ellipse 274,156 7,5 0,360' \
  -fill none -stroke '#333333' -strokewidth 10 -draw 'circle 360,110 360,60' \
  -stroke '#333333' -strokewidth 14 -draw 'line 396,146 446,196' \
  -stroke none -fill '#ffffff40' -draw 'circle 360,110 360,65' \
  -quality 92 "A Dog.jpg"

# Marker of the origin and extremity: a red ring with a cross, transparent elsewhere.
convert -size 32x32 xc:none \
  -fill none -stroke '#e00000' -strokewidth 2 -draw 'circle 16,16 16,6' \
  -stroke '#e00000' -strokewidth 1 -draw 'line 16,1 16,12' -draw 'line 16,20 16,31' \
  -draw 'line 1,16 12,16' -draw 'line 20,16 31,16' \
  -define png:color-type=6 Point_32x32.png

# Cursor over the main window: a thin black-and-white cross.
convert -size 32x32 xc:white \
  -fill black -draw 'rectangle 15,0 16,31' -draw 'rectangle 0,15 31,16' \
  -fill white -draw 'rectangle 14,14 17,17' \
  -depth 8 -type TrueColor -compress none CursorDelete_32x32.tif

# Icon of the dialogs: a magnifying glass over a pixel grid.
convert -size 120x120 xc:'#f0f4f8' \
  -fill '#d0d8e0' -draw 'rectangle 10,10 110,110' \
  -fill '#ff5050' -draw 'rectangle 30,30 50,50' -fill '#50c050' -draw 'rectangle 50,30 70,50' \
  -fill '#5080ff' -draw 'rectangle 30,50 50,70' -fill '#ffd040' -draw 'rectangle 50,50 70,70' \
  -fill none -stroke '#203040' -strokewidth 8 -draw 'circle 50,50 50,18' \
  -stroke '#203040' -strokewidth 12 -draw 'line 74,74 104,104' \
  -quality 92 Icon120.jpg
