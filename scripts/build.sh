#!/usr/bin/env bash
# Configures and builds the project into build/ (or $QM_BUILD_DIR), then makes the sample content.
#   build.sh [target...]   builds only the named targets (default: everything)
# Extra configure options come from $QM_CMAKE_ARGS. CMake runs only for a new build folder or
# changed options; after that the build itself reruns it when a CMakeLists.txt changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QM_BUILD_DIR:-$root/build}
QM_BUILD_DIR=$build bash "$root/scripts/setup.sh"

configure=(-S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${QM_CMAKE_ARGS:-})
options_stamp="$build/.configure-options"
if [ ! -f "$build/build.ninja" ] || [ ! -f "$build/CMakeCache.txt" ] || [ ! -f "$options_stamp" ] ||
  [ "$(cat "$options_stamp")" != "${configure[*]}" ]; then
  rm -f "$options_stamp"
  cmake "${configure[@]}" >/dev/null
  echo "${configure[*]}" >"$options_stamp"
fi

targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" --parallel "${QM_JOBS:-$(nproc)}" "${targets[@]}"
if [ -f "$root/demo/make_content.sh" ]; then
  bash "$root/demo/make_content.sh" "$build/content" "$build/app"
fi
