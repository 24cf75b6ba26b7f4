#!/usr/bin/env bash
# The game window inside the screen with a frame as tall as Windows 10's:
# the prefix is given Windows-sized caption and menu bars (WindowMetrics, in
# twips), then the game opens on a 1280 x 1024 and on a 1280 x 720 screen of
# its own. Its whole caption stays on the screen (with today's frame the
# window's top would come out at -44), and so does its bottom.
source "$(dirname "$0")/lib.sh"

source "$REPO_ROOT/scripts/wine-env"

# A prefix of the test's own, so that no other test meets the metrics.
e2e_private_prefix
place_prefix=$E2E_PREFIX
shared_display=$E2E_SHARED_DISPLAY

place_cleanup() {
    local status=$?
    [ "$status" -eq 0 ] || e2e_shot "at-failure-$screen" || true
    e2e_stop_game
    WINEPREFIX=$place_prefix wineserver -k >/dev/null 2>&1
    WINEPREFIX=$place_prefix wineserver -w >/dev/null 2>&1
    velmo_xvfb_stop
    DISPLAY=$shared_display
    (exit "$status")
    e2e_cleanup
}
trap place_cleanup EXIT
screen=none

# Windows 10's caption (34 px) and menu bar (30 px) at 100 %.
DISPLAY=$shared_display wine reg add 'HKCU\Control Panel\Desktop\WindowMetrics' /v CaptionHeight /d -510 /f \
    >>"$e2e_log" 2>&1 </dev/null || e2e_fail "setting the caption height failed"
DISPLAY=$shared_display wine reg add 'HKCU\Control Panel\Desktop\WindowMetrics' /v MenuHeight /d -450 /f \
    >>"$e2e_log" 2>&1 </dev/null || e2e_fail "setting the menu height failed"
WINEPREFIX=$place_prefix wineserver -k >/dev/null 2>&1
WINEPREFIX=$place_prefix wineserver -w >/dev/null 2>&1

e2e_game_folder "pictures-inside"
for screen in 1280x1024 1280x720; do
    velmo_xvfb_start "${screen}x24" || e2e_fail "no X display of $screen could be started"
    export DISPLAY=$VELMO_DISPLAY
    e2e_log_line "screen $screen on $DISPLAY"
    e2e_start_game "$E2E_FOLDER"
    e2e_wait_window '^Velmoland ' 20
    E2E_GAME=$E2E_WINDOW
    # The window is made at its first size, then fitted around the playing
    # area and placed: read it once it holds the 640 rows.
    for ((tenth = 0; tenth < 50; tenth++)); do
        read -r left top width height <<<"$(e2e_geometry "$E2E_GAME")"
        [ "${height:-0}" -gt 640 ] && break
        sleep 0.1
    done
    e2e_log_line "window at $left,$top, $width x $height"
    screen_height=${screen#*x}
    [ "$top" -ge 0 ] || e2e_fail "on $screen the window's top is at $top, its caption above the screen"
    [ "$left" -ge 0 ] || e2e_fail "on $screen the window's left edge is at $left"
    [ $((top + height)) -le "$screen_height" ] ||
        e2e_fail "on $screen the window's bottom is at $((top + height)), below the screen"
    e2e_find_client "$E2E_GAME" 10
    # The caption and menu bar are Windows-sized, or the test shows nothing.
    frame=$((E2E_CY - top))
    [ "$frame" -ge 60 ] || e2e_fail "the frame above the client area is $frame px: the metrics did not apply"
    e2e_wait_for 5 "the start screen" e2e_start_screen_shown
    e2e_quit_through_menu "$E2E_GAME"
    WINEPREFIX=$place_prefix wineserver -k >/dev/null 2>&1
    WINEPREFIX=$place_prefix wineserver -w >/dev/null 2>&1
    velmo_xvfb_stop
    sleep 1
done
screen=none
