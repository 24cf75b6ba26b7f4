#!/usr/bin/env bash
# Two clean builds of the same sources, in two unrelated folders and at two
# different times, make the same player's Velmoland.exe, zip, setup program
# and SHA256SUMS byte for byte, and neither folder's path is inside them.
# Anyone can so check that a download was built from the sources it claims.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO_ROOT=${REPO_ROOT:-$(cd "$here/../.." && pwd)}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/packages-reproducible.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The sources as they stand in the working tree, tracked or new, without the
# build trees, each copy committed afresh at the time of the commit here: a
# clean clone as the package target sees one. Nothing in the environment
# fixes a time (GNU ld would take SOURCE_DATE_EPOCH for the PE header's).
unset SOURCE_DATE_EPOCH
commit_time=$(git -C "$REPO_ROOT" log -1 --format=%ct)
copy_sources() {
    mkdir -p "$1"
    (cd "$REPO_ROOT" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
        tar --null -T - -cf -) | tar -xf - -C "$1"
    git -C "$1" init -q && git -C "$1" add -A &&
        GIT_AUTHOR_DATE="@$commit_time +0000" GIT_COMMITTER_DATE="@$commit_time +0000" \
            git -C "$1" -c user.name=Velmoland -c user.email=build@velmoland.invalid commit -q -m sources ||
        { echo "committing the copy in $1 failed" >&2; exit 1; }
}

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
# Builds the package target of a fresh tree at SOURCE, into SOURCE/BUILD.
build_packages() {
    local source=$1 build=$1/$2 started
    started=$(date +%s)
    copy_sources "$source"
    if ! cmake -S "$source" -B "$build" "${generator[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-i686.cmake" -DVELMOLAND_TESTS=OFF \
        >"$scratch/$2.log" 2>&1 ||
        ! cmake --build "$build" --target package >>"$scratch/$2.log" 2>&1; then
        tail -30 "$scratch/$2.log" >&2
        echo "the package build in $build failed" >&2
        exit 1
    fi
    echo "built in $build in $(($(date +%s) - started)) s"
}

first=$scratch/first/velmoland
second=$scratch/elsewhere/a/deeper/folder/src
build_packages "$first" build
# Another second on the clock, at least, for any time stamp to differ.
sleep 2
build_packages "$second" other-build

failed=0
for file in player/Velmoland.exe Velmoland-1.2.0-win32.zip Velmoland-1.2.0-win32-setup.exe SHA256SUMS; do
    a=$first/build/$file
    b=$second/other-build/$file
    if [ ! -f "$a" ] || [ ! -f "$b" ]; then
        echo "not made: $file" >&2
        failed=1
    elif ! cmp -s "$a" "$b"; then
        echo "differs between the two builds: $file ($(cmp -l "$a" "$b" | wc -l) bytes, first at byte $(cmp "$a" "$b" | awk '{print $5}' | tr -d ,))" >&2
        failed=1
    fi
    for folder in "$first" "$second" "$scratch"; do
        if LC_ALL=C grep -qaF "$folder" "$a" "$b" 2>/dev/null; then
            echo "$file names the build folder $folder" >&2
            failed=1
        fi
    done
done
(cd "$first/build" && sha256sum -c --quiet SHA256SUMS) || { echo "SHA256SUMS does not match the packages" >&2; failed=1; }
exit "$failed"
