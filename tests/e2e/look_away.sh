#!/usr/bin/env bash
# Another program in front during play: Wine's Notepad opens beside the game
# window and takes the activation, and the game's picture stands still until
# the player comes back and presses P.
source "$(dirname "$0")/lib.sh"

notepad_pid=
look_away_cleanup() {
    local status=$?
    if [ -n "$notepad_pid" ]; then
        kill "$notepad_pid" 2>/dev/null
        wait "$notepad_pid" 2>/dev/null
    fi
    (exit "$status")
    e2e_cleanup
}
trap look_away_cleanup EXIT

# The caption is drawn in the active colour (Wine's default, 3296FA).
game_caption_active() {
    read -r left top _ <<<"$(e2e_geometry "$game")"
    [ "$(convert "$1" -crop "1x1+$((left + 300))+$((top + 8))" +repage -depth 8 txt:- 2>/dev/null |
        grep -o '#[0-9A-F]\{6\}')" = "#3296FA" ]
}

e2e_game_folder "pictures-inside"
e2e_open_start_screen "$E2E_FOLDER"
game=$E2E_GAME
e2e_key_until "$game" g 3 "play with the status bar" e2e_playing_screen
rm -f "$e2e_work/client-before.png"
e2e_wait_for 3 "the level moving" e2e_screen_changing

# Notepad keeps its place in the registry: right of the game window, which
# it then leaves in sight.
for value in "iWindowPosX 960" "iWindowPosY 0" "iWindowPosDX 300" "iWindowPosDY 300"; do
    read -r name number <<<"$value"
    "$WINE" reg add 'HKCU\Software\Microsoft\Notepad' /v "$name" /t REG_DWORD /d "$number" /f \
        >>"$e2e_log" 2>&1 </dev/null || e2e_fail "setting Notepad's $name failed"
done
"$WINE" notepad </dev/null >>"$e2e_log" 2>&1 &
notepad_pid=$!
e2e_wait_window 'Notepad' 20
notepad=$E2E_WINDOW
read -r left _ <<<"$(e2e_geometry "$notepad")"
[ "${left:-0}" -ge 900 ] || e2e_fail "Notepad opened at x = $left, over the game window"

# Notepad's window may show a moment before it takes the activation.
game_caption_inactive() {
    ! game_caption_active "$1"
}
e2e_wait_for 5 "the game window no longer active" game_caption_inactive

# The character stands still and a bee takes a life about 5.6 s into the
# level; on a busy machine Notepad may take the activation while the picture
# between lives shows (1.5 s), and the level it opens starts paused. From
# then on nothing of the game may move for two seconds.
sleep 2
rm -f "$e2e_work/client-before.png"
e2e_shot "away-first"
e2e_screen_compare "$E2E_SHOT"
sleep 2
e2e_shot "away-last"
e2e_screen_still "$E2E_SHOT" || e2e_fail "the game went on while Notepad was in front"

# The player clicks the game window to bring it back: it comes in front,
# and still waits; P lets it go on. (The X input focus alone does not
# activate a window that Wine does not let the window manager handle.)
xdotool mousemove $((E2E_CX + 400)) $((E2E_CY + 300)) click 1 || e2e_fail "clicking the game window failed"
e2e_wait_for 3 "the game window active again" game_caption_active
sleep 1
e2e_shot "back"
e2e_screen_still "$E2E_SHOT" || e2e_fail "the game went on before P"
e2e_keys "$game" p
e2e_wait_for 3 "the level moving again after P" e2e_screen_changing

kill "$notepad_pid" 2>/dev/null
wait "$notepad_pid" 2>/dev/null
notepad_pid=
e2e_quit_through_menu "$game"
