#!/usr/bin/env bash
# A picture changed by one byte, or made gigabytes long, is refused when the
# game first needs it, at start-up or when a level begins: the message box
# says so at once, the game window closes and the program ends, and the
# leaderboard file stays as it was.
source "$(dirname "$0")/lib.sh"

board_line="00000750 CARLO        Level 3"

# picture, the key that makes the game load it ("-" for none), and the damage
cases=(
    "logo.bmp - byte"
    "sfondopre1.bmp g byte"
    "logo.bmp - sparse"
)

for case in "${cases[@]}"; do
    read -r picture key damage <<<"$case"
    e2e_log_line "case: $picture damaged ($damage)"
    e2e_seed_leaderboard "$board_line"
    cp "$e2e_board" "$e2e_work/leaderboard-seeded.txt"
    e2e_game_folder "damaged-${picture%.bmp}"
    case $damage in
    byte) e2e_damage_byte "$E2E_FOLDER/images_games/$picture" 5000 ;;
    # Nothing is written for the gigabytes: the check must not read them.
    sparse) truncate -s 4G "$E2E_FOLDER/images_games/$picture" ;;
    esac
    asked=$(date +%s%N)
    if [ "$key" = "-" ]; then
        e2e_start_game "$E2E_FOLDER"
    else
        e2e_open_start_screen "$E2E_FOLDER"
        asked=$(date +%s%N)
        e2e_keys "$E2E_GAME" "$key"
    fi

    e2e_wait_window '^errore$' 10
    e2e_log_line "the box came $((($(date +%s%N) - asked) / 1000000)) ms after the picture was asked for"
    e2e_shot "refused-${picture%.bmp}-$damage"
    e2e_keys "$E2E_WINDOW" Return
    e2e_wait_window_gone "$E2E_WINDOW" 5

    # The null picture that follows may bring the background's own load
    # message; it is dismissed too. Another refusal would be a fault.
    deadline=$(($(date +%s) + 15))
    while e2e_game_running; do
        [ "$(date +%s)" -lt "$deadline" ] || e2e_fail "the game did not end after refusing $picture"
        # xdotool matches names in any case: "errore" and "Errore" both.
        for id in $(xdotool search --name '^errore$' 2>/dev/null); do
            xwininfo -id "$id" 2>/dev/null | grep IsViewable >/dev/null || continue
            case $(xdotool getwindowname "$id" 2>/dev/null) in
            errore) e2e_fail "$picture was refused a second time" ;;
            Errore)
                e2e_shot "load-message-${picture%.bmp}"
                e2e_keys "$id" Return
                e2e_wait_window_gone "$id" 5
                ;;
            esac
        done
        sleep 0.1
    done
    e2e_wait_exit 1
    [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "after refusing $picture the game ended with exit code $E2E_EXIT_CODE"
    if xdotool search --name '^Velmoland ' >/dev/null 2>&1; then
        e2e_fail "a game window outlived the program"
    fi
    cmp -s "$e2e_board" "$e2e_work/leaderboard-seeded.txt" ||
        e2e_fail "the leaderboard file changed after refusing $picture"
done
