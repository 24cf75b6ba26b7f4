#!/usr/bin/env bash
# The start screen, with the game started from a folder next to the picture
# folder: the title, the logo, the blinking prompt on its blue bar and the
# leaderboard bar going through the lines of the leaderboard file.
source "$(dirname "$0")/lib.sh"

e2e_game_folder "pictures-above"
mkdir -p "$E2E_FOLDER/bin"
e2e_seed_leaderboard "00001500 ANNA         Level 4" "00000350 BRUNO        Level 2"
e2e_open_start_screen "$E2E_FOLDER/bin"
game=$E2E_GAME
[[ $E2E_WINDOW_NAME =~ ^Velmoland\ .+ ]] || e2e_fail "the title \"$E2E_WINDOW_NAME\" lacks the notice after \"Velmoland \""

e2e_wait_prompt_blinks 5

# A new line every five draws of 500 ms: two lines, then the first again.
e2e_wait_for 5 "the leaderboard bar" e2e_leaderboard_bar_shown
e2e_crop_bar "$E2E_SHOT" "$e2e_work/bar-first.png"
e2e_wait_for 6 "the second leaderboard line" e2e_bar_other_than "$e2e_work/bar-first.png"
e2e_wait_for 6 "the first leaderboard line again" e2e_bar_same_as "$e2e_work/bar-first.png"

e2e_quit_through_menu "$game"
