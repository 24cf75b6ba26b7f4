#!/usr/bin/env bash
# scripts/check-architecture catches a map that has drifted from the tree:
# each row below plants one wrong statement into a copy of
# docs/ARCHITECTURE.md, which the check must refuse with the message given.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO_ROOT=${REPO_ROOT:-$(cd "$here/../.." && pwd)}
map="$REPO_ROOT/docs/ARCHITECTURE.md"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/architecture-map.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failed=0
# fault @ sed expression applied to the map @ what the check must say
while IFS='@' read -r fault edit expected; do
    [ -n "$fault" ] || continue
    sed -e "$edit" "$map" >"$scratch/map.md"
    if cmp -s "$map" "$scratch/map.md"; then
        echo "$fault: the edit changed nothing; the map no longer reads as this test expects" >&2
        failed=1
        continue
    fi
    output=$(bash "$REPO_ROOT/scripts/check-architecture" "$scratch/map.md" 2>&1)
    status=$?
    if [ $status -eq 0 ] || ! grep -q -F -e "$expected" <<<"$output"; then
        echo "$fault: the check passed or said something else (exit $status):" >&2
        echo "$output" >&2
        failed=1
    fi
done <<'ROWS'
a function in the wrong file@s#`RunMessageLoop` (`kestrix/gui/message_loop.cpp`)#`RunMessageLoop` (`velmo/enemies.cpp`)#@places RunMessageLoop in velmo/enemies.cpp
a member in the wrong file@s#`SpriteJumping::Step`, `velmo/player.cpp`#`SpriteJumping::Step`, `velmo/tick.cpp`#@places SpriteJumping::Step in velmo/tick.cpp
a seam in the wrong header@s#`monotonicClockSource` | `kestrix/game/time_stamp.h`#`monotonicClockSource` | `kestrix/gui/controls.h`#@places monotonicClockSource in kestrix/gui/controls.h
a table in the wrong file@s#(`FireRow`)#(`levelEnemies`)#@places levelEnemies in velmo/coins_fires.cpp
a name only a test has@$a A seeded test draws with `SeededDice`.@names SeededDice, which no file has outside
a name only the read-me and the tests' build have@$a The tests find GoogleTest through `VELMOLAND_GTEST_SOURCE_DIR`.@names VELMOLAND_GTEST_SOURCE_DIR, which no file has outside
a path that is gone@s#`velmo/layouts.h`#`velmo/layout_count.h`#@names velmo/layout_count.h, which is not there
ROWS

exit $failed
