#!/usr/bin/env bash
# Two builds of the same sources make the same player's Velmoland.exe, zip,
# setup program and SHA256SUMS byte for byte, and neither build's folder is
# named inside them. Anyone can so check that a download was built from the
# sources it claims.
#
# The first build is the one this tree's package target made (build/player/
# and the packages beside it; the build.packages test makes them first).
# The second is a clean build of its own, as unlike the first as a player's
# checkout can be: a clone made under umask 0077 (every file -rw-------),
# two files in it made read-only, in an unrelated, deeper folder, in a time
# zone 14 hours east of UTC, later than the first.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO_ROOT=${REPO_ROOT:-$(cd "$here/../.." && pwd)}
BUILD_DIR=${BUILD_DIR:-$REPO_ROOT/build}

files=(player/Velmoland.exe Velmoland-1.2.0-win32.zip Velmoland-1.2.0-win32-setup.exe SHA256SUMS)
for file in "${files[@]}"; do
    [ -f "$BUILD_DIR/$file" ] ||
        { echo "not made: $BUILD_DIR/$file (the build.packages test runs the package target)" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/packages-reproducible.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The sources as they stand in the working tree, tracked or new, without the
# build trees, committed afresh at the time of the commit here, then cloned:
# a clean clone as the package target sees one. Nothing in the environment
# fixes a time (GNU ld would take SOURCE_DATE_EPOCH for the PE header's).
unset SOURCE_DATE_EPOCH
commit_time=$(git -C "$REPO_ROOT" log -1 --format=%ct)
sources=$scratch/sources
mkdir -p "$sources"
(cd "$REPO_ROOT" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf -) | tar -xf - -C "$sources"
git -C "$sources" init -q && git -C "$sources" add -A &&
    GIT_AUTHOR_DATE="@$commit_time +0000" GIT_COMMITTER_DATE="@$commit_time +0000" \
        git -C "$sources" -c user.name=Velmoland -c user.email=build@velmoland.invalid commit -q -m sources ||
    { echo "committing the copy in $sources failed" >&2; exit 1; }

second=$scratch/elsewhere/a/deeper/folder/src
build=$second/other-build
mkdir -p "$(dirname "$second")"
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
started=$(date +%s)
if ! (
    # (set -e does not hold inside a tested command: each step is chained.)
    umask 0077 && export TZ=Pacific/Kiritimati &&
        git clone -q "$sources" "$second" &&
        chmod a-w "$second/packaging/README-players.txt" "$second/images_games/logo.bmp" &&
        cmake -S "$second" -B "$build" "${generator[@]}" \
            -DCMAKE_TOOLCHAIN_FILE="$second/cmake/mingw-i686.cmake" -DVELMOLAND_TESTS=OFF &&
        cmake --build "$build" --target package
) >"$scratch/second.log" 2>&1; then
    tail -30 "$scratch/second.log" >&2
    echo "the package build in $build failed" >&2
    exit 1
fi
echo "built in $build in $(($(date +%s) - started)) s"
[ "$(stat -c %a "$second/packaging/README-players.txt")" = 400 ] ||
    { echo "the clone's read-me is not -r-------- as meant" >&2; exit 1; }

failed=0
for file in "${files[@]}"; do
    a=$BUILD_DIR/$file
    b=$build/$file
    if [ ! -f "$b" ]; then
        echo "not made: $b" >&2
        failed=1
    elif ! cmp -s "$a" "$b"; then
        echo "differs between the two builds: $file ($(cmp -l "$a" "$b" | wc -l) bytes, first at byte $(cmp "$a" "$b" | awk '{print $5}' | tr -d ,))" >&2
        failed=1
    fi
    for folder in "$REPO_ROOT" "$BUILD_DIR" "$second" "$scratch"; do
        if LC_ALL=C grep -qaF "$folder" "$a" "$b" 2>/dev/null; then
            echo "$file names the build folder $folder" >&2
            failed=1
        fi
    done
done
if [ "$failed" -ne 0 ] && command -v zipinfo >/dev/null 2>&1; then
    diff <(zipinfo "$BUILD_DIR/Velmoland-1.2.0-win32.zip" | tail -n +3) \
        <(zipinfo "$build/Velmoland-1.2.0-win32.zip" | tail -n +3) >&2 || true
fi
(cd "$build" && sha256sum -c --quiet SHA256SUMS) || { echo "SHA256SUMS does not match the packages" >&2; failed=1; }
exit "$failed"
