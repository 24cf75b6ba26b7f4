#!/usr/bin/env bash
# A game from the keyboard: G starts it and the character drops onto the
# ground, P freezes the picture and P lets it go on, the arrows walk the
# character, N shows the level-complete picture and then the next level.
source "$(dirname "$0")/lib.sh"

e2e_game_folder "pictures-inside"
e2e_open_start_screen "$E2E_FOLDER"
game=$E2E_GAME

# A level's sky is its own background picture; the sprites fly lower.
level_shown() {
    e2e_playing_screen "$1" && e2e_shows_picture "$1" "$2" 800 280 0 40
}
# Worked out before the level starts, whose time runs short (below).
e2e_player_colour
e2e_key_until "$game" g 3 "level 1 with the status bar" level_shown sfondopre1.bmp
e2e_crop "$E2E_SHOT" "$e2e_work/level-1-status.png" 200 18 600 0

E2E_PLAYER_BEFORE=
e2e_wait_for 5 "the character standing on the ground" e2e_player_still
read -r x y <<<"$E2E_PLAYER"
[ "$y" -gt $((466 + 30)) ] || e2e_fail "the character stands at $x,$y, no lower than where it appears"

# The first bee reaches the middle some five seconds into the level, so the
# game is paused whenever the test looks and runs only while it walks.
rm -f "$e2e_work/client-before.png"
e2e_keys "$game" p
e2e_wait_for 3 "the picture frozen by P" e2e_screen_still
sleep 1
e2e_shot "still-paused"
e2e_screen_still "$E2E_SHOT" || e2e_fail "the picture changed during the pause"

walk() {
    local key=$1
    e2e_keys "$game" p
    e2e_hold_key "$game" "$key" 0.3
    e2e_keys "$game" p
}
walk Left
e2e_wait_for 3 "the character walked left after P" e2e_player_left_of $((x - 24))
read -r x y <<<"$E2E_PLAYER"
walk Right
e2e_wait_for 3 "the character walked right" e2e_player_right_of $((x + 24))

e2e_keys "$game" p n
e2e_wait_for 3 "the level-complete picture" e2e_shows_picture livello.bmp
e2e_wait_for 5 "level 2 with the status bar" level_shown sfondopre2.bmp
e2e_crop "$E2E_SHOT" "$e2e_work/level-2-status.png" 200 18 600 0
[ "$(e2e_differing "$e2e_work/level-1-status.png" "$e2e_work/level-2-status.png")" -gt 0 ] ||
    e2e_fail "the status bar shows the same level number on level 2"
E2E_PLAYER_BEFORE=
e2e_wait_for 5 "the new character standing on level 2" e2e_player_still

e2e_quit_through_menu "$game"
