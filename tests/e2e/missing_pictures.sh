#!/usr/bin/env bash
# Started where no picture folder can be found (as from inside a zip
# archive), the game says so in an error box and ends with exit code 1.
# The program lies there too: the built one would find the repository's
# pictures one level above itself.
source "$(dirname "$0")/lib.sh"

folder="$e2e_work/no-pictures"
mkdir -p "$folder/images"
cp "$VELMOLAND_EXE" "$folder/Velmoland.exe" || e2e_fail "copying the program failed"
e2e_start_game "$folder" "$folder/Velmoland.exe"

e2e_wait_window '^Errore$' 20
box=$E2E_WINDOW
e2e_shot "error-box"
if xdotool search --name '^Velmoland' >/dev/null 2>&1; then
    e2e_fail "a game window was opened without pictures"
fi
e2e_keys "$box" Return
e2e_wait_exit 10
[ "$E2E_EXIT_CODE" -eq 1 ] || e2e_fail "exit code $E2E_EXIT_CODE, expected 1"
