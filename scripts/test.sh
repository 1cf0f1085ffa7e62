#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test three ways:
#   offscreen    the whole suite, as a developer runs it (build/)
#   desktop      the window tests (CTest label "window") again on a virtual X display with a window
#                manager, where placement, sizes, focus and the end of the program are a desktop's
#                (Xvfb and openbox, started here on a free display and stopped however the run ends)
#   metacity     the window-manager test once more under a window manager that follows the windows'
#                hints where openbox has rules of its own (Xvfb and metacity, likewise)
#   sanitizers   the whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer
#                (build-asan/), built beside the normal build and run beside the other two
# The full output of each step is kept in <build>/test-logs/; a step that fails prints its
# failures there and makes the script fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QM_BUILD_DIR:-$root/build}
asan_build=${QM_ASAN_BUILD_DIR:-$root/build-asan}
jobs=${QM_JOBS:-$(nproc)}
logs=$build/test-logs
werror="-DQM_WERROR=ON ${QM_CMAKE_ARGS:-}"
started=$SECONDS

# Every background step gets a process group of its own (job control is on while it starts), so
# that the end of the script, a failure or Ctrl+C stops it with everything it started: compilers,
# tests, the X server.
children=()
xdir=""
# A process and all it started, also those that went into process groups of their own (CTest
# starts each test in one).
tree() {
  local c
  for c in $(cat /proc/"$1"/task/*/children 2>/dev/null); do tree "$c"; done
  echo "$1"
}
cleanup() {
  local p pids=()
  for p in "${children[@]}"; do pids+=($(tree "$p")); done
  for p in "${children[@]}"; do kill -- "-$p" 2>/dev/null || true; done
  [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
  for p in "${children[@]}"; do wait "$p" 2>/dev/null || true; done
  [ -z "$xdir" ] || rm -rf "$xdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

say() { printf '== %-11s %s\n' "$1" "$2"; }
took() { local s=$((SECONDS - $1)); printf '%dm%02ds' $((s / 60)) $((s % 60)); }

# What a failed step leaves on the screen: the failing tests' own output, or the build's last lines.
report_failure() {
  local name=$1 log=$2 time=${3:-}
  say "$name" "FAILED${time:+ in $time} (full output: $log)"
  if grep -q 'tests failed out of' "$log"; then
    grep -E '^(FAIL!|   (Actual|Expected|Loc)|[0-9]+% tests passed|[[:space:]]+[0-9]+ - )|ERROR: |runtime error:|SUMMARY: ' \
      "$log" | head -n 150 || true
  else
    tail -n 60 "$log"
  fi
}

# Runs a step with its output in a log; prints one line when it is done.
step() {
  local name=$1 log=$2 t=$SECONDS
  shift 2
  if "$@" >"$log" 2>&1; then
    local summary
    summary=$(grep -E '^[0-9]+% tests passed' "$log" | tail -n1 || true)
    say "$name" "ok in $(took "$t")${summary:+: $summary}"
  else
    report_failure "$name" "$log" "$(took "$t")"
    return 1
  fi
}

run_suite() { # <build folder> [ctest options...]
  local dir=$1
  shift
  (cd "$dir" && QM_CONTENT_DIR="$dir/content" ctest --output-on-failure "$@")
}
# One test at a time: a window manager gives the focus to one window only.
run_desktop_suite() { QM_TEST_DISPLAY=$display run_suite "$build" -L window; }
# Openbox offers minimise on every framed window by a rule of its own; what the windows ask of a
# window manager that follows their hints is checked again under metacity.
run_hints_suite() { QM_TEST_DISPLAY=$display run_suite "$build" -R '^test_window_manager$'; }

# Starts Xvfb on a free display and a window manager on it (openbox or metacity), waits until the
# window manager manages the screen and sets `display` to the display.
start_desktop() {
  local wm=$1
  local dir
  dir=$(mktemp -d "$xdir/$wm.XXXX")
  mkfifo "$dir/displayfd"
  set -m
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/displayfd" >"$logs/xvfb-$wm.log" 2>&1 &
  set +m
  children+=($!)
  local number
  if ! read -r -t 20 number <"$dir/displayfd"; then
    echo "Xvfb did not start (see $logs/xvfb-$wm.log)"
    return 1
  fi
  display=":$number"
  set -m
  case $wm in
    openbox)
      XDG_CONFIG_HOME="$dir" XDG_CACHE_HOME="$dir" DISPLAY=$display \
        openbox --sm-disable --startup "touch $dir/managed" >"$logs/$wm.log" 2>&1 &
      ;;
    *)
      XDG_CONFIG_HOME="$dir" XDG_CACHE_HOME="$dir" GSETTINGS_BACKEND=memory DISPLAY=$display \
        "$wm" --replace --sm-disable >"$logs/$wm.log" 2>&1 &
      ;;
  esac
  set +m
  children+=($!)
  local i
  for i in $(seq 200); do
    # Openbox says so itself; another window manager has named itself on the root window.
    if [ "$wm" = openbox ]; then
      [ -e "$dir/managed" ] && return 0
    elif DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      return 0
    fi
    sleep 0.1
  done
  echo "$wm did not start on $display (see $logs/$wm.log)"
  return 1
}

bash "$root/scripts/setup.sh"
# Both builds share the one package check above.
export QM_SETUP_STAMP=$build/.setup-packages
mkdir -p "$logs"
rm -f "$logs"/*.log

# The sanitizer build starts now, at a lower priority, and runs its suite when it is built.
sanitizers() {
  QM_BUILD_DIR=$asan_build QM_CMAKE_ARGS="$werror -DQM_SANITIZE=ON -DQM_BUILD_BENCH=OFF" \
    nice -n 10 bash "$root/scripts/build.sh" &&
    run_suite "$asan_build" --parallel "$jobs"
}
set -m
step sanitizers "$logs/sanitizers.log" sanitizers &
asan=$!
set +m
children+=($asan)

status=0
if step build "$logs/build.log" env QM_BUILD_DIR="$build" QM_CMAKE_ARGS="$werror" bash "$root/scripts/build.sh"; then
  step offscreen "$logs/offscreen.log" run_suite "$build" --parallel "$jobs" || status=1
  xdir=$(mktemp -d)
  if start_desktop openbox >"$logs/desktop-start.log" 2>&1; then
    step desktop "$logs/desktop.log" run_desktop_suite || status=1
  else
    report_failure desktop "$logs/desktop-start.log"
    status=1
  fi
  if start_desktop metacity >"$logs/metacity-start.log" 2>&1; then
    step metacity "$logs/metacity-desktop.log" run_hints_suite || status=1
  else
    report_failure metacity "$logs/metacity-start.log"
    status=1
  fi
else
  # The same sources will not build with sanitizers either: no need to wait for them.
  say all "FAILED after $(took "$started")"
  exit 1
fi
# The sanitizer step yielded to the two runs above; with nothing left to yield to, it would still
# get a tenth of a busy machine and take an hour. Only root may raise a priority again.
[ "$(id -u)" -ne 0 ] || renice -n 0 -p $(tree "$asan") >/dev/null 2>&1 || true
wait "$asan" || status=1
remaining=()
for p in "${children[@]}"; do [ "$p" = "$asan" ] || remaining+=("$p"); done
children=("${remaining[@]}")

# One closing line over the four runs, in the plain form a reader of many runners knows.
passed=0
failed=0
for log in "$logs"/offscreen.log "$logs"/desktop.log "$logs"/metacity-desktop.log "$logs"/sanitizers.log; do
  line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" 2>/dev/null | tail -n1 || true)
  [ -n "$line" ] || continue
  f=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
  n=$(sed -E 's/.* tests failed out of ([0-9]+).*/\1/' <<<"$line")
  passed=$((passed + n - f))
  failed=$((failed + f))
done
echo "tests: $passed passed, $failed failed"
if [ $status -eq 0 ]; then
  say all "passed in $(took "$started")"
else
  say all "FAILED after $(took "$started")"
fi
exit $status
