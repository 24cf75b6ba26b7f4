#!/usr/bin/env bash
# The setup program as a player meets it, under Wine:
# 1. run by hand, page by page, in Italian (welcome, for whom, folder,
#    Start-menu folder, desktop shortcut, installing, finish), with no
#    licence page and no "Nullsoft" line, captions without a trailing space,
#    a ticked "Crea un collegamento sul desktop" box, and a ticked "Avvia
#    Velmoland" box on the last page that starts the installed game; the
#    game started from the Start-menu shortcut, in the install folder;
# 2. run again silently over the installed copy: /AllUsers with a /D=
#    holding a space, given as Wine's cmd passes it, moves the copy there
#    and the empty folders the first one needed go; a later version (a
#    throw-away package of version 1.2.1) goes into that remembered folder;
#    /CurrentUser replaces the copy for everyone with one in the player's
#    own programs folder, and /S alone then upgrades that one in place:
#    always one copy and one Add/Remove entry, with its install date and
#    home page, the shortcuts following the copy, nothing asked; run by
#    hand over it, the setup program offers "Solo per me" and the copy's
#    folder without a trailing backslash;
# 3. the uninstaller of the player's own copy, started from its Italian
#    Start-menu entry, shows the folder without a trailing backslash, says
#    on its confirmation page that the leaderboard stays, ends on
#    "Disinstallazione completata", takes away everything it put there (the
#    desktop shortcut and the folders it made included), and leaves the
#    leaderboard byte for byte as it was.
# The pages' screenshots are kept in build/e2e-work/installer/shots/.
source "$(dirname "$0")/lib.sh"
: "${WINDOW_TEXTS:?}"

package="Velmoland-1.2.0-win32-setup"
setup="$BUILD_DIR/$package.exe"
player_exe="$BUILD_DIR/player/Velmoland.exe"
command -v makensis >/dev/null 2>&1 || e2e_fail "makensis is missing (scripts/setup installs nsis)"
# The build.packages test made them (ctest runs it first).
[ -f "$setup" ] || e2e_fail "$setup is missing: the build.packages test makes it"

# Making a shortcut under Wine would also write menu entries into the home
# folder of whoever runs the test. The WINE wrapper sets the DLL overrides of
# its own, so Wine is called here with the test's environment as it stands.
setup_wine() {
    WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d" wine "$@" </dev/null >>"$e2e_log" 2>&1
}
# A silent run must ask nothing: one that waits for an answer never ends.
# /S goes first: a /D= takes the rest of the command line.
setup_silently() {
    local program=$1
    shift
    WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d" timeout 90 wine "$program" /S "$@" \
        </dev/null >>"$e2e_log" 2>&1
    local status=$?
    [ "$status" -ne 124 ] || e2e_fail "the silent run of $1 still waits after 90 s"
    return "$status"
}
windows_path() {
    "$WINE" winepath -w "$1" 2>/dev/null </dev/null | tr -d '\r'
}
unix_path() {
    "$WINE" winepath -u "$1" 2>/dev/null </dev/null | tr -d '\r'
}

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmoland'
# Prints the value NAME of the Add/Remove entry under HIVE (HKLM, the
# machine's, or HKCU, the player's own), or nothing.
entry_value() {
    "$WINE" reg query "$1\\$uninstall_key" /v "$2" 2>/dev/null </dev/null | tr -d '\r' |
        awk -v name="$2" '$1 == name && $2 ~ /^REG_/ {sub(/^ *[^ ]+ +REG_[A-Z_]+ +/, ""); print}'
}
# Every entry Add/Remove Programs would list for the game, the machine's
# and the player's.
entries_named_velmoland() {
    local hive
    for hive in HKLM HKCU; do
        "$WINE" reg query "$hive\Software\Microsoft\Windows\CurrentVersion\Uninstall" /s 2>/dev/null </dev/null
    done | tr -d '\r' | grep -c 'DisplayName *REG_SZ *Velmoland'
}
key_exists() {
    "$WINE" reg query "$1" >/dev/null 2>&1 </dev/null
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
                if ((flags & 0x80)); then iconv -f UTF-16LE -t UTF-8; else cat; fi | tr -d '\0')
        fi
        place=$((place + 2 + size))
    done
}

# The pid of a Wine process of this prefix whose command line holds TEXT,
# or nothing. Other tests' programs may name the same files and carry the
# same prefix in their environment (a package build runs makensis on the
# setup program), so only Wine's own processes count.
prefix_process() {
    local pid
    for pid in /proc/[0-9]*; do
        [[ $(readlink "$pid/exe" 2>/dev/null) == */wine* ]] || continue
        { tr '\0' ' ' <"$pid/cmdline"; } 2>/dev/null | grep -F -- "$1" >/dev/null || continue
        if { tr '\0' '\n' <"$pid/environ"; } 2>/dev/null | grep -xF "WINEPREFIX=$WINEPREFIX" >/dev/null; then
            echo "${pid#/proc/}"
            return 0
        fi
    done
}
# Waits at most SECONDS until no process of this prefix has TEXT in its
# command line.
wait_process_gone() {
    local text=$1 seconds=$2 deadline pid
    deadline=$(($(date +%s%N) + seconds * 1000000000))
    while pid=$(prefix_process "$text") && [ -n "$pid" ]; do
        [ "$(date +%s%N)" -lt "$deadline" ] || e2e_fail "\"$text\" (pid $pid) still runs after $seconds s"
        sleep 0.1
    done
}
# The uninstaller copies itself into the temporary folder, starts the copy
# on the install folder and returns at once; the copy is known by that
# folder on its command line.
wait_uninstaller() {
    wait_process_gone "_?=$1" "$2"
    e2e_log_line "the uninstaller's copy has ended"
}

# --- the pages ---------------------------------------------------------------

# Starts writing down every caption beginning with PREFIX that a window
# wears, into the file NAME.captions.
watch_captions() {
    watch_stop="$e2e_work/$2.stop"
    watch_file="$e2e_work/$2.captions"
    rm -f "$watch_stop"
    "$WINE" "$CAPTION_WATCH" "$1" "$(windows_path "$watch_stop")" </dev/null >"$watch_file" 2>>"$e2e_log" &
    watch_pid=$!
}
# Stops the watcher and checks that it saw CAPTION and that no caption
# ended in a space.
check_captions() {
    touch "$watch_stop"
    wait "$watch_pid"
    e2e_log_line "captions seen: $(tr '\n' ' ' <"$watch_file")"
    grep -qxF "$1|" <(tr -d '\r' <"$watch_file") || e2e_fail "the caption \"$1\" was never seen"
    tr -d '\r' <"$watch_file" | grep ' |$' >/dev/null && e2e_fail "a caption ended in a space for a moment:
$(tr -d '\r' <"$watch_file")"
    return 0
}

# The lines window_texts prints for the visible window CAPTION (its caption,
# then each control: class|text|state), or nothing.
window_texts() {
    "$WINE" "$WINDOW_TEXTS" "$1" 2>/dev/null </dev/null | tr -d '\r'
}
# Waits at most SECONDS until the window CAPTION shows a control whose line
# holds TEXT; sets PAGE to all its lines and PAGE_WINDOW to its X window.
wait_page() {
    local caption=$1 text=$2 seconds=$3 deadline
    deadline=$(($(date +%s%N) + seconds * 1000000000))
    while :; do
        PAGE=$(window_texts "$caption")
        if grep -qF -- "$text" <<<"$PAGE"; then
            PAGE_WINDOW=$(xdotool search --name "^$caption\$" 2>/dev/null | head -1)
            [ -n "$PAGE_WINDOW" ] && return 0
        fi
        [ "$(date +%s%N)" -lt "$deadline" ] || e2e_fail "no page of \"$caption\" shows \"$text\"; last seen:
$PAGE"
        sleep 0.2
    done
}
# Presses KEY on the page shown, again only while that page stays as it was
# (a key that arrives before the page is ready for it is lost; one more on
# the next page would press its button), and waits for a page showing TEXT.
next_page() {
    local caption=$1 key=$2 text=$3 before=$PAGE try tenth
    for ((try = 0; try < 4; try++)); do
        e2e_keys "$PAGE_WINDOW" "$key"
        for ((tenth = 0; tenth < 15; tenth++)); do
            sleep 0.2
            [ "$(window_texts "$caption")" = "$before" ] || break 2
        done
    done
    wait_page "$caption" "$text" 20
}
# Saves the page shown as shots/page-NAME.png, cropped to its window, and
# checks what every page must be: Italian, with no branding line, no licence
# and a caption without a trailing space (window_texts finds the window by
# its exact caption).
check_page() {
    local name=$1 left top width height
    e2e_shot "page-$name"
    read -r left top width height <<<"$(e2e_geometry "$PAGE_WINDOW")"
    [ -n "$height" ] && convert "$E2E_SHOT" -crop "${width}x${height}+${left}+${top}" +repage \
        "$e2e_shots/page-$name.png"
    grep -qi 'nullsoft' <<<"$PAGE" && e2e_fail "the page $name shows a Nullsoft line:
$PAGE"
    grep -qiE 'licen[sz]|cpack' <<<"$PAGE" && e2e_fail "the page $name is about a licence:
$PAGE"
    grep -qE '\|(&?Next|&?Back|Cancel|&?Install|&?Close|&?Uninstall)( >)?\|' <<<"$PAGE" &&
        e2e_fail "the page $name has English buttons:
$PAGE"
    return 0
}
expect_line() {
    grep -qxF -- "$1" <<<"$PAGE" || e2e_fail "the page $2 lacks the line \"$1\":
$PAGE"
}

# A copy left by an earlier run that was stopped halfway would change what
# the setup program offers.
for hive in HKLM HKCU; do
    if [ -n "$(entry_value $hive UninstallString)" ]; then
        e2e_log_line "removing the copy an earlier run left installed ($hive)"
        setup_silently "$(entry_value $hive UninstallString | tr -d '"')"
        wait_uninstaller "$(entry_value $hive InstallLocation)" 60
    fi
done

# Checks that PROGRAM wears the game's icon: every image of the icon file,
# all eight sizes, lies in it byte for byte (the setup program holds the
# game compressed, so what is found is its own). Compared as hexadecimal
# text: the PNG image holds line feeds, which grep reads as line ends.
hex_of() {
    od -An -v -tx1 "$@" | tr -d ' \n'
}
check_icon() {
    local icon="$REPO_ROOT/resources/velmoland.ico" image program
    program=$(hex_of "$1")
    for ((image = 0; image < $(le_number "$icon" 4 2); image++)); do
        grep -qF "$(hex_of -j "$(le_number "$icon" $((6 + 16 * image + 12)) 4)" \
            -N "$(le_number "$icon" $((6 + 16 * image + 8)) 4)" "$icon")" <<<"$program" ||
            e2e_fail "$2 lacks image $image of the game's icon"
    done
}
check_icon "$setup" "the setup program"

# Wine links a user's desktop to the home folder of whoever runs it: the
# prefix gets a desktop of its own, so that the shortcut stays inside it.
for desktop in "$WINEPREFIX"/drive_c/users/*/Desktop; do
    if [ -L "$desktop" ]; then
        rm "$desktop" && mkdir "$desktop" || e2e_fail "cannot give the prefix a desktop of its own"
    fi
done

# A leaderboard of earlier games, which no step below may touch.
e2e_seed_leaderboard "00002500 CARLA        Level 5" "00000100 DINO         Level 1"
cp "$e2e_board" "$e2e_work/leaderboard-kept.txt"
touch "$e2e_work/before-install"

# Checks that FOLDER holds exactly the packed files, with the program EXE,
# and that the one Add/Remove entry, under HIVE, names FOLDER (WINDOWS) and
# VERSION, the day of the install and the game's home page.
check_installed() {
    local hive=$1 folder=$2 windows=$3 exe=$4 version=$5 expected installed row value other
    local install_day
    install_day=$(date +%Y%m%d)
    expected=$(
        echo README-players.txt
        echo Uninstall.exe
        echo Velmoland.exe
        for picture in "$REPO_ROOT"/images_games/*.bmp; do
            echo "images_games/$(basename "$picture")"
        done
    )
    installed=$(cd "$folder" 2>/dev/null && find . -type f | sed 's|^\./||' | sort)
    [ "$installed" = "$(echo "$expected" | sort)" ] ||
        e2e_fail "$folder holds other files than expected:$(diff <(echo "$expected" | sort) <(echo "$installed"))"
    cmp -s "$folder/Velmoland.exe" "$exe" || e2e_fail "the program in $folder is not $exe"
    diff -r "$folder/images_games" "$REPO_ROOT/images_games" >/dev/null || e2e_fail "the pictures in $folder differ"
    for row in "DisplayName=Velmoland" "DisplayVersion=$version" "Publisher=Velmo Games" \
        "DisplayIcon=$windows\\Velmoland.exe" "InstallLocation=$windows" \
        "UninstallString=\"$windows\\Uninstall.exe\"" "InstallDate=$install_day" \
        "URLInfoAbout=https://velmoland.example.org/"; do
        value=$(entry_value "$hive" "${row%%=*}")
        # Installed a moment ago: maybe yesterday, just before midnight.
        [ "${row%%=*}" = InstallDate ] && [ "$value" = "$(date -d '1 minute ago' +%Y%m%d)" ] && continue
        [ "$value" = "${row#*=}" ] || e2e_fail "Add/Remove entry ${row%%=*} ($hive) is \"$value\", not \"${row#*=}\""
    done
    [ "$(entries_named_velmoland)" -eq 1 ] || e2e_fail "Add/Remove Programs lists $(entries_named_velmoland) entries named Velmoland"
    other=HKCU
    [ "$hive" = HKCU ] && other=HKLM
    ! key_exists "$other\\Software\\Velmoland" || e2e_fail "$other\\Software\\Velmoland is left from the other kind of copy"
    cmp -s "$e2e_board" "$e2e_work/leaderboard-kept.txt" || e2e_fail "the leaderboard changed or went"
}

# The one file or folder of this prefix whose path matches PATTERN (find's
# -path), or a failure naming WHAT.
only_one() {
    local found
    found=$(find "$WINEPREFIX/drive_c" -path "$1" 2>/dev/null)
    [ -n "$found" ] || e2e_fail "no $2"
    [ "$(wc -l <<<"$found")" -eq 1 ] || e2e_fail "more than one $2: $found"
    echo "$found"
}
# True when PATH lies in the folders of everyone (HIVE HKLM) or of the
# player (HKCU).
of_kind() {
    case $1:$2 in
    HKLM:*/ProgramData/* | HKLM:*/users/Public/*) return 0 ;;
    HKCU:*/users/Public/*) return 1 ;;
    HKCU:*/users/*) return 0 ;;
    esac
    return 1
}
# Checks the Start-menu folder, in the Start menu of everyone (HIVE HKLM) or
# of the player (HKCU): the two Italian entries, the game's started in
# FOLDER (WINDOWS), the uninstaller's; and the desktop shortcut beside it.
# Sets MENU, DESKTOP_SHORTCUT and UNINSTALLER.
check_menu() {
    local hive=$1 windows=$2 entries
    MENU=$(only_one '*/Start Menu/Programs/Velmoland' "Start-menu folder Velmoland")
    of_kind "$hive" "$MENU" || e2e_fail "the Start-menu folder of a $hive copy is $MENU"
    DESKTOP_SHORTCUT=$(only_one '*/Desktop/Velmoland.lnk' "desktop shortcut")
    of_kind "$hive" "$DESKTOP_SHORTCUT" || e2e_fail "the desktop shortcut of a $hive copy is $DESKTOP_SHORTCUT"
    read_shortcut "$DESKTOP_SHORTCUT"
    [ "$LNK_TARGET" = "$windows\\Velmoland.exe" ] || e2e_fail "the desktop shortcut starts \"$LNK_TARGET\""
    [ "$LNK_WORKING_FOLDER" = "$windows" ] || e2e_fail "the desktop shortcut starts in \"$LNK_WORKING_FOLDER\""
    entries=$(cd "$MENU" && ls)
    [ "$entries" = "$(printf '%s\n' 'Disinstalla Velmoland.lnk' Velmoland.lnk)" ] ||
        e2e_fail "the Start-menu folder holds: $entries"
    read_shortcut "$MENU/Disinstalla Velmoland.lnk"
    [ "$LNK_TARGET" = "$windows\\Uninstall.exe" ] || e2e_fail "Disinstalla Velmoland starts \"$LNK_TARGET\""
    UNINSTALLER=$LNK_TARGET
    read_shortcut "$MENU/Velmoland.lnk"
    [ "$LNK_TARGET" = "$windows\\Velmoland.exe" ] || e2e_fail "the shortcut starts \"$LNK_TARGET\""
    [ "$LNK_WORKING_FOLDER" = "$windows" ] || e2e_fail "the shortcut starts in \"$LNK_WORKING_FOLDER\""
}

# --- 1. by hand, page by page --------------------------------------------------

installer="Installazione di Velmoland"
e2e_log_line "running the setup program by hand"
(setup_wine "$setup") &
setup_pid=$!
stop_setup() {
    kill "$setup_pid" 2>/dev/null
    local pid
    pid=$(prefix_process "$package.exe") && [ -n "$pid" ] && kill "$pid" 2>/dev/null
    return 0
}
trap 'status=$?; stop_setup; (exit $status); e2e_cleanup' EXIT

wait_page "$installer" "Static|$installer|" 30
expect_line "caption|$installer" welcome
expect_line "Button|&Avanti >|" welcome
grep -qF "installerà Velmoland 1.2.0" <<<"$PAGE" || e2e_fail "the welcome page does not say what it installs:
$PAGE"
check_page 1-welcome

# For whom: Wine runs every program with an administrator's rights, so the
# page is there, for everyone ticked. No licence page before it.
next_page "$installer" Return "Static|Per chi installare|"
expect_line "Button|Per tutti gli utenti di questo computer|checked" for-whom
expect_line "Button|Solo per me|unchecked" for-whom
check_page 2-for-whom

next_page "$installer" Return "Static|Selezione cartella installazione|"
default_folder=$(unix_path 'C:\Program Files\Velmoland')
expect_line 'Edit|C:\Program Files\Velmoland|' folder
check_page 3-folder

next_page "$installer" Return "Static|Selezione cartella menu Start|"
expect_line "Edit|Velmoland|" start-menu
check_page 4-start-menu

next_page "$installer" Return "Static|Collegamento sul desktop|"
expect_line "Button|Crea un collegamento sul desktop|checked" desktop
check_page 5-desktop

next_page "$installer" Return "Static|Installazione di Velmoland completata.|"
expect_line "Button|Avvia Velmoland|checked" finish
check_page 6-finish
check_installed HKLM "$default_folder" 'C:\Program Files\Velmoland' "$player_exe" 1.2.0
check_icon "$default_folder/Uninstall.exe" "the uninstaller"

# "Chiudi" with the box ticked starts the installed game.
e2e_keys "$PAGE_WINDOW" Return
installed_game='C:\Program Files\Velmoland\Velmoland.exe'
deadline=$(($(date +%s) + 20))
until E2E_GAME_PID=$(prefix_process "$installed_game") && [ -n "$E2E_GAME_PID" ]; do
    [ "$(date +%s)" -lt "$deadline" ] || e2e_fail "the finish page did not start $installed_game"
    sleep 0.2
done
# Its working folder is the install folder.
[ "$(readlink "/proc/$E2E_GAME_PID/cwd")" = "$(readlink -f "$default_folder")" ] ||
    e2e_fail "the game started from the finish page works in $(readlink "/proc/$E2E_GAME_PID/cwd")"
e2e_wait_window '^Velmoland ' 20
E2E_GAME=$E2E_WINDOW
e2e_find_client "$E2E_GAME" 10
e2e_wait_for 5 "the start screen" e2e_start_screen_shown
e2e_keys "$E2E_GAME" alt+f
sleep 0.3
e2e_keys "$E2E_GAME" e
wait_process_gone "$installed_game" 10
E2E_GAME_PID=
wait "$setup_pid" || e2e_fail "the setup program run by hand failed"

# The game started as the Start menu starts it.
check_menu HKLM 'C:\Program Files\Velmoland'
e2e_open_start_screen "$(unix_path "$LNK_WORKING_FOLDER")" "$(unix_path "$LNK_TARGET")"
e2e_quit_through_menu "$E2E_GAME"

# --- 2. over the installed copy, silently ----------------------------------------

# Same version, for everyone, into another folder whose name holds a space,
# two folders below any that exists: the first copy goes. Wine quotes an
# argument with a space, which NSIS would take as part of the folder, so the
# command line is written whole, as a player starting it from Linux would,
# through cmd. /D= must come last and unquoted: it takes the rest.
made_folders="$e2e_work/Altro posto"
install_folder="$made_folders/Giochi/Velmoland"
install_windows="$(windows_path "$e2e_work")\\Altro posto\\Giochi\\Velmoland"
e2e_log_line "installing 1.2.0 again, for everyone, into $install_windows"
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d" timeout 90 wine cmd /c \
    "$(windows_path "$setup") /S /AllUsers /D=$install_windows" </dev/null >>"$e2e_log" 2>&1 ||
    e2e_fail "the setup program failed, or still waits after 90 s"
[ ! -e "$default_folder" ] || e2e_fail "the first copy stays behind: $(cd "$default_folder" && find . | tr '\n' ' ')"
check_installed HKLM "$install_folder" "$install_windows" "$player_exe" 1.2.0

# A later version, packed as the package target packs, with this build
# tree's program standing in for its new one. No /D=: it finds the folder.
bumped="$e2e_work/bumped"
mkdir -p "$bumped"
if ! cmake -DSOURCE_DIR="$REPO_ROOT" -DPLAYER_EXE="$VELMOLAND_EXE" -DOUTPUT_DIR="$bumped" -DVERSION=1.2.1 \
    -DMAKENSIS="$(command -v makensis)" -P "$REPO_ROOT/cmake/make-packages.cmake" >>"$e2e_work/package.log" 2>&1; then
    tail -20 "$e2e_work/package.log" >&2
    e2e_fail "making the setup program of 1.2.1 failed"
fi
bumped_setup="$bumped/Velmoland-1.2.1-win32-setup.exe"
# A picture spoilt since the first install is whole again after the upgrade.
printf 'spoilt' >"$install_folder/images_games/logo.bmp"
e2e_log_line "upgrading to 1.2.1 silently"
setup_silently "$bumped_setup" || e2e_fail "the setup program of 1.2.1 failed"
[ ! -e "$default_folder" ] || e2e_fail "the upgrade went into $default_folder, not the installed copy's folder"
check_installed HKLM "$install_folder" "$install_windows" "$VELMOLAND_EXE" 1.2.1
check_menu HKLM "$install_windows"

# Only for the player: the copy for everyone, which these rights may take
# away, goes with its Start-menu folder, its desktop shortcut and the two
# folders it made; the new one goes into the player's own programs folder.
local_data=$(dirname "$(dirname "$(dirname "$e2e_board")")")
user_programs="$local_data/Programs"
[ -e "$user_programs" ] && programs_were_there=1 || programs_were_there=0
e2e_log_line "installing 1.2.0 only for the player"
setup_silently "$setup" /CurrentUser || e2e_fail "the setup program failed with /CurrentUser"
[ ! -e "$made_folders" ] || e2e_fail "the folders made for the copy for everyone stay: $(cd "$made_folders" && find . | tr '\n' ' ')"
! key_exists "HKLM\\$uninstall_key" || e2e_fail "the entry for everyone stays beside the player's"
user_windows=$(windows_path "$user_programs")\\Velmoland
check_installed HKCU "$user_programs/Velmoland" "$user_windows" "$player_exe" 1.2.0
check_menu HKCU "$user_windows"
[ ! -e "$default_folder" ] || e2e_fail "the player's copy went into $default_folder"

# /S alone over the player's copy: it stays the player's, in its folder.
e2e_log_line "upgrading the player's copy to 1.2.1 silently"
setup_silently "$bumped_setup" || e2e_fail "the setup program of 1.2.1 failed over the player's copy"
check_installed HKCU "$user_programs/Velmoland" "$user_windows" "$VELMOLAND_EXE" 1.2.1
check_menu HKCU "$user_windows"

# Run by hand over the player's copy, the setup program offers that copy's
# kind and its folder as the entry keeps it, without a trailing backslash;
# it is stopped there.
e2e_log_line "running the setup program of 1.2.1 by hand over the player's copy"
(setup_wine "$bumped_setup") &
again_pid=$!
wait_page "$installer" "Static|$installer|" 30
next_page "$installer" Return "Static|Per chi installare|"
expect_line "Button|Solo per me|checked" for-whom-again
next_page "$installer" Return "Static|Selezione cartella installazione|"
expect_line "Edit|$user_windows|" folder-again
kill "$(prefix_process "Velmoland-1.2.1-win32-setup.exe")" 2>/dev/null
wait_process_gone "Velmoland-1.2.1-win32-setup.exe" 10
wait "$again_pid"
check_installed HKCU "$user_programs/Velmoland" "$user_windows" "$VELMOLAND_EXE" 1.2.1

# --- 3. uninstalling, from its Start-menu entry ------------------------------------

uninstall_caption="Disinstallazione di Velmoland"
e2e_log_line "uninstalling with $UNINSTALLER"
watch_captions "$uninstall_caption" uninstaller
setup_wine "$UNINSTALLER" || e2e_fail "the uninstaller failed to start"
wait_page "$uninstall_caption" "Button|&Disinstalla|" 30
expect_line "caption|$uninstall_caption" uninstall
expect_line "Edit|$user_windows|" uninstall
grep -qF "La classifica dei migliori risultati non viene cancellata" <<<"$PAGE" ||
    e2e_fail "the uninstaller's confirmation page does not say that the leaderboard stays:
$PAGE"
check_page 7-uninstall
next_page "$uninstall_caption" Return "Static|Disinstallazione completata|"
expect_line "caption|$uninstall_caption" uninstalled
check_page 8-uninstalled
grep -qF "Installazione completata" <<<"$PAGE" && e2e_fail "the uninstaller ends on the setup program's words:
$PAGE"
e2e_keys "$PAGE_WINDOW" Return
wait_uninstaller "$user_windows\\" 60
check_captions "$uninstall_caption"

[ ! -e "$user_programs/Velmoland" ] || e2e_fail "left behind: $(cd "$user_programs/Velmoland" && find . | tr '\n' ' ')"
if [ "$programs_were_there" = 0 ] && [ -e "$user_programs" ]; then
    e2e_fail "the programs folder the setup made stays: $user_programs"
fi
[ ! -e "$MENU" ] || e2e_fail "the Start-menu folder $MENU is left behind"
[ ! -e "$DESKTOP_SHORTCUT" ] || e2e_fail "the desktop shortcut $DESKTOP_SHORTCUT is left behind"
for key in "HKCU\\$uninstall_key" 'HKCU\Software\Velmoland' "HKLM\\$uninstall_key" 'HKLM\Software\Velmoland'; do
    ! key_exists "$key" || e2e_fail "$key is left behind"
done
cmp -s "$e2e_board" "$e2e_work/leaderboard-kept.txt" || e2e_fail "the leaderboard changed or went"
# Wine writes menu entries from a process of its own, so they are looked
# for once everything has ended.
menus="${XDG_DATA_HOME:-$HOME/.local/share}"
if [ -n "$(find "$menus/applications" "$menus/icons" -newer "$e2e_work/before-install" -name '*Velmoland*' 2>/dev/null)" ]; then
    e2e_fail "Wine wrote menu entries or icons into $menus"
fi
e2e_log_line "installed by hand, moved, upgraded, made the player's own, played, uninstalled; the leaderboard is whole"
