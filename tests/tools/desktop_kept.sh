#!/usr/bin/env bash
# A test ends for ctest when its output pipe closes, not when its program
# ends. Wine starts a desktop process whenever a program needs a desktop and
# none is open, by forking that program, so the desktop process holds the
# program's output until the desktop closes, a second after the last program
# on it has ended. Here a short program runs while a longer one keeps the
# desktop busy: its pipe must close as it ends, which holds only when the
# desktop was opened outside the test (scripts/test keeps it open).
set -uo pipefail
: "${REPO_ROOT:?}" "${BUILD_DIR:?}" "${DESKTOP_HOLDER:?}"
source "$REPO_ROOT/scripts/wine-env"
velmo_lane_env "$BUILD_DIR"
velmo_wine_exports "$WINEPREFIX"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/output"

# Whatever ran before has ended: with no holder the desktop now closes.
sleep 1.5
(
  cat "$work/output" >/dev/null
  date +%s%N >"$work/closed"
) &
reader=$!
wine "$DESKTOP_HOLDER" 300 >"$work/output" 2>&1 </dev/null &
short=$!
sleep 0.2
wine "$DESKTOP_HOLDER" 4000 >/dev/null 2>&1 </dev/null &
long=$!
wait "$short"
ended=$(date +%s%N)
wait "$reader"
held=$((($(cat "$work/closed") - ended) / 1000000))
wait "$long"
echo "the short program's output closed $held ms after it ended"
if ((held > 1500)); then
  echo "FAIL: a desktop process started by the program held its output open" >&2
  exit 1
fi
