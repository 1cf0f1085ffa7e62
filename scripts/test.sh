#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export QM_BUILD_DIR=${QM_BUILD_DIR:-$root/build}
export QM_CMAKE_ARGS="-DQM_WERROR=ON ${QM_CMAKE_ARGS:-}"
bash "$root/scripts/build.sh"
cd "$QM_BUILD_DIR"
QM_CONTENT_DIR="$QM_BUILD_DIR/content" ctest --output-on-failure --parallel "$(nproc)"
