#!/usr/bin/env bash
# Renders the welcome video "quillmarsden.wmv": a title card held for a few seconds over a soft
# two-note chime, encoded as Windows Media (WMV 8 video, WMA 2 sound in an ASF file) as the
# player expects it.
set -euo pipefail
out=${1:?usage: make_video.sh <output.wmv>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fonts=/usr/share/fonts/truetype/liberation
convert -size 640x480 gradient:'#1d3557-#0b1524' \
  -font "$fonts/LiberationSerif-Bold.ttf" -fill '#f1e3c0' -pointsize 56 \
  -gravity center -annotate +0-60 'Quillmarsden' \
  -font "$fonts/LiberationSerif-Italic.ttf" -fill '#d7dde8' -pointsize 26 \
  -annotate +0+10 'An interactive Bible-study workbook' \
  -font "$fonts/LiberationSerif-Regular.ttf" -pointsize 20 \
  -annotate +0+120 'Welcome. Choose a study from the catalogue to begin.' \
  "$work/card.png"
ffmpeg -nostdin -hide_banner -loglevel error -y \
  -loop 1 -framerate 25 -i "$work/card.png" \
  -f lavfi -i "sine=frequency=523.25:duration=5:sample_rate=44100" \
  -f lavfi -i "sine=frequency=659.25:duration=5:sample_rate=44100" \
  -filter_complex "[1:a]volume=0.35,afade=t=out:st=3.5:d=1.5[a1];[2:a]adelay=600|600,volume=0.25,afade=t=out:st=3.5:d=1.5[a2];[a1][a2]amix=inputs=2:duration=first[a];[0:v]fade=t=in:st=0:d=0.8,fade=t=out:st=4.2:d=0.8,format=yuv420p[v]" \
  -map '[v]' -map '[a]' -t 5 \
  -c:v wmv2 -b:v 800k -c:a wmav2 -b:a 96k -ac 2 \
  -fflags +bitexact -flags:v +bitexact -flags:a +bitexact \
  -f asf "$work/video.wmv"
mv -f "$work/video.wmv" "$out"
