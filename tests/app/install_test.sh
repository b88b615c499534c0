#!/usr/bin/env bash
# The program started as a user who never ran it, from a temporary installation away from the
# source and build trees and from the build tree: it finds its resources and makes the user's
# own copy of them, where what it writes survives a reinstall or a clean build.
# Argument: the build folder.
set -u
build=$1
work=$(mktemp -d)
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "install_test: $*" >&2
  exit 1
}

# starts PROGRAM RESOURCES NAME: starts PROGRAM in a home of its own and checks that the user's
# copy holds what RESOURCES holds.
starts() {
  local home=$work/home-$3
  mkdir -p "$home"
  (cd "$home" && HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config \
    exec "$1" >"$work/log" 2>&1) &
  program=$!
  # The copy is made before the login shows; its record is written once every file is in.
  local copy="$home/.local/share/ZAV Tallydesk/resources"
  for _ in $(seq 600); do
    [ -f "$copy/.installed" ] && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.05
  done
  [ -f "$copy/.installed" ] || { cat "$work/log" >&2; fail "$3: the user's copy was not made"; }
  diff -r --exclude=.installed "$2" "$copy" >&2 || fail "$3: the user's copy differs from $2"
  kill -0 "$program" 2>/dev/null || { cat "$work/log" >&2; fail "$3: the program did not keep running"; }
  kill "$program"
  wait "$program" 2>/dev/null
  program=
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
for file in bin/zav-tallydesk "share/ZAV Tallydesk/splash.png" "share/ZAV Tallydesk/icons/lock.png" \
  share/applications/zav-tallydesk.desktop share/icons/hicolor/32x32/apps/zav-tallydesk.png \
  share/icons/hicolor/scalable/apps/zav-tallydesk.svg; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
entry=$prefix/share/applications/zav-tallydesk.desktop
grep -qx "Exec=zav-tallydesk %f" "$entry" && grep -qx "Icon=zav-tallydesk" "$entry" || fail "desktop entry"

starts "$prefix/bin/zav-tallydesk" "$prefix/share/ZAV Tallydesk" installed
starts "$build/app/zav-tallydesk" "$build/app/resources" build-tree
exit 0
