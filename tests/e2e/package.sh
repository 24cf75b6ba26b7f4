#!/usr/bin/env bash
# The Windows package as a player gets it: the zip holds the program, the
# 18 pictures and the read-me in one folder, and the game unpacked from it
# passes its picture check, shows its start screen and closes cleanly.
source "$(dirname "$0")/lib.sh"

package="Velmoland-1.2.0-win32"
zip="$e2e_work/$package.zip"
# The package target would build the whole tree, tests included, first; the
# package needs only the program, and cpack is what that target runs.
e2e_log_line "making the package"
if ! cmake --build "$BUILD_DIR" --target Velmoland >"$e2e_work/package.log" 2>&1 ||
    ! cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$e2e_work" >>"$e2e_work/package.log" 2>&1; then
    tail -30 "$e2e_work/package.log" >&2
    e2e_fail "making the package failed"
fi
[ -f "$zip" ] || e2e_fail "$zip was not made"

expected=$(
    echo "$package/README-players.txt"
    echo "$package/Velmoland.exe"
    for picture in "$REPO_ROOT"/images_games/*.bmp; do
        echo "$package/images_games/$(basename "$picture")"
    done | sort
)
listed=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
[ "$(echo "$expected" | grep -c '\.bmp$')" -eq 18 ] || e2e_fail "the picture folder does not hold 18 pictures"
[ "$listed" = "$(echo "$expected" | sort)" ] ||
    e2e_fail "the zip holds other files than expected:$(diff <(echo "$expected" | sort) <(echo "$listed"))"

unzip -q "$zip" -d "$e2e_work/unzipped" || e2e_fail "unzipping failed"
folder="$e2e_work/unzipped/$package"
cmp -s "$folder/Velmoland.exe" "$VELMOLAND_EXE" || e2e_fail "the packaged program is not the one just built"
diff -r "$folder/images_games" "$REPO_ROOT/images_games" >/dev/null || e2e_fail "the packaged pictures differ"
if grep -qv $'\r$' "$folder/README-players.txt"; then
    e2e_fail "the read-me has lines without CR LF"
fi

e2e_open_start_screen "$folder" "$folder/Velmoland.exe"
e2e_quit_through_menu "$E2E_GAME"
