#!/usr/bin/env bash
# A game started by its full path from a folder that has nothing to do with
# it (a file manager's, a shortcut's with an empty or wrong "Start in")
# finds the pictures by its own place: beside it or one level above it, and
# in a folder whose name lies outside every ANSI code page.
source "$(dirname "$0")/lib.sh"

elsewhere="$e2e_work/elsewhere"
mkdir -p "$elsewhere"
# folder of the game, then where the program lies inside it
for row in "game:." "above:bin" $'\u0416\u4E2D:.'; do
    e2e_game_folder "${row%%:*}"
    program_folder="$E2E_FOLDER/${row#*:}"
    mkdir -p "$program_folder"
    cp "$VELMOLAND_EXE" "$program_folder/Velmoland.exe" || e2e_fail "copying the program failed"
    e2e_open_start_screen "$elsewhere" "$program_folder/Velmoland.exe"
    e2e_quit_through_menu "$E2E_GAME"
    # The next game waits a moment after the last one closed.
    sleep 1
done
