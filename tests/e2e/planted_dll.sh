#!/usr/bin/env bash
# DLLs dropped beside the game, as in a downloads folder, never run: with
# Wine told to prefer a DLL it finds over its own (as Windows does for DLLs
# that are not known ones), a comctl32.dll, a winmm.dll and a bcrypt.dll
# beside the game leave no marker by the time its start screen shows, whose
# logo was checked with the system's SHA-256, and the winmm.dll and the
# bcrypt.dll none either while the game plays through a lost life, with its
# sound, its joystick probes and the pictures of a level; the libraries it
# calls are the system's.
source "$(dirname "$0")/lib.sh"
: "${PLANTED_DLL:?}"

e2e_game_folder "downloads"
folder=$E2E_FOLDER
cp "$VELMOLAND_EXE" "$folder/Velmoland.exe" || e2e_fail "copying the program failed"
for dll in winmm.dll comctl32.dll bcrypt.dll; do
    cp "$PLANTED_DLL" "$folder/$dll" || e2e_fail "planting $dll failed"
done

# The build's wine wrapper sets its own overrides, so the game gets one that
# adds native-first loading of the two to them, and the loader's report of
# every DLL it loads.
wine_native_first="$e2e_work/wine-native-first"
cat >"$wine_native_first" <<WRAPPER
#!/usr/bin/env bash
source "$REPO_ROOT/scripts/wine-env"
velmo_wine_exports "$WINEPREFIX"
export WINEDLLOVERRIDES="\$WINEDLLOVERRIDES;winmm,comctl32,bcrypt=n,b" WINEDEBUG=+loaddll
exec wine "\$@"
WRAPPER
chmod +x "$wine_native_first"
WINE=$wine_native_first

# Named after the DLL as it was loaded, in whatever case.
markers() {
    find "$folder" -maxdepth 1 -iname "${1:-*.dll}.ran" -printf '%f '
}

e2e_open_start_screen "$folder" "$folder/Velmoland.exe"
game=$E2E_GAME
[ -z "$(markers)" ] || e2e_fail "a planted DLL was loaded with the program: its start-up code left $(markers)"
# The comctl32.dll goes before play: Wine's own dinput8, which its winmm
# loads for the joystick, imports comctl32 and looks for it in the program's
# folder first, whatever the program has set.
rm "$folder/comctl32.dll"
level_1_shown() {
    e2e_playing_screen "$1" && e2e_shows_picture "$1" sfondopre1.bmp 800 280 0 40
}
# Every move of the character probes the joystick; the first bee costs a
# life, which plays its sound.
e2e_key_until "$game" g 3 "level 1" level_1_shown
e2e_wait_for 20 "the replay picture after a lost life" e2e_shows_picture replay.bmp
e2e_quit_through_menu "$game"

for dll in winmm.dll bcrypt.dll; do
    [ -z "$(markers "$dll")" ] || e2e_fail "the planted $dll was loaded: its start-up code left $(markers "$dll")"
    loads=$(grep -iE "loaddll.*\\\\${dll%.dll}\\.dll" "$e2e_log")
    e2e_log_line "$dll as the loader reports it: ${loads:-nothing}"
    grep -qiE "system32\\\\\\\\${dll%.dll}\\.dll" <<<"$loads" ||
        e2e_fail "the game never loaded the system's $dll, so the test saw no call into it"
done
