#!/usr/bin/env bash
# The committed pictures (the game's and the setup program's), sounds, icon,
# checksum table and table of sizes and digests are exactly what the
# generator makes: build it afresh, generate into a scratch folder and
# compare every file byte for byte.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO_ROOT=${REPO_ROOT:-$(cd "$here/../.." && pwd)}
BUILD_DIR=${BUILD_DIR:-$REPO_ROOT/build}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/assets-reproducible.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

ASSETGEN_BUILD_DIR="$scratch/bin" "$REPO_ROOT/scripts/assets" "$scratch/out"

generated=0
failed=0
while IFS= read -r -d '' file; do
    relative=${file#"$scratch/out/"}
    generated=$((generated + 1))
    if ! cmp "$file" "$REPO_ROOT/$relative"; then
        echo "differs from the generator's output: $relative" >&2
        failed=1
    fi
done < <(find "$scratch/out" -type f -print0 | sort -z)

# 18 pictures, 2 sounds, the icon, the checksum table, the table of sizes
# and digests and the setup program's 2 pictures.
if [ "$generated" -ne 25 ]; then
    echo "the generator wrote $generated files, expected 25" >&2
    failed=1
fi
# No shipped picture may be left out of the generator.
for picture in "$REPO_ROOT"/images_games/* "$REPO_ROOT"/packaging/*.bmp; do
    relative=${picture#"$REPO_ROOT/"}
    if [ ! -e "$scratch/out/$relative" ]; then
        echo "shipped but not generated: $relative" >&2
        failed=1
    fi
done
exit "$failed"
