#!/usr/bin/env bash
# A game from the keyboard: G starts it and the character drops onto the
# ground, the arrows walk it, P freezes the picture and P lets it go on, N
# shows the level-complete picture and then the next level.
source "$(dirname "$0")/lib.sh"

e2e_game_folder "pictures-inside"
e2e_open_start_screen "$E2E_FOLDER"
game=$E2E_GAME

# Level 1 is over the sky of its own background; the sprites fly lower.
level_shown() {
    e2e_playing_screen "$1" && e2e_shows_picture "$1" "$2" 800 280 0 40
}
e2e_key_until "$game" g 3 "level 1 with the status bar" level_shown sfondopre1.bmp
e2e_crop "$E2E_SHOT" "$e2e_work/level-1-status.png" 200 18 600 0

E2E_PLAYER_BEFORE=
e2e_wait_for 5 "the character standing on the ground" e2e_player_still
read -r x y <<<"$E2E_PLAYER"
[ "$y" -gt $((466 + 30)) ] || e2e_fail "the character stands at $x,$y, no lower than where it appears"

# Left first: the first bee comes from the right.
e2e_hold_key "$game" Left 0.5
e2e_wait_for 3 "the character walked left" e2e_player_left_of $((x - 24))
read -r x y <<<"$E2E_PLAYER"
e2e_hold_key "$game" Right 0.5
e2e_wait_for 3 "the character walked right" e2e_player_right_of $((x + 24))

rm -f "$e2e_work/client-before.png"
e2e_keys "$game" p
e2e_wait_for 3 "the picture frozen by P" e2e_screen_still
sleep 1
e2e_shot "still-paused"
e2e_screen_still "$E2E_SHOT" || e2e_fail "the picture changed during the pause"
e2e_keys "$game" p
e2e_wait_for 3 "the game going on after P" e2e_screen_changing

e2e_keys "$game" n
e2e_wait_for 3 "the level-complete picture" e2e_shows_picture livello.bmp
e2e_wait_for 5 "level 2 with the status bar" level_shown sfondopre2.bmp
e2e_crop "$E2E_SHOT" "$e2e_work/level-2-status.png" 200 18 600 0
[ "$(e2e_differing "$e2e_work/level-1-status.png" "$e2e_work/level-2-status.png")" -gt 0 ] ||
    e2e_fail "the status bar shows the same level number on level 2"
E2E_PLAYER_BEFORE=
e2e_wait_for 5 "the new character standing on level 2" e2e_player_still

e2e_quit_through_menu "$game"
