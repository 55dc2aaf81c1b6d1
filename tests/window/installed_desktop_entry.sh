#!/bin/sh
# Installs the build into a scratch prefix and checks the program's menu entry:
# it validates, and its icon and program are where it names them.
# usage: installed_desktop_entry.sh <cmake> <build tree>
set -eu
cmake="$1"
tree="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT INT TERM
"$cmake" --install "$tree" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/tessarine.desktop"
desktop-file-validate "$entry"
icon="$(sed -n 's/^Icon=//p' "$entry")"
program="$(sed -n 's/^Exec=//p' "$entry")"
test -f "$prefix/share/icons/hicolor/16x16/apps/$icon.png" || { echo "no icon $icon.png" >&2; exit 1; }
test -x "$prefix/bin/$program" || { echo "no program $program" >&2; exit 1; }
echo "menu entry valid, icon $icon, program $program"
