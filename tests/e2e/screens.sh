#!/usr/bin/env bash
# The game on four screens a player has, each an X screen of its own with
# the prefix's DPI (LogPixels, which Wine gives a DPI-aware program) and a
# taskbar (the X root's _NET_WORKAREA): the window lies inside the work area
# with its caption, at the zoom closest to the screen's scale that fits, its
# picture in exact blocks, and the name dialog shows the longest name whole.
# On 1920 x 1080 the full screen both ways and back, a chosen size kept for
# the next start, and a kept size that no longer fits given up.
source "$(dirname "$0")/lib.sh"

source "$REPO_ROOT/scripts/wine-env"

# A prefix of the test's own, so that no other test meets its DPI or its
# remembered sizes.
e2e_private_prefix
shared_display=$E2E_SHARED_DISPLAY
settings_key='HKCU\Software\Velmo Games\Velmoland'

screens_server_down() {
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
}

screens_cleanup() {
    local status=$?
    e2e_stop_game
    screens_server_down
    velmo_xvfb_stop
    DISPLAY=$shared_display
    (exit "$status")
    e2e_cleanup
}
trap screens_cleanup EXIT

screens_reg() {
    wine reg "$@" >>"$e2e_log" 2>&1 </dev/null || e2e_fail "wine reg $* failed"
}

# A screen of WIDTHxHEIGHT at DPI with a work area of WORK (left,top,w,h).
screens_open() {
    local size=$1 dpi=$2 work=$3
    screens_server_down
    velmo_xvfb_stop
    velmo_xvfb_start "${size}x24" || e2e_fail "no X display of $size could be started"
    export DISPLAY=$VELMO_DISPLAY
    xprop -root -format _NET_WORKAREA 32c -set _NET_WORKAREA "$work" ||
        e2e_fail "setting the work area failed"
    screens_reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
    screens_server_down
    e2e_log_line "screen $size at $dpi DPI, work area $work"
}

# The client area's corner, found by the marker drawn zoom times: sets
# E2E_CX and E2E_CY.
screens_find_client() {
    local id=$1 zoom=$2 left top origin try
    for ((try = 0; try < 50; try++)); do
        read -r left top _ <<<"$(e2e_geometry "$id")"
        if e2e_shot "client" && [ -n "$top" ]; then
            origin=$(convert "$E2E_SHOT" -crop "80x200+$left+$top" +repage -depth 8 txt:- 2>/dev/null |
                awk -v ox="$left" -v oy="$top" -v z="$zoom" '
                NR > 1 {
                    split($1, p, /[,:]/)
                    for (f = 2; f <= NF; f++)
                        if (substr($f, 1, 1) == "#") { c[p[1] "," p[2]] = toupper(substr($f, 2, 6)); break }
                }
                END {
                    for (row = 0; row < 200; row++)
                        for (col = 0; col < 70; col++)
                            if (c[col "," row] == "00FF00" && c[col - 1 "," row] != "00FF00" &&
                                c[col "," row - 1] != "00FF00" && c[col + z - 1 "," row] == "00FF00" &&
                                c[col + z "," row] == "FFFFFF" && c[col + 2 * z "," row] == "FF0000") {
                                print ox + col, oy + row; exit
                            }
                }')
            if [ -n "$origin" ]; then
                read -r E2E_CX E2E_CY <<<"$origin"
                return 0
            fi
        fi
        e2e_game_running || e2e_fail "the game ended before its window showed the marker"
        sleep 0.2
    done
    e2e_fail "no marker of zoom $zoom in window $id"
}

# The start screen's picture at (x, y) of the last shot is in exact blocks
# of ZOOM and, reduced, the logo picture.
screens_sharp_at() {
    local x=$1 y=$2 zoom=$3 shown="$e2e_work/shown.png" reduced="$e2e_work/reduced.png"
    local regrown="$e2e_work/regrown.png" w=$((800 * zoom)) h=$((640 * zoom))
    convert "$E2E_SHOT" -crop "${w}x${h}+$x+$y" +repage "$shown" || return 1
    convert "$shown" -sample 800x640 "$reduced" || return 1
    convert "$reduced" -sample "${w}x${h}" "$regrown" || return 1
    [ "$(e2e_differing "$shown" "$regrown")" -eq 0 ] || return 1
    # The logo below the leaderboard's line and above the prompt's bar.
    [ "$(e2e_differing "${reduced}[800x440+0+160]" "$REPO_ROOT/images_games/logo.bmp[800x440+0+160]")" -le 3 ]
}

screens_start() {
    e2e_start_game "$E2E_FOLDER"
    e2e_wait_window '^Velmoland ' 20
    E2E_GAME=$E2E_WINDOW
}

# Waits for the window to take the outer size of a client WxH, and reads it.
screens_window_place() {
    local w=$1 h=$2 try
    for ((try = 0; try < 50; try++)); do
        read -r left top width height <<<"$(e2e_geometry "$E2E_GAME")"
        [ "${width:-0}" -ge "$w" ] && [ "${height:-0}" -gt "$h" ] && return 0
        sleep 0.1
    done
    e2e_fail "the window never grew to a client of $w x $h: $width x $height"
}

# The window lies in the work area with its caption, its client area is the
# picture at ZOOM and shows it sharp.
screens_check_window() {
    local zoom=$1 work_w=$2 work_h=$3
    screens_window_place $((800 * zoom)) $((640 * zoom))
    e2e_log_line "window at $left,$top, $width x $height"
    [ "$left" -ge 0 ] && [ "$top" -ge 0 ] || e2e_fail "the window's corner is at $left,$top"
    [ $((left + width)) -le "$work_w" ] || e2e_fail "the window's right edge is at $((left + width))"
    [ $((top + height)) -le "$work_h" ] || e2e_fail "the window's bottom is at $((top + height)), under the taskbar"
    screens_find_client "$E2E_GAME" "$zoom"
    [ $((width - (E2E_CX - left))) -ge $((800 * zoom)) ] || e2e_fail "the client area is narrower than zoom $zoom"
    [ $((E2E_CY - top + 640 * zoom)) -le "$height" ] || e2e_fail "the client area is shorter than zoom $zoom"
    e2e_wait_for 5 "the start screen in blocks of $zoom" screens_shot_sharp "$E2E_CX" "$E2E_CY" "$zoom"
}

screens_shot_sharp() {
    local shot=$1
    shift
    E2E_SHOT=$shot
    screens_sharp_at "$@"
}

# The name dialog's layout test, run in this prefix at this DPI.
screens_name_dialog() {
    local dpi=$1
    (cd "$REPO_ROOT" && wine "$BUILD_DIR/tests/gui/gui_tests.exe" \
        --gtest_filter='NameDialog.TheLongestNameIsSeenWholeInTheBox:NameDialog.OpensOverADisabledOwnerWithItsThreeControls' \
        >>"$e2e_log" 2>&1 </dev/null) || e2e_fail "at $dpi DPI the name dialog does not show the longest name whole"
}

# The window covering the whole 1920 x 1080 screen.
screens_wait_full_screen() {
    local try
    for ((try = 0; try < 50; try++)); do
        [ "$(e2e_geometry "$E2E_GAME")" = "0 0 1920 1080" ] && return 0
        sleep 0.1
    done
    e2e_fail "$1 gave $(e2e_geometry "$E2E_GAME"), not the whole screen"
}

screens_quit() {
    e2e_quit_through_menu "$E2E_GAME"
    screens_server_down
}

e2e_game_folder "pictures-inside"

# 4K at 200 %: zoom 2 chosen; 3x chosen from the menu is the next start's.
screens_open 3840x2160 192 0,0,3840,2080
screens_name_dialog 192
screens_start
screens_check_window 2 3840 2080
e2e_keys "$E2E_GAME" alt+o d Down Down Return
screens_check_window 3 3840 2080
screens_quit
screens_start
screens_check_window 3 3840 2080
screens_quit

# 1080p at 150 %: the kept 3x does not fit, 1x is taken; full screen.
screens_open 1920x1080 144 0,0,1920,1020
screens_name_dialog 144
screens_start
screens_check_window 1 1920 1020
read -r window_left window_top window_width window_height <<<"$(e2e_geometry "$E2E_GAME")"
e2e_keys "$E2E_GAME" F11
screens_wait_full_screen "F11"
# Whole pixels: 1x centred on black.
E2E_CX=560 E2E_CY=220
e2e_wait_for 5 "whole pixels, centred" screens_shot_sharp 560 220 1
[ "$(e2e_colours "$E2E_SHOT" 560 1080 -560 -220)" = "000000" ] || e2e_fail "the left border is not black"
cp "$E2E_SHOT" "$e2e_work/full-whole-pixels.png"
e2e_keys "$E2E_GAME" F11
screens_window_place 800 640
[ "$left $top $width $height" = "$window_left $window_top $window_width $window_height" ] ||
    e2e_fail "back from full screen the window is $left $top $width $height, was $window_left $window_top $window_width $window_height"
screens_find_client "$E2E_GAME" 1
# Filling the height, chosen from the menu, then full screen, kept.
e2e_keys "$E2E_GAME" alt+o d a
e2e_keys "$E2E_GAME" alt+Return
screens_wait_full_screen "Alt+Enter"
screens_quit
screens_start
screens_wait_full_screen "the kept full screen"
# 1350 x 1080 from column 285: every row, black beside it, and the
# prompt's blue bar (480, 600 of the picture) drawn into it since.
filled_shown() {
    local shot=$1
    E2E_CX=0 E2E_CY=0
    [ "$(e2e_colours "$shot" 284 1080 0 0)" = "000000" ] &&
        [ "$(e2e_colours "$shot" 284 1080 1636 0)" = "000000" ] &&
        [ "$(e2e_colours "$shot" 1300 1 310 1079 | grep -vc '^000000$')" -gt 0 ] &&
        [ "$(e2e_colours "$shot" 1300 1 310 0 | grep -vc '^000000$')" -gt 0 ] &&
        [ "$(e2e_colours "$shot" 1 1080 290 0 | grep -vc '^000000$')" -gt 0 ] &&
        e2e_colours "$shot" 40 6 1120 1020 | grep -x '0000FF' >/dev/null
}
e2e_wait_for 10 "the picture filling the height" filled_shown
cp "$E2E_SHOT" "$e2e_work/full-fill-height.png"
e2e_keys "$E2E_GAME" alt+Return
screens_window_place 800 640
screens_quit
screens_reg add "$settings_key" /v FullScreen /t REG_DWORD /d 0 /f

# 1440p at 125 % and a small laptop at 100 % with a taskbar.
screens_open 2560x1440 120 0,0,2560,1440
screens_name_dialog 120
screens_start
screens_check_window 1 2560 1440
screens_quit

screens_open 1366x768 96 0,0,1366,728
screens_name_dialog 96
screens_start
screens_check_window 1 1366 728
screens_quit
