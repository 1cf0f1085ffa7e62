#!/usr/bin/env bash
# Builds the program (only what it needs) and starts it on the sample content.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QM_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" quillmarsden
mkdir -p "$build/content"
cd "$build/content"
exec "$build/app/quillmarsden"
