#!/usr/bin/env bash
# The setup program as a player meets it, silently under Wine: it installs
# the program, the pictures and the read-me into the folder asked for, makes
# a Start-menu shortcut that starts the game in that folder and an
# Add/Remove Programs entry; the game starts from there; the uninstaller
# registered in that entry takes all of it away again and leaves the
# leaderboard byte for byte as it was.
source "$(dirname "$0")/lib.sh"

package="Velmoland-1.2.0-win32-setup"
setup="$e2e_work/$package.exe"
command -v makensis >/dev/null 2>&1 || e2e_fail "makensis is missing (scripts/setup installs nsis)"
e2e_log_line "making the setup program"
if ! cmake --build "$BUILD_DIR" --target Velmoland >"$e2e_work/package.log" 2>&1 ||
    ! cpack -G NSIS --config "$BUILD_DIR/CPackConfig.cmake" -B "$e2e_work" >>"$e2e_work/package.log" 2>&1; then
    tail -30 "$e2e_work/package.log" >&2
    e2e_fail "making the setup program failed"
fi
[ -f "$setup" ] || e2e_fail "$setup was not made"

# Making a shortcut under Wine would also write menu entries into the home
# folder of whoever runs the test. The WINE wrapper sets the DLL overrides of
# its own, so Wine is called here with the test's environment as it stands.
setup_wine() {
    WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d" wine "$@" </dev/null >>"$e2e_log" 2>&1
}
windows_path() {
    "$WINE" winepath -w "$1" 2>/dev/null </dev/null | tr -d '\r'
}
unix_path() {
    "$WINE" winepath -u "$1" 2>/dev/null </dev/null | tr -d '\r'
}

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmoland'
# Prints the value NAME of the Add/Remove entry, or nothing.
entry_value() {
    "$WINE" reg query "$uninstall_key" /v "$1" 2>/dev/null </dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name && $2 ~ /^REG_/ {sub(/^ *[^ ]+ +REG_[A-Z_]+ +/, ""); print}'
}

# The unsigned little-endian number of SIZE bytes at OFFSET of FILE.
le_number() {
    od -An -tu"$3" -j "$2" -N "$3" --endian=little "$1" | tr -d ' '
}
# Reads a shortcut file (its header, item list, link information and
# strings, in their order); sets LNK_TARGET (the local path it starts) and
# LNK_WORKING_FOLDER.
read_shortcut() {
    local file=$1 flags place size count bit
    LNK_TARGET=
    LNK_WORKING_FOLDER=
    flags=$(le_number "$file" 20 4)
    place=76
    if ((flags & 0x1)); then
        place=$((place + 2 + $(le_number "$file" "$place" 2)))
    fi
    if ((flags & 0x2)); then
        LNK_TARGET=$(dd if="$file" bs=1 skip=$((place + $(le_number "$file" $((place + 16)) 4))) \
            count=1024 status=none | tr '\0' '\n' | head -1)
        place=$((place + $(le_number "$file" "$place" 4)))
    fi
    for bit in 0x4 0x8 0x10 0x20 0x40; do
        ((flags & bit)) || continue
        count=$(le_number "$file" "$place" 2)
        size=$((flags & 0x80 ? count * 2 : count))
        if [ "$bit" = 0x10 ]; then
            LNK_WORKING_FOLDER=$(dd if="$file" bs=1 skip=$((place + 2)) count="$size" status=none |
                if ((flags & 0x80)); then iconv -f UTF-16LE -t UTF-8; else cat; fi)
        fi
        place=$((place + 2 + size))
    done
}

# The uninstaller copies itself into the temporary folder, starts the copy
# on the install folder and returns at once; the copy is known by that
# folder on its command line. Waits at most SECONDS for it to end.
wait_uninstaller() {
    local folder=$1 seconds=$2 deadline pid running seen=
    deadline=$(($(date +%s%N) + seconds * 1000000000))
    while :; do
        running=
        for pid in /proc/[0-9]*; do
            if tr '\0' ' ' <"$pid/cmdline" 2>/dev/null | grep -qF "_?=$folder"; then
                running=${pid#/proc/}
                break
            fi
        done
        if [ -z "$running" ]; then
            e2e_log_line "the uninstaller's copy ${seen:+(pid $seen) }has ended"
            return 0
        fi
        seen=$running
        [ "$(date +%s%N)" -lt "$deadline" ] || e2e_fail "the uninstaller (pid $running) still runs after $seconds s"
        sleep 0.1
    done
}

# The setup program wears the game's icon: every image of the icon file lies
# in it byte for byte (the program itself is in it compressed).
icon="$REPO_ROOT/resources/velmoland.ico"
for ((image = 0; image < $(le_number "$icon" 4 2); image++)); do
    bytes=$(od -An -v -tx1 -j "$(le_number "$icon" $((6 + 16 * image + 12)) 4)" \
        -N "$(le_number "$icon" $((6 + 16 * image + 8)) 4)" "$icon" | tr -s ' \n' ' ' | sed 's/ *$//; s/ /\\x/g')
    LC_ALL=C grep -qaP "$bytes" "$setup" || e2e_fail "the setup program lacks image $image of the game's icon"
done

# A leaderboard of earlier games, which no step below may touch.
e2e_seed_leaderboard "00002500 CARLA        Level 5" "00000100 DINO         Level 1"
cp "$e2e_board" "$e2e_work/leaderboard-kept.txt"

install_folder="$e2e_work/Programs/Velmoland"
mkdir -p "$(dirname "$install_folder")"
install_windows=$(windows_path "$install_folder")
[ -n "$install_windows" ] || e2e_fail "no Windows path for $install_folder"
# /D= must come last and unquoted: it takes the rest of the command line.
e2e_log_line "installing into $install_windows"
touch "$e2e_work/before-install"
setup_wine "$setup" /S "/D=$install_windows" || e2e_fail "the setup program failed"

expected=$(
    echo README-players.txt
    echo Uninstall.exe
    echo Velmoland.exe
    for picture in "$REPO_ROOT"/images_games/*.bmp; do
        echo "images_games/$(basename "$picture")"
    done
)
installed=$(cd "$install_folder" 2>/dev/null && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$(echo "$expected" | sort)" ] ||
    e2e_fail "the install folder holds other files than expected:$(diff <(echo "$expected" | sort) <(echo "$installed"))"
cmp -s "$install_folder/Velmoland.exe" "$VELMOLAND_EXE" || e2e_fail "the installed program is not the one just built"
diff -r "$install_folder/images_games" "$REPO_ROOT/images_games" >/dev/null || e2e_fail "the installed pictures differ"

# Add/Remove Programs.
for row in "DisplayName=Velmoland" "DisplayVersion=1.2.0" "Publisher=Velmo Games" \
    "DisplayIcon=$install_windows\\Velmoland.exe" "UninstallString=\"$install_windows\\Uninstall.exe\""; do
    value=$(entry_value "${row%%=*}")
    [ "$value" = "${row#*=}" ] || e2e_fail "Add/Remove entry ${row%%=*} is \"$value\", not \"${row#*=}\""
done

# The shortcut, started as the Start menu starts it.
shortcut=$(find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/Velmoland/Velmoland.lnk' 2>/dev/null | head -1)
[ -n "$shortcut" ] || e2e_fail "no Start-menu shortcut Velmoland\\Velmoland.lnk"
read_shortcut "$shortcut"
[ "$LNK_TARGET" = "$install_windows\\Velmoland.exe" ] || e2e_fail "the shortcut starts \"$LNK_TARGET\""
[ "$LNK_WORKING_FOLDER" = "$install_windows" ] || e2e_fail "the shortcut starts in \"$LNK_WORKING_FOLDER\""
e2e_open_start_screen "$(unix_path "$LNK_WORKING_FOLDER")" "$(unix_path "$LNK_TARGET")"
e2e_quit_through_menu "$E2E_GAME"

# Uninstalling, as Add/Remove Programs does it.
uninstaller=$(entry_value UninstallString | tr -d '"')
e2e_log_line "uninstalling with $uninstaller"
setup_wine "$uninstaller" /S || e2e_fail "the uninstaller failed"
wait_uninstaller "$install_windows\\" 60

[ ! -e "$install_folder" ] || e2e_fail "left behind: $(cd "$install_folder" && find . | tr '\n' ' ')"
[ ! -e "$(dirname "$shortcut")" ] || e2e_fail "the Start-menu folder $(dirname "$shortcut") is left behind"
"$WINE" reg query "$uninstall_key" >/dev/null 2>&1 </dev/null && e2e_fail "the Add/Remove entry is left behind"
cmp -s "$e2e_board" "$e2e_work/leaderboard-kept.txt" || e2e_fail "the leaderboard changed or went"
# Wine writes menu entries from a process of its own, so they are looked
# for once everything has ended.
menus="${XDG_DATA_HOME:-$HOME/.local/share}"
if [ -n "$(find "$menus/applications" "$menus/icons" -newer "$e2e_work/before-install" -name '*Velmoland*' 2>/dev/null)" ]; then
    e2e_fail "Wine wrote menu entries or icons into $menus"
fi
e2e_log_line "installed, played, uninstalled; the leaderboard is whole"
