#!/usr/bin/env bash
# Configures and builds the project into build/ (or $QM_BUILD_DIR), then makes the sample content.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QM_BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${QM_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" --parallel "$(nproc)"
if [ -f "$root/demo/make_content.sh" ]; then
  bash "$root/demo/make_content.sh" "$build/content" "$build/app"
fi
