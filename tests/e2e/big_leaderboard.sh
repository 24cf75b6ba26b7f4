#!/usr/bin/env bash
# A leaderboard file far larger than any the game writes: a line of ours and
# then gigabytes of zeros, or millions of empty lines. The game starts, shows
# the start screen with what the file's beginning holds, and ends through
# its menu. The share of a core that it uses there goes to the log as a
# figure, never as a limit.
source "$(dirname "$0")/lib.sh"

board_line="00000750 CARLO        Level 3"

# How the file goes on after the seeded line.
cases=(
    "five-gigabytes-sparse"
    "millions-of-empty-lines"
)

e2e_game_folder "big-leaderboard"
for case in "${cases[@]}"; do
    e2e_log_line "case: $case"
    e2e_seed_leaderboard "$board_line"
    case $case in
    five-gigabytes-sparse) truncate -s 5G "$e2e_board" ;;
    millions-of-empty-lines) head -c $((32 << 20)) /dev/zero | tr '\0' '\n' >>"$e2e_board" ;;
    esac
    e2e_open_start_screen "$E2E_FOLDER"
    game=$E2E_GAME
    e2e_wait_for 5 "the leaderboard bar" e2e_leaderboard_bar_shown
    e2e_shot "start-screen-$case"

    # Wine runs the program in the process it was started as.
    if tr '\0' ' ' <"/proc/$E2E_GAME_PID/cmdline" 2>/dev/null | grep 'Velmoland\.exe' >/dev/null; then
        ticks=$(getconf CLK_TCK)
        before=$(awk '{print $14 + $15}' "/proc/$E2E_GAME_PID/stat")
        sleep 4
        after=$(awk '{print $14 + $15}' "/proc/$E2E_GAME_PID/stat")
        e2e_log_line "$case: $(((after - before) * 100 / (4 * ticks))) % of a core on the start screen"
    fi

    e2e_quit_through_menu "$game"
done
