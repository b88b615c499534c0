#!/usr/bin/env bash
# Runs one test program against a credential store that answers look-ups but refuses to store:
# a keyring daemon of its own session with no keyring yet, whose prompt to make one has no
# display to show on and so fails at once. The test program itself gets a display of its own.
# Argument: the test program.
set -u
if [ -z "${ZAV_REFUSING_KEYRING:-}" ]; then
  keyrings=$(mktemp -d)
  # The session bus starts the prompt with the environment it was started with.
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$keyrings" dbus-run-session -- sh -c \
    'gnome-keyring-daemon --start --components=secrets >/dev/null 2>&1;
     ZAV_REFUSING_KEYRING=1 exec "$0" "$@"' "$0" "$@"
  status=$?
  rm -rf "$keyrings"
  exit $status
fi
exec "$(dirname "$0")/../support/with-display" "$@"
