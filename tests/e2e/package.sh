#!/usr/bin/env bash
# The Windows package as a player gets it: the zip holds the player's
# program (optimised and stripped, built by the package target whatever this
# tree's configuration), the 18 pictures and the read-me in one folder, and
# the game unpacked from it passes its picture check, shows its start screen
# and closes cleanly. SHA256SUMS beside it holds the sums of both packages.
source "$(dirname "$0")/lib.sh"

package="Velmoland-1.2.0-win32"
zip="$BUILD_DIR/$package.zip"
player_exe="$BUILD_DIR/player/Velmoland.exe"
# The build.packages test made them (ctest runs it first).
[ -f "$zip" ] || e2e_fail "$zip is missing: the build.packages test makes it"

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
cmp -s "$folder/Velmoland.exe" "$player_exe" || e2e_fail "the packaged program is not the player's one just built"
# The player's build: no debug information or symbols, and no build folder
# named inside.
sections=$(i686-w64-mingw32-objdump -h "$player_exe" | awk '$2 ~ /^\./ {print $2}')
grep -qE '^\.(debug|zdebug)' <<<"$sections" && e2e_fail "the packaged program carries debug sections: $(echo $sections)"
i686-w64-mingw32-objdump -t "$player_exe" | grep '^\[' >/dev/null && e2e_fail "the packaged program carries symbols"
LC_ALL=C grep -qaF "$BUILD_DIR" "$player_exe" && e2e_fail "the packaged program names the build folder $BUILD_DIR"
bash "$REPO_ROOT/scripts/check-exe" "$player_exe" >>"$e2e_log" 2>&1 || e2e_fail "scripts/check-exe rejects the packaged program"
(cd "$BUILD_DIR" && sha256sum -c --quiet SHA256SUMS) || e2e_fail "SHA256SUMS does not hold the packages' sums"
[ "$(cut -d' ' -f3 "$BUILD_DIR/SHA256SUMS" | sort | tr '\n' ' ')" = "$package-setup.exe $package.zip " ] ||
    e2e_fail "SHA256SUMS lists: $(cut -d' ' -f3 "$BUILD_DIR/SHA256SUMS" | tr '\n' ' ')"
diff -r "$folder/images_games" "$REPO_ROOT/images_games" >/dev/null || e2e_fail "the packaged pictures differ"
readme="$folder/README-players.txt"
if grep -qv $'\r$' "$readme"; then
    e2e_fail "the read-me has lines without CR LF"
fi
# UTF-8 with its byte-order mark, which every Notepad reads as UTF-8
# whatever the system's code page; its accents are there.
[ "$(head -c3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || e2e_fail "the read-me does not begin with the UTF-8 mark"
iconv -f UTF-8 -t UTF-16LE "$readme" >/dev/null 2>&1 || e2e_fail "the read-me is not UTF-8 throughout"
grep -qF "Freccia giù" "$readme" || e2e_fail "the read-me has lost its accents"
# Add/Remove Programs as Windows 7 to 11 call it.
grep -qF '"Programmi e funzionalità"' "$readme" || e2e_fail "the read-me does not name Programmi e funzionalità"

e2e_open_start_screen "$folder" "$folder/Velmoland.exe"
e2e_quit_through_menu "$E2E_GAME"
