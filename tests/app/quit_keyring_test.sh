#!/usr/bin/env bash
# Quit on a desktop whose keyring has no default collection (a Secret Service that would ask
# for a password for a new keyring before storing anything): started, logged in and quit, the
# program asks the keyring for nothing, shows no error and ends.
# Argument: the build folder. Runs on a display with a window manager (tests/support/with-display).
set -u
if [ -z "${ZAV_KEYRING_SESSION:-}" ]; then
  # A session bus of its own, whose keyring daemon was started without unlocking or making the
  # "login" collection: nothing is the default collection, and storing an item prompts.
  exec dbus-run-session -- sh -c 'gnome-keyring-daemon --start --components=secrets >/dev/null 2>&1;
    ZAV_KEYRING_SESSION=1 exec "$0" "$@"' "$0" "$@"
fi
build=$1
. "$(dirname "$0")/program_session.sh"

make_shop
home=$(new_home keyring)
# Where the keyring daemon keeps its keyrings: a keyring made at Quit would land there.
keyrings=${XDG_DATA_HOME:-$HOME/.local/share}/keyrings

start_program "$build/app/zav-tallydesk" "$home"
log_in_and_quit
made=$(ls "$keyrings" 2>/dev/null | grep -v '^user.keystore$')
[ -z "$made" ] || fail "a keyring was made at Quit: $made"
grep -i "credential store" "$work/log" >&2 && fail "the program told of the credential store"
exit 0
