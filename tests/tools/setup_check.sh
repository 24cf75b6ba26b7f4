#!/usr/bin/env bash
# The check before every run and scripts/setup read one list: a tool the
# list names, missing from the PATH, is reported by the check, and set-up,
# where it cannot install (here: no apt-get), names its package in its one
# message, with the command that would install it.
set -uo pipefail
: "${REPO_ROOT:?}"
source "$REPO_ROOT/scripts/wine-env"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# Everything the list names and the few tools the scripts themselves use,
# but makensis.
while read -r kind what _; do
  [ "$kind" = command ] && [ "$what" != makensis ] && command -v "$what" >/dev/null 2>&1 &&
    ln -sf "$(command -v "$what")" "$work/bin/$what"
done <"$REPO_ROOT/scripts/requirements"
for tool in bash env dirname awk id; do
  ln -sf "$(command -v "$tool")" "$work/bin/$tool"
done

status=0
missing=$(PATH="$work/bin" velmo_missing_packages)
if [ "$missing" != nsis ]; then
  echo "FAIL: without makensis the check reported \"$missing\", not nsis" >&2
  status=1
fi
if PATH="$work/bin" velmo_tools_present; then
  echo "FAIL: without makensis the tools count as present, so set-up would not run" >&2
  status=1
fi
message=$(PATH="$work/bin" "$REPO_ROOT/scripts/setup" 2>&1)
setup_status=$?
echo "set-up said: $message"
if [ $setup_status -eq 0 ] || [[ $message != *"Missing: nsis."* ]] || [[ $message != *"apt-get install"*" nsis"* ]]; then
  echo "FAIL: set-up without apt-get did not fail naming nsis and how to install it" >&2
  status=1
fi
exit $status
