#!/usr/bin/env bash
# A station started outside a desktop session, with no session bus: from the program's start to
# its main window the desktop's credential store is never asked, as asking it would start a
# D-Bus session first (a fork on the way to the login and to the main window). The store is
# asked once the cipher keys are needed: here, when the options dialog shows them.
# Argument: the build folder. Runs on a display with a window manager (tests/support/with-display).
set -u
build=$1
. "$(dirname "$0")/program_session.sh"

make_shop
home=$(new_home no-bus)
# What a credential store's first call starts where no session bus runs: here a dbus-launch of
# the test's own, first on the path, which notes that it was asked and starts nothing.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$*" >>"%s/asked"\nexit 1\n' "$work" >"$work/bin/dbus-launch"
chmod +x "$work/bin/dbus-launch"
unset DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR
export PATH=$work/bin:$PATH

start_program "$build/app/zav-tallydesk" "$home"
wait_active "ZAV login" >/dev/null || exit 1
[ ! -e "$work/asked" ] || fail "the credential store was asked before the login showed"
xdotool type --delay 15 "$SHOP_PASSWORD"
xdotool key Return
wait_active "ZAV Tallydesk" >/dev/null || exit 1
[ ! -e "$work/asked" ] || fail "the credential store was asked between the login and the main window"

# Tools > Options shows the keys: they are read now. The menu bar is opened on its first menu
# and left twice, from Help to Tools ("T" also opens Transactions), whose second item is Options.
for key in F10 Left Left Down Down Return; do
  xdotool key $key
  sleep 0.3
done
for _ in $(seq 100); do
  [ -e "$work/asked" ] && exit 0
  sleep 0.1
done
visible_windows >&2
fail "the credential store was not asked when the options showed the keys"
