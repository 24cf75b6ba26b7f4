# shellcheck shell=bash
# Shared by the end-to-end tests: they drive the built game only from
# outside, the way a player does, with synthetic X keys, and judge it by X
# screenshots read back as pixels and by what stays on disk. Source it first
# thing; it sets up the test's own working folder and a trap that stops the
# game and keeps the screenshots of a failed run, however the test ends.
#
# Environment (set by CTest): VELMOLAND_EXE, REPO_ROOT, BUILD_DIR, WINE,
# WINEPREFIX, DISPLAY.

set -uo pipefail

: "${VELMOLAND_EXE:?}" "${REPO_ROOT:?}" "${BUILD_DIR:?}" "${WINEPREFIX:?}" "${DISPLAY:?}"
WINE=${WINE:-wine}
# The prefix and display of the lane ctest gave this test.
# shellcheck source=scripts/wine-env
source "$REPO_ROOT/scripts/wine-env"
velmo_lane_env "$BUILD_DIR"
export DISPLAY WINEPREFIX

e2e_name=$(basename "$0" .sh)
e2e_work="$BUILD_DIR/e2e-work/$e2e_name"
e2e_shots="$e2e_work/shots"
e2e_failures="$BUILD_DIR/e2e-failures/$e2e_name"
e2e_log="$e2e_work/wine.log"
# The pid of each test's game while it runs, so that the next test can stop
# a game whose test was killed before its trap could.
e2e_games="$BUILD_DIR/e2e-work/.games-lane$VELMO_LANE"

rm -rf "$e2e_work" "$e2e_failures"
mkdir -p "$e2e_shots" "$e2e_games"
for e2e_left in "$e2e_games"/*; do
    [ -f "$e2e_left" ] || continue
    e2e_left_pid=$(cat "$e2e_left")
    # Only a Wine program of this lane: the number may be another's by now,
    # and other tests' builds run from folders named velmoland too.
    if [[ $(readlink "/proc/$e2e_left_pid/exe" 2>/dev/null) == */wine* ]] &&
        grep -qi 'velmoland' "/proc/$e2e_left_pid/cmdline" 2>/dev/null &&
        tr '\0' '\n' <"/proc/$e2e_left_pid/environ" 2>/dev/null | grep -xF "WINEPREFIX=$WINEPREFIX" >/dev/null; then
        echo "stopping the game left behind by $(basename "$e2e_left") (pid $e2e_left_pid)" >&2
        kill -KILL "$e2e_left_pid" 2>/dev/null
    fi
    rm -f "$e2e_left"
done
: >"$e2e_log"

E2E_GAME_PID=
E2E_EXIT_CODE=
E2E_SHOT=
E2E_WINDOW=
E2E_WINDOW_NAME=
E2E_FOLDER=
E2E_GAME=
E2E_CX=
E2E_CY=
e2e_shot_count=0
e2e_board=
e2e_board_saved=

e2e_log_line() {
    echo "[$e2e_name $(date +%T.%N | cut -c1-12)] $*" >&2
}

e2e_fail() {
    e2e_log_line "FAIL: $*"
    exit 1
}

e2e_cleanup() {
    local status=$?
    trap - EXIT
    if [ "$status" -ne 0 ]; then
        e2e_shot "at-failure" || true
        mkdir -p "$e2e_failures"
        cp "$e2e_shots"/*.png "$e2e_log" "$e2e_failures"/ 2>/dev/null
        e2e_log_line "screenshots of this run: $e2e_failures"
    fi
    e2e_stop_game
    e2e_restore_leaderboard
    exit "$status"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# --- the game process -------------------------------------------------------

# Starts the game with DIR as its working directory; the picture folder is
# looked for from there, never from the program's own folder. EXE defaults to
# the built program.
e2e_start_game() {
    local dir=$1 exe=${2:-$VELMOLAND_EXE}
    [ -z "$E2E_GAME_PID" ] || e2e_fail "a game is running already"
    e2e_log_line "starting $exe in $dir"
    (cd "$dir" && exec "$WINE" "$exe" </dev/null >>"$e2e_log" 2>&1) &
    E2E_GAME_PID=$!
    echo "$E2E_GAME_PID" >"$e2e_games/$e2e_name"
    E2E_EXIT_CODE=
    E2E_CX=
    E2E_CY=
}

e2e_game_running() {
    [ -n "$E2E_GAME_PID" ] && kill -0 "$E2E_GAME_PID" 2>/dev/null
}

# Waits at most SECONDS for the game to end by itself; sets E2E_EXIT_CODE.
e2e_wait_exit() {
    local seconds=$1 deadline
    deadline=$(($(date +%s%N) + seconds * 1000000000))
    while e2e_game_running; do
        [ "$(date +%s%N)" -lt "$deadline" ] || e2e_fail "the game did not end within $seconds s"
        sleep 0.1
    done
    wait "$E2E_GAME_PID"
    E2E_EXIT_CODE=$?
    E2E_GAME_PID=
    rm -f "$e2e_games/$e2e_name"
    e2e_log_line "the game ended with exit code $E2E_EXIT_CODE"
}

e2e_stop_game() {
    [ -n "$E2E_GAME_PID" ] || return 0
    kill "$E2E_GAME_PID" 2>/dev/null
    local tenth
    for ((tenth = 0; tenth < 50; tenth++)); do
        kill -0 "$E2E_GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$E2E_GAME_PID" 2>/dev/null
    wait "$E2E_GAME_PID" 2>/dev/null
    E2E_GAME_PID=
    rm -f "$e2e_games/$e2e_name"
}

# Starts the game in DIR (the program EXE, the built one when left out) and
# waits for its start screen; sets E2E_GAME to the game window and finds its
# client area.
e2e_open_start_screen() {
    e2e_start_game "$@"
    e2e_wait_window '^Velmoland ' 20
    E2E_GAME=$E2E_WINDOW
    e2e_find_client "$E2E_GAME" 10
    e2e_wait_for 5 "the start screen" e2e_start_screen_shown
}

# --- a prefix of the test's own -------------------------------------------------

# Makes a prefix of the test's own in the working folder and switches to it,
# so that what the test changes in the registry (screen metrics, DPI,
# remembered sizes) reaches no other test: the registry copied, the C: drive
# the lane's. Wine starts a server of its own for it. Sets E2E_PREFIX, keeps
# the lane's display in E2E_SHARED_DISPLAY, and runs Windows programs with
# plain wine from then on.
e2e_private_prefix() {
    E2E_PREFIX="$e2e_work/prefix"
    mkdir -p "$E2E_PREFIX"
    cp -p "$WINEPREFIX"/*.reg "$WINEPREFIX"/.update-timestamp "$E2E_PREFIX"/ ||
        e2e_fail "copying the prefix's registry failed"
    cp -a "$WINEPREFIX/dosdevices" "$E2E_PREFIX"/
    ln -s "$WINEPREFIX/drive_c" "$E2E_PREFIX/drive_c"
    E2E_SHARED_DISPLAY=$DISPLAY
    export WINEPREFIX=$E2E_PREFIX
    WINE=wine
}

# --- working folders and pictures -------------------------------------------

# Makes NAME under the test's working folder, with a fresh copy of the
# picture folder inside it; sets E2E_FOLDER to its path.
e2e_game_folder() {
    E2E_FOLDER="$e2e_work/$1"
    rm -rf "$E2E_FOLDER"
    mkdir -p "$E2E_FOLDER"
    cp -r "$REPO_ROOT/images_games" "$E2E_FOLDER/images_games" || e2e_fail "copying the pictures failed"
}

# Turns every bit of the byte at OFFSET of FILE.
e2e_damage_byte() {
    local file=$1 offset=$2 byte
    byte=$(od -An -tu1 -j "$offset" -N1 "$file" | tr -d ' ')
    [ -n "$byte" ] || e2e_fail "$file has no byte $offset"
    printf "\\$(printf '%03o' $((byte ^ 255)))" |
        dd of="$file" bs=1 seek="$offset" conv=notrunc status=none || e2e_fail "changing $file failed"
}

# --- windows, focus and keys -------------------------------------------------

# Waits at most SECONDS for a window whose name matches the extended regular
# expression PATTERN, case included (xdotool's own search ignores case, and
# "errore" is not "Errore"); sets E2E_WINDOW to its id and E2E_WINDOW_NAME
# to its name. Fails early when the game ends first.
e2e_wait_window() {
    local pattern=$1 seconds=$2 deadline id name
    deadline=$(($(date +%s%N) + seconds * 1000000000))
    while :; do
        for id in $(xdotool search --name "$pattern" 2>/dev/null); do
            name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
            if [[ $name =~ $pattern ]]; then
                E2E_WINDOW=$id
                E2E_WINDOW_NAME=$name
                e2e_log_line "window \"$name\" is $id"
                return 0
            fi
        done
        e2e_game_running || e2e_fail "the game ended before a window \"$pattern\" appeared"
        [ "$(date +%s%N)" -lt "$deadline" ] || e2e_fail "no window \"$pattern\" within $seconds s"
        sleep 0.1
    done
}

# Waits at most SECONDS until window ID is gone.
e2e_wait_window_gone() {
    local id=$1 seconds=$2 deadline
    deadline=$(($(date +%s%N) + seconds * 1000000000))
    while xwininfo -id "$id" 2>/dev/null | grep IsViewable >/dev/null; do
        [ "$(date +%s%N)" -lt "$deadline" ] || e2e_fail "window $id still shown after $seconds s"
        sleep 0.1
    done
}

# Prints "left top width height" of window ID on the screen, or nothing.
e2e_geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF}
        END {if (h != "") print x, y, w, h}'
}

# Gives window ID the X input focus, where XTEST keys go; the game's windows
# are unmanaged, so nobody else hands it over.
e2e_focus() {
    local id=$1 try
    for ((try = 0; try < 10; try++)); do
        timeout 3 xdotool windowfocus --sync "$id" >/dev/null 2>&1
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ] && return 0
        sleep 0.2
    done
    e2e_fail "window $id does not take the focus"
}

# Sends KEYS (xdotool key names) to window ID through the X input focus.
e2e_keys() {
    local id=$1
    shift
    e2e_focus "$id"
    xdotool key --delay 80 "$@" || e2e_fail "xdotool key $* failed"
}

# Holds KEY down for SECONDS in window ID.
e2e_hold_key() {
    local id=$1 key=$2 seconds=$3
    e2e_focus "$id"
    xdotool keydown "$key" || e2e_fail "xdotool keydown $key failed"
    sleep "$seconds"
    xdotool keyup "$key" || e2e_fail "xdotool keyup $key failed"
}

# --- screenshots and pixels --------------------------------------------------

# Takes a screenshot of the whole display into E2E_SHOT. A LABEL that is
# repeated (by a wait loop) reuses its file, so only the last one is kept.
e2e_shot() {
    local label=$1 file
    file=$(ls "$e2e_shots"/*-"$label".png 2>/dev/null | head -1)
    if [ -z "$file" ]; then
        e2e_shot_count=$((e2e_shot_count + 1))
        file=$(printf '%s/%02d-%s.png' "$e2e_shots" "$e2e_shot_count" "$label")
    fi
    import -display "$DISPLAY" -window root "$file" 2>/dev/null || return 1
    E2E_SHOT=$file
}

# Finds the client area of the game window ID from the three marker pixels
# the game keeps in its top-left corner (green, white, red); sets E2E_CX and
# E2E_CY (screen position of client pixel 0,0). Fails after SECONDS.
e2e_find_client() {
    local id=$1 seconds=$2 deadline left top origin
    deadline=$(($(date +%s%N) + seconds * 1000000000))
    while :; do
        read -r left top _ <<<"$(e2e_geometry "$id")"
        if e2e_shot "find-client" && [ -n "$top" ]; then
            origin=$(e2e_marker_in "$E2E_SHOT" "$left" "$top")
            if [ -n "$origin" ]; then
                read -r E2E_CX E2E_CY <<<"$origin"
                e2e_log_line "client area at $E2E_CX,$E2E_CY"
                return 0
            fi
        fi
        e2e_game_running || e2e_fail "the game ended before its window showed the marker"
        [ "$(date +%s%N)" -lt "$deadline" ] || e2e_fail "no marker pixels in window $id within $seconds s"
        sleep 0.2
    done
}

# Prints "x y" of the marker in SHOT near the window corner X Y, or nothing.
e2e_marker_in() {
    local shot=$1 x=$2 y=$3
    convert "$shot" -crop "40x120+$x+$y" +repage -depth 8 txt:- 2>/dev/null | awk -v ox="$x" -v oy="$y" '
        NR > 1 {
            split($1, p, /[,:]/)
            for (f = 2; f <= NF; f++)
                if (substr($f, 1, 1) == "#") {
                    colour[p[1] "," p[2]] = toupper(substr($f, 2, 6))
                    break
                }
        }
        END {
            for (row = 0; row < 120; row++)
                for (col = 0; col < 38; col++)
                    if (colour[col "," row] == "00FF00" && colour[col + 1 "," row] == "FFFFFF" &&
                        colour[col + 2 "," row] == "FF0000") {
                        print ox + col, oy + row
                        exit
                    }
        }'
}

# Prints the distinct colours (RRGGBB, one a line) of the client rectangle
# WIDTH HEIGHT LEFT TOP in SHOT.
e2e_colours() {
    local shot=$1 w=$2 h=$3 x=$4 y=$5
    convert "$shot" -crop "${w}x${h}+$((E2E_CX + x))+$((E2E_CY + y))" +repage -depth 8 \
        -unique-colors txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | tr -d '#' | tr 'a-f' 'A-F'
}

# Saves the client rectangle WIDTH HEIGHT LEFT TOP of SHOT as OUT.
e2e_crop() {
    local shot=$1 out=$2 w=$3 h=$4 x=$5 y=$6
    convert "$shot" -crop "${w}x${h}+$((E2E_CX + x))+$((E2E_CY + y))" +repage "$out" ||
        e2e_fail "cropping $shot failed"
}

# Prints how many pixels differ between images A and B of the same size
# (ImageMagick file names, a crop such as "shot.png[20x10+5+5]" included).
e2e_differing() {
    local count
    count=$(compare -metric AE "$1" "$2" null: 2>&1 | awk '{print $1}')
    [[ $count =~ ^[0-9.e+]+$ ]] || e2e_fail "comparing $1 with $2 failed: $count"
    printf '%.0f\n' "$count"
}

# True when the client area of SHOT shows PICTURE (a file of
# images_games/) in the rectangle WIDTH HEIGHT LEFT TOP (all of it when left
# out), but for at most a few stray pixels such as the marker.
e2e_shows_picture() {
    local shot=$1 picture=$2 w=${3:-800} h=${4:-640} x=${5:-0} y=${6:-0}
    [ "$(e2e_differing "${shot}[${w}x${h}+$((E2E_CX + x))+$((E2E_CY + y))]" \
        "$REPO_ROOT/images_games/${picture}[${w}x${h}+$x+$y]")" -le 3 ]
}

# Runs PREDICATE SHOT ARGS... on fresh screenshots until it holds, at most
# SECONDS; false when it never does. Each try takes about half a second.
e2e_poll() {
    local seconds=$1 label=$2 deadline
    shift 2
    deadline=$(($(date +%s%N) + seconds * 1000000000))
    while :; do
        if e2e_shot "$label" && "$1" "$E2E_SHOT" "${@:2}"; then
            return 0
        fi
        e2e_game_running || return 1
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.15
    done
}

# Like e2e_poll, but fails the test with WHAT when the predicate never holds.
e2e_wait_for() {
    local seconds=$1 what=$2 label
    shift 2
    label=$(echo "$what" | tr -c 'a-zA-Z0-9\n' '-' | cut -c1-40)
    if e2e_poll "$seconds" "$label" "$@"; then
        e2e_log_line "seen: $what"
        return 0
    fi
    e2e_game_running || e2e_fail "the game ended while waiting for: $what"
    e2e_fail "not seen within $seconds s: $what"
}

# Types KEY into window ID until PREDICATE holds, at most three times, each
# time waiting SECONDS: for keys that do no harm when they arrive twice.
e2e_key_until() {
    local id=$1 key=$2 seconds=$3 what=$4 try label
    shift 4
    label=$(echo "$what" | tr -c 'a-zA-Z0-9\n' '-' | cut -c1-40)
    for ((try = 0; try < 3; try++)); do
        e2e_keys "$id" "$key"
        if e2e_poll "$seconds" "$label" "$@"; then
            e2e_log_line "seen after $key: $what"
            return 0
        fi
        e2e_game_running || e2e_fail "the game ended while waiting for: $what"
    done
    e2e_fail "not seen after typing $key three times: $what"
}

# --- the leaderboard file -----------------------------------------------------

# Sets e2e_board to the unix path of the leaderboard file in the Wine
# profile's local application data (where the shell says that folder is) and
# puts aside a file already there, to be put back when the test ends.
e2e_leaderboard() {
    local windows_folder folder
    windows_folder=$("$WINE" cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null </dev/null | tr -d '\r')
    if [ -n "$windows_folder" ] && [ "$windows_folder" != "%LOCALAPPDATA%" ]; then
        folder=$("$WINE" winepath -u "$windows_folder" 2>/dev/null </dev/null | tr -d '\r')
    fi
    if [ -z "${folder:-}" ] || [ ! -d "$folder" ]; then
        # Older prefixes keep it under "Local Settings\Application Data".
        folder=$(find "$WINEPREFIX/drive_c/users" -maxdepth 4 -type d \
            \( -path '*/AppData/Local' -o -path '*/Local Settings/Application Data' \) 2>/dev/null |
            grep -v '/Public/' | head -1)
    fi
    [ -n "$folder" ] || e2e_fail "the local application data folder of $WINEPREFIX is not found"
    e2e_board="$folder/Velmoland/Score/Classifica.txt"
    if [ -z "$e2e_board_saved" ]; then
        e2e_board_saved="$e2e_work/leaderboard-before.txt"
        if [ -f "$e2e_board" ]; then
            cp -p "$e2e_board" "$e2e_board_saved"
        else
            : >"$e2e_board_saved.absent"
        fi
    fi
    e2e_log_line "leaderboard file: $e2e_board"
}

# Writes the leaderboard file with one line per argument, ended as the game
# ends its lines (CR LF); no argument removes the file.
e2e_seed_leaderboard() {
    [ -n "$e2e_board" ] || e2e_leaderboard
    rm -f "$e2e_board"
    [ $# -gt 0 ] || return 0
    mkdir -p "$(dirname "$e2e_board")"
    printf '%s\r\n' "$@" >"$e2e_board"
}

e2e_restore_leaderboard() {
    [ -n "$e2e_board_saved" ] || return 0
    if [ -f "$e2e_board_saved.absent" ]; then
        rm -f "$e2e_board"
    else
        cp -p "$e2e_board_saved" "$e2e_board"
    fi
}


# --- what the screens show -----------------------------------------------------

# Prints how many pixels of colour RRGGBB the client rectangle WIDTH HEIGHT
# LEFT TOP of SHOT holds.
e2e_count_colour() {
    local shot=$1 colour=$2 w=$3 h=$4 x=$5 y=$6
    convert "$shot" -crop "${w}x${h}+$((E2E_CX + x))+$((E2E_CY + y))" +repage -depth 8 \
        -format %c histogram:info:- 2>/dev/null | e2e_histogram_count "$colour"
}

# Reads an ImageMagick histogram; prints how many pixels have colour RRGGBB.
e2e_histogram_count() {
    awk -v want="#$1" 'toupper($0) ~ toupper(want) {n += $1} END {print n + 0}'
}

# The start screen: the logo picture (its text lines and bars aside) and the
# blue prompt bar at the bottom right.
e2e_start_screen_shown() {
    local shot=$1
    e2e_shows_picture "$shot" logo.bmp 800 440 0 160 &&
        e2e_shows_picture "$shot" logo.bmp 800 20 0 620 &&
        e2e_shows_picture "$shot" logo.bmp 480 20 0 600 &&
        [ "$(e2e_colours "$shot" 10 20 790 600)" = "0000FF" ]
}

# Waits at most SECONDS until the prompt of the blue bar has been seen in
# red and in white. It turns every 500 ms or so; only the bar is grabbed,
# a few times within each turn, so the looks cannot keep step with it.
e2e_wait_prompt_blinks() {
    local seconds=$1 deadline bar="$e2e_work/prompt-bar.ppm" red="" white=""
    deadline=$(($(date +%s%N) + seconds * 1000000000))
    while [ -z "$red" ] || [ -z "$white" ]; do
        e2e_game_running || e2e_fail "the game ended while its prompt was watched"
        [ "$(date +%s%N)" -lt "$deadline" ] ||
            e2e_fail "within $seconds s the prompt showed in red: ${red:-no}, in white: ${white:-no}"
        import -display "$DISPLAY" -window root -crop "320x20+$((E2E_CX + 480))+$((E2E_CY + 600))" "$bar" \
            2>/dev/null || continue
        convert "$bar" -depth 8 -format %c histogram:info:- >"$bar.txt" 2>/dev/null
        [ "$(e2e_histogram_count FF0000 <"$bar.txt")" -ge 40 ] && red=yes
        [ "$(e2e_histogram_count FFFFFF <"$bar.txt")" -ge 40 ] && white=yes
        sleep 0.05
    done
    e2e_log_line "seen: the prompt in red and in white"
}

# The leaderboard bar: white, with black text. The marker's three pixels
# are left out of every look at the bar.
e2e_leaderboard_bar_shown() {
    local shot=$1
    [ "$(e2e_count_colour "$shot" FFFFFF 797 20 3 0)" -ge 8000 ] &&
        [ "$(e2e_count_colour "$shot" 000000 797 20 3 0)" -ge 20 ]
}

# The top of the start screen shows the logo: no leaderboard bar.
e2e_no_leaderboard_bar() {
    e2e_shows_picture "$1" logo.bmp 797 20 3 0
}

# Saves the leaderboard bar of SHOT as OUT.
e2e_crop_bar() {
    e2e_crop "$1" "$2" 797 20 3 0
}

# The leaderboard bar of SHOT is drawn and is the same as, or different
# from, the saved bar BAR.
e2e_bar_same_as() {
    e2e_leaderboard_bar_shown "$1" || return 1
    e2e_crop_bar "$1" "$e2e_work/bar-now.png"
    [ "$(e2e_differing "$e2e_work/bar-now.png" "$2")" -eq 0 ]
}

e2e_bar_other_than() {
    e2e_leaderboard_bar_shown "$1" || return 1
    e2e_crop_bar "$1" "$e2e_work/bar-now.png"
    [ "$(e2e_differing "$e2e_work/bar-now.png" "$2")" -gt 0 ]
}

# Closes the game window ID through its menu, File -> Esci, and expects the
# program to end with exit code 0.
e2e_quit_through_menu() {
    local id=$1
    e2e_keys "$id" alt+f
    sleep 0.3
    e2e_keys "$id" e
    e2e_wait_exit 10
    [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "closed from its menu, the game ended with exit code $E2E_EXIT_CODE"
}

# During play: the black status bar across the top, with its white text.
e2e_playing_screen() {
    [ "$(e2e_colours "$1" 797 2 3 0)" = "000000" ] &&
        [ "$(e2e_count_colour "$1" FFFFFF 800 18 0 0)" -ge 30 ]
}

# A colour that every frame of the character's picture shows and that no
# other picture of a level uses: the most frequent one, so that the patch it
# makes on the screen follows the character. Found once per test.
e2e_player_colour() {
    [ -z "${E2E_PLAYER_COLOUR:-}" ] || return 0
    local pictures="$REPO_ROOT/images_games" frames k others
    frames=$(($(identify -format '%h' "$pictures/player.bmp") / 64))
    others=$(for name in tiles money ape fire ufo sfondopre1 sfondopre2 sfondopre3 sfondo sfondo2 sfondo3 \
        sfondo4 sfondo5; do
        convert "$pictures/$name.bmp" -depth 8 -unique-colors txt:- 2>/dev/null
    done | grep -o '#[0-9A-Fa-f]\{6\}' | tr 'a-f' 'A-F' | sort -u)
    E2E_PLAYER_COLOUR=$(for ((k = 0; k < frames; k++)); do
        convert "$pictures/player.bmp" -crop "48x64+0+$((k * 64))" +repage -depth 8 \
            -format %c histogram:info:- 2>/dev/null
    done | awk -v frames="$frames" -v others="$others" '
        BEGIN { n = split(others, list, "\n"); for (i = 1; i <= n; i++) taken[list[i]] = 1 }
        {
            for (f = 1; f <= NF; f++)
                if (substr($f, 1, 1) == "#") {
                    colour = toupper(substr($f, 2, 6))
                    seen[colour]++
                    total[colour] += $1
                }
        }
        END {
            for (colour in seen)
                if (seen[colour] == frames && !(("#" colour) in taken) && colour != "000000" &&
                    total[colour] > best) {
                    best = total[colour]
                    pick = colour
                }
            print pick
        }')
    [ -n "$E2E_PLAYER_COLOUR" ] || e2e_fail "player.bmp has no colour of its own to find the character by"
    e2e_log_line "the character is found by its colour $E2E_PLAYER_COLOUR"
}

# Finds the character by its own colour; sets E2E_PLAYER to "left top" of
# the patch of that colour in client coordinates, or returns false when it
# is not on the screen.
e2e_find_player() {
    local box
    e2e_player_colour
    box=$(convert "$1" -crop "800x620+$E2E_CX+$((E2E_CY + 20))" +repage \
        -fill black +opaque "#$E2E_PLAYER_COLOUR" -format '%@' info: 2>/dev/null)
    [[ $box =~ ^([1-9][0-9]*)x([1-9][0-9]*)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    E2E_PLAYER="${BASH_REMATCH[3]} $((BASH_REMATCH[4] + 20))"
}

# The character stands where it stood in the previous try (clear
# E2E_PLAYER_BEFORE before the first).
e2e_player_still() {
    e2e_find_player "$1" || return 1
    local before=${E2E_PLAYER_BEFORE:-}
    E2E_PLAYER_BEFORE=$E2E_PLAYER
    [ "$E2E_PLAYER" = "$before" ]
}

# The character's left edge lies left of X, or right of X.
e2e_player_left_of() {
    e2e_find_player "$1" && [ "${E2E_PLAYER%% *}" -lt "$2" ]
}

e2e_player_right_of() {
    e2e_find_player "$1" && [ "${E2E_PLAYER%% *}" -gt "$2" ]
}

# The whole client area is the same as in the previous try, or not (remove
# $e2e_work/client-before.png before the first try).
e2e_screen_still() {
    e2e_screen_compare "$1" && [ "$E2E_SCREEN_CHANGE" -eq 0 ]
}

e2e_screen_changing() {
    e2e_screen_compare "$1" && [ "$E2E_SCREEN_CHANGE" -gt 0 ]
}

e2e_screen_compare() {
    local now="$e2e_work/client-now.png" before="$e2e_work/client-before.png"
    e2e_crop "$1" "$now" 800 640 0 0
    if [ ! -f "$before" ]; then
        mv "$now" "$before"
        return 1
    fi
    E2E_SCREEN_CHANGE=$(e2e_differing "$now" "$before")
    mv "$now" "$before"
}
