# Shared by the tests that run the program itself, as a shop starts it: a shop on the test
# server (ZAV_TEST_DB_*), a home of its own, and a person at the keyboard through xdotool.
# Sourced by the test script, it gives the script a temporary folder `work` and fail(), and
# at exit ends the program, drops the shop and removes the folder.

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/servers.sh"

program=
work=$(mktemp -d)

fail() {
  echo "$(basename "$0" .sh): $*" >&2
  exit 1
}

sql() {
  if [ -n "${ZAV_TEST_DB_SOCKET:-}" ]; then
    mariadb -u"${ZAV_TEST_DB_USER:-root}" ${ZAV_TEST_DB_PASSWORD:+-p"$ZAV_TEST_DB_PASSWORD"} -S "$ZAV_TEST_DB_SOCKET" "$@"
  else
    mariadb -u"${ZAV_TEST_DB_USER:-root}" ${ZAV_TEST_DB_PASSWORD:+-p"$ZAV_TEST_DB_PASSWORD"} -h "${ZAV_TEST_DB_HOST:-127.0.0.1}" \
      -P "$ZAV_TEST_DB_PORT" "$@"
  fi
}

# make_shop: an empty shop (the schema only) and its staff login with a station's rights (as
# scripts/run gives them), both named after this process; sets SHOP_DATABASE, SHOP_USER and SHOP_PASSWORD. drop_shop removes them.
make_shop() {
  SHOP_DATABASE=zav_session_$$
  SHOP_USER=zav_session_$$
  SHOP_PASSWORD=counter-7
  sql -e "DROP DATABASE IF EXISTS $SHOP_DATABASE; CREATE DATABASE $SHOP_DATABASE CHARACTER SET utf8mb4;
    DROP USER IF EXISTS '$SHOP_USER'@'%'; CREATE USER '$SHOP_USER'@'%' IDENTIFIED BY '$SHOP_PASSWORD';
    $(station_grants "$SHOP_USER" "$SHOP_DATABASE" %)" || fail "the test server did not take the shop"
  sql "$SHOP_DATABASE" <"$(dirname "${BASH_SOURCE[0]}")/../../data/schema.sql" || fail "schema"
}

drop_shop() {
  [ -n "${SHOP_DATABASE:-}" ] || return 0
  sql -e "DROP DATABASE IF EXISTS $SHOP_DATABASE; DROP USER IF EXISTS '$SHOP_USER'@'%'" 2>/dev/null
}

# new_home NAME: a home that has never run the program, its settings pointing at the shop;
# prints its path.
new_home() {
  local home=$work/home-$1
  mkdir -p "$home"
  printf '[Connection]\nHost=%s\nPort=%s\nDatabase=%s\nUser=%s\n' \
    "${ZAV_TEST_DB_HOST:-127.0.0.1}" "$ZAV_TEST_DB_PORT" "$SHOP_DATABASE" "$SHOP_USER" >"$home/.ZAV Tallydesk"
  echo "$home"
}

# start_program PROGRAM HOME: starts PROGRAM as the user of HOME; its output goes to $work/log.
start_program() {
  (cd "$2" && HOME=$2 XDG_DATA_HOME=$2/.local/share XDG_CONFIG_HOME=$2/.config \
    exec "$1" >"$work/log" 2>&1) &
  program=$!
}

# stop_program: ends the program if it still runs.
stop_program() {
  [ -n "$program" ] || return 0
  kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
  program=
}

visible_windows() {
  xdotool search --onlyvisible --name '.' 2>/dev/null | while read -r id; do
    xdotool getwindowname "$id" 2>/dev/null
  done
}

# wait_active NAME [BESIDE]: waits, at most 30 s, until the window the desktop made active bears
# NAME (and is another window than BESIDE) while the program runs; prints its id.
wait_active() {
  local id
  for _ in $(seq 300); do
    id=$(xdotool getactivewindow 2>/dev/null)
    if [ -n "$id" ] && [ "$id" != "${2:-}" ] && [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$program" 2>/dev/null || { cat "$work/log" >&2; fail "the program ended before \"$1\" showed"; }
    sleep 0.1
  done
  echo "visible windows:" >&2
  visible_windows >&2
  fail "\"$1\" did not become the active window"
}

# wait_end SECONDS: waits for the program to end by itself; fails naming the windows still
# shown when it does not.
wait_end() {
  for _ in $(seq $(($1 * 10))); do
    if ! kill -0 "$program" 2>/dev/null; then
      wait "$program" 2>/dev/null
      program=
      return 0
    fi
    sleep 0.1
  done
  echo "visible windows:" >&2
  visible_windows >&2
  cat "$work/log" >&2
  fail "the program did not end within $1 s of Quit"
}

# log_in_and_quit: at the login the program shows, types the staff password and, once the
# main window is there, closes it as a person does (the window manager's Alt+F4) and answers
# Yes to the quit question; the program must then end by itself. Needs a window manager on
# the display.
log_in_and_quit() {
  wait_active "ZAV login" >/dev/null || exit 1
  xdotool type --delay 15 "$SHOP_PASSWORD"
  xdotool key Return
  local main
  main=$(wait_active "ZAV Tallydesk") || exit 1
  xdotool key alt+F4
  wait_active "ZAV Tallydesk" "$main" >/dev/null || exit 1
  xdotool key Return
  wait_end 20
}

# resources_copied INSTALLED HOME: the user's copy of the resources in HOME holds what
# INSTALLED holds. The copy is made before the login shows; its record is written last.
resources_copied() {
  local copy="$2/.local/share/ZAV Tallydesk/resources"
  [ -f "$copy/.installed" ] || fail "the user's copy of the resources was not made"
  diff -r --exclude=.installed "$1" "$copy" >&2 || fail "the user's copy differs from $1"
}

end_session() {
  stop_program
  drop_shop
  rm -rf "$work"
}
trap end_session EXIT
