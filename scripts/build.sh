#!/usr/bin/env bash
# Configures and builds the project into build/ (or $QM_BUILD_DIR), then makes the sample content.
#   build.sh [target...]   builds only the named targets (default: everything)
# Extra configure options come from $QM_CMAKE_ARGS. CMake runs only for a new build folder or
# options that differ from the cached ones; after that the build itself reruns it when a
# CMakeLists.txt changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QM_BUILD_DIR:-$root/build}
QM_BUILD_DIR=$build bash "$root/scripts/setup.sh"

defines=(-DCMAKE_BUILD_TYPE=RelWithDebInfo ${QM_CMAKE_ARGS:-})
# CMake is needed for a new build folder, or when a requested -D option is not yet the cached value.
needs_configure() {
  [ -f "$build/build.ninja" ] && [ -f "$build/CMakeCache.txt" ] || return 0
  local line name value
  declare -A cached
  while IFS= read -r line; do
    [[ $line =~ ^([A-Za-z0-9_.+-]+):[A-Z]+=(.*)$ ]] && cached[${BASH_REMATCH[1]}]=${BASH_REMATCH[2]}
  done <"$build/CMakeCache.txt"
  for line in "${defines[@]}"; do
    [[ $line == -D* ]] || continue
    name=${line#-D}
    value=${name#*=}
    name=${name%%=*}
    name=${name%%:*}
    [ "${cached[$name]-}" = "$value" ] || return 0
  done
  return 1
}
if needs_configure; then
  cmake -S "$root" -B "$build" -G Ninja "${defines[@]}" >/dev/null
fi

targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" --parallel "${QM_JOBS:-$(nproc)}" "${targets[@]}"
if [ -f "$root/demo/make_content.sh" ]; then
  bash "$root/demo/make_content.sh" "$build/content" "$build/app"
fi
