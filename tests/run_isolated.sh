#!/usr/bin/env bash
# Runs one test executable with its own settings store, data folder and working folder, so that no
# test reads or writes a real user's settings or notes.
# Offscreen by default; with QM_TEST_DISPLAY set (for example ":64") on that X display instead,
# where a window manager decides placement, sizes, focus and the end of the program as on a desktop.
set -u
exe=$1; shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
mkdir -p "$tmp/config" "$tmp/data" "$tmp/work" "$tmp/runtime"
chmod 700 "$tmp/runtime"
if [ -n "${QM_TEST_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=xcb DISPLAY="$QM_TEST_DISPLAY"
else
  export QT_QPA_PLATFORM=offscreen
fi
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/runtime"
export TMPDIR="$tmp"
# Only used by a build with sanitizers.
here=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0:use_tls=0"
export UBSAN_OPTIONS="suppressions=$here/ubsan.supp:print_stacktrace=1:halt_on_error=1"
cd "$tmp/work" || exit 1
# Root reads and writes any file whatever its permission bits, so a test of an unreadable notes file
# or a read-only settings folder would prove nothing under root (CI runs as root). Without the two
# capabilities that override them, root meets the bits of its own files as their owner does.
if [ "$(id -u)" -eq 0 ]; then
  setpriv --bounding-set=-dac_override,-dac_read_search -- "$exe" "$@"
else
  "$exe" "$@"
fi
