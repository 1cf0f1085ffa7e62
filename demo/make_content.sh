#!/usr/bin/env bash
# Makes the sample content set.
#   make_content.sh <content-dir> <program-dir>
# <content-dir> becomes the program's current folder: the study files (part files, passage
# files, introduction.txt, conclusion.txt), map1.jpg ... map9.jpg and quillmarsden.wmv.
# <program-dir> is the folder of the executable: biblekjv.idx, kjv/kjv1 ... kjv/kjv66, bg.jpg,
# and a second quillmarsden.wmv, since the start window and the catalogue look for the video
# beside the program while the player opens it from the current folder.
# A stamp of the inputs' checksums makes a second run with unchanged inputs return at once.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 <content-dir> <program-dir>" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1" "$2"
content=$(cd "$1" && pwd)
program=$(cd "$2" && pwd)

fail() { echo "make_content: $*" >&2; exit 1; }

stamp="$content/.content-stamp"
outputs=("$content/phil-1.dat" "$content/map1.jpg" "$content/map9.jpg" "$content/quillmarsden.wmv"
  "$program/biblekjv.idx" "$program/kjv/kjv1" "$program/kjv/kjv66" "$program/bg.jpg"
  "$program/quillmarsden.wmv")
complete() {
  for f in "${outputs[@]}"; do [ -s "$f" ] || return 1; done
}
# The quick look, on every start of the program: no input and no installed package is newer than
# the stamp, which names the same program folder, and every output is there.
if [ -f "$stamp" ] && [ "$(sed -n 2p "$stamp")" = "$program" ] && [ ! /var/lib/dpkg/status -nt "$stamp" ] &&
  [ -z "$(find "$here" -newer "$stamp" -print -quit)" ] && complete; then
  echo "make_content: content is up to date"
  exit 0
fi

for tool in python3 convert ffmpeg mod2imp sha256sum; do
  command -v "$tool" >/dev/null || fail "$tool is missing (run scripts/setup.sh)"
done

# Otherwise the inputs' checksums decide: a file touched without a change makes nothing anew.
versions=$(dpkg-query -W -f='${Package} ${Version}\n' sword-text-kjv libsword-utils imagemagick \
  ffmpeg fonts-liberation 2>/dev/null || true)
stamp_key=$( (cd "$here" && find . -type f \( -name '*.py' -o -name '*.sh' -o -path './study/*' \) \
  -print0 | sort -z | xargs -0 sha256sum; echo "$versions"; echo "$program") | sha256sum | cut -d' ' -f1)
if [ -f "$stamp" ] && [ "$(sed -n 1p "$stamp")" = "$stamp_key" ] && complete; then
  printf '%s\n%s\n' "$stamp_key" "$program" >"$stamp"
  echo "make_content: content is up to date"
  exit 0
fi
rm -f "$stamp"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Study files: clear the ones an earlier set wrote, so a study removed from demo/ goes too.
find "$content" -maxdepth 1 -type f \( -name '*-[12].dat' -o -name 'V-*' -o -name introduction.txt \
  -o -name conclusion.txt \) -delete
python3 "$here/write_study.py" "$here/study" "$content" || fail "writing the study files failed"

python3 "$here/make_maps.py" "$content" "$program" || fail "drawing the maps failed"

bash "$here/make_video.sh" "$content/quillmarsden.wmv" || fail "rendering the video failed"
cp -f "$content/quillmarsden.wmv" "$program/quillmarsden.wmv"

mod2imp engKJV2006eb >"$work/kjv.imp" 2>"$work/mod2imp.err" ||
  fail "mod2imp engKJV2006eb failed: $(cat "$work/mod2imp.err")"
[ -s "$work/kjv.imp" ] || fail "mod2imp engKJV2006eb gave no text (is sword-text-kjv installed?)"
python3 "$here/convert_kjv.py" "$work/kjv.imp" "$program" || fail "converting the King James text failed"

printf '%s\n%s\n' "$stamp_key" "$program" >"$stamp"
echo "make_content: content made in $content, Bible files in $program"
