#!/usr/bin/env bash
# A whole game lost to the bees of level 1: the replay picture after the
# first lost life, the game-over picture and the name dialog after the
# third; the name typed is stored in the leaderboard file, and the start
# screen that one more key brings back shows it.
source "$(dirname "$0")/lib.sh"

e2e_seed_leaderboard
e2e_game_folder "pictures-inside"
# The prompt and the leaderboard bar are drawn together, so once the prompt
# shows, a bar would show too.
e2e_open_start_screen "$E2E_FOLDER"
game=$E2E_GAME
e2e_no_leaderboard_bar "$E2E_SHOT" || e2e_fail "a leaderboard bar shows without a leaderboard file"

level_1_shown() {
    e2e_playing_screen "$1" && e2e_shows_picture "$1" sfondopre1.bmp 800 280 0 40
}
e2e_key_until "$game" g 3 "level 1" level_1_shown
e2e_crop "$E2E_SHOT" "$e2e_work/lives-3.png" 200 18 300 0

# Standing still, the character meets the first bee within seconds.
e2e_wait_for 20 "the replay picture" e2e_shows_picture replay.bmp
e2e_wait_for 5 "level 1 again" level_1_shown
e2e_crop "$E2E_SHOT" "$e2e_work/lives-2.png" 200 18 300 0
[ "$(e2e_differing "$e2e_work/lives-3.png" "$e2e_work/lives-2.png")" -gt 0 ] ||
    e2e_fail "the status bar shows as many lives as before"

# Two more lives; the dialog covers the middle of the picture.
e2e_wait_for 45 "the game-over picture" e2e_shows_picture gameover.bmp 800 200 0 0
e2e_wait_window '^Classifica$' 10
dialog=$E2E_WINDOW
read -r gx gy gw gh <<<"$(e2e_geometry "$game")"
read -r dx dy dw dh <<<"$(e2e_geometry "$dialog")"
[ "$dx" -eq $((gx + (gw - dw) / 2)) ] && [ "$dy" -eq $((gy + (gh - dh) / 2)) ] ||
    e2e_fail "the name dialog at $dx,$dy (${dw}x$dh) is not centred over the game window at $gx,$gy (${gw}x$gh)"
e2e_keys "$dialog" a d a Return
e2e_wait_window_gone "$dialog" 5

expected=$(printf '%s\r\n' "00000000 ADA          Level 1" | od -c)
deadline=$(($(date +%s) + 5))
until [ -f "$e2e_board" ] && [ "$(od -c "$e2e_board")" = "$expected" ]; do
    [ "$(date +%s)" -lt "$deadline" ] || {
        od -c "$e2e_board" >&2
        e2e_fail "the leaderboard file does not hold the one expected line"
    }
    sleep 0.2
done

e2e_wait_for 3 "the game-over picture without the dialog" e2e_shows_picture gameover.bmp
e2e_key_until "$game" x 3 "the start screen again" e2e_start_screen_shown
e2e_wait_for 6 "the stored result on the leaderboard bar" e2e_leaderboard_bar_shown

e2e_quit_through_menu "$game"
