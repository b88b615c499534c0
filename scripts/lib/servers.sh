# Shared by scripts/test and scripts/run: private servers on loopback, each in its own folder.

free_port() {
  /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

# start_mariadb DIR: starts a private MariaDB server whose data, socket and pid live in DIR,
# on a free loopback port; sets MARIADB_PORT and MARIADB_SOCKET. Reuses a server already running there.
# MARIADB_OPTIONS, when set, holds more server options (the benchmark's larger caches).
start_mariadb() {
  local dir=$1
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  MARIADB_SOCKET="$dir/sock"
  if [ -f "$dir/port" ] && [ -S "$MARIADB_SOCKET" ] && mariadb -uroot -S "$MARIADB_SOCKET" -e 'SELECT 1' >/dev/null 2>&1; then
    MARIADB_PORT=$(cat "$dir/port")
    return 0
  fi
  # A folder of its own for temporary tables: a server starting removes every "#sql" file of
  # its folder, which would take the tables of another server being set up beside it.
  mkdir -p "$dir/tmp"
  if [ ! -d "$dir/data/mysql" ]; then
    rm -rf "$dir/data"
    # Said, not left to "set -e" (a full disk would end the caller without a word); the half-made
    # folder goes, or the next start would take it for a made one.
    mariadb-install-db --user="$(id -un)" --datadir="$dir/data" --auth-root-authentication-method=normal \
      --skip-test-db --tmpdir="$dir/tmp" >"$dir/install.log" 2>&1 || {
      rm -rf "$dir/data"
      echo "MariaDB's data folder could not be made in $dir: see $dir/install.log" >&2
      return 1
    }
  fi
  MARIADB_PORT=$(free_port)
  echo "$MARIADB_PORT" >"$dir/port"
  mariadbd --no-defaults --user="$(id -un)" --datadir="$dir/data" --socket="$MARIADB_SOCKET" \
    --port="$MARIADB_PORT" --bind-address=127.0.0.1 --pid-file="$dir/pid" --tmpdir="$dir/tmp" \
    --innodb-buffer-pool-size=128M --innodb-log-file-size=48M --skip-name-resolve \
    --log-error="$dir/error.log" ${MARIADB_OPTIONS:-} >/dev/null 2>&1 &
  local i
  for i in $(seq 1 150); do
    mariadb -uroot -S "$MARIADB_SOCKET" -e 'SELECT 1' >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  echo "MariaDB did not start; see $dir/error.log" >&2
  return 1
}

# stop_mariadb DIR: stops the server started by start_mariadb DIR, if any.
stop_mariadb() {
  local dir=$1
  [ -f "$dir/pid" ] || return 0
  local pid
  pid=$(cat "$dir/pid")
  kill "$pid" 2>/dev/null || true
  local i
  for i in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  # A server killed leaves its id behind, which a later process may get.
  rm -f "$dir/pid"
}

# drop_mariadb DIR: stops the server started by start_mariadb DIR, if any, and removes its data,
# keeping its logs: for a server whose data nobody reads again (a Galera node takes hundreds of
# megabytes of a disk that a build and its tests share).
drop_mariadb() {
  local dir=$1
  stop_mariadb "$dir"
  rm -rf "$dir/data" "$dir/tmp"
  # The watcher of drop_mariadb_after on DIR, when another process, sees the data gone and ends
  # within a few tenths of a second: waited for, so that a test program that drops its servers
  # itself leaves nothing running when it ends.
  local watcher i
  watcher=$(cat "$dir/watcher" 2>/dev/null) || return 0
  [ "$watcher" != "$BASHPID" ] || return 0
  for i in $(seq 1 50); do
    [ -f "$dir/watcher" ] && kill -0 "$watcher" 2>/dev/null || return 0
    sleep 0.1
  done
  return 0
}

# drop_mariadb_after PID DIR...: once the process PID has ended, however it ended (a test
# killed at its time limit included), drops the servers that start_mariadb started in each DIR,
# a server stopped with SIGSTOP included; ends early for a DIR whose data drop_mariadb removed.
# Returns at once: a watcher for each DIR (its id in DIR/watcher) waits in the background,
# apart from the caller's output.
drop_mariadb_after() {
  local pid=$1 dir
  shift
  for dir in "$@"; do
    (
      # Asked to end (by a test program's keeper once the program has ended, or by a runner
      # ending everything at once), it goes on to its drop all the same.
      trap : TERM INT HUP
      while kill -0 "$pid" 2>/dev/null && [ -d "$dir/data" ]; do sleep 0.2; done
      if [ -d "$dir/data" ]; then
        # Killed, not asked: nobody reads its data again, and a keeper gives what is left a few
        # seconds before it kills this watcher too. A frozen server ends as well.
        server=$(cat "$dir/pid" 2>/dev/null) || server=
        if [ -n "$server" ] && kill -KILL "$server" 2>/dev/null; then
          # Until it no longer writes to its folder: gone, or a zombie.
          for _ in $(seq 1 100); do
            { read -r line <"/proc/$server/stat"; } 2>/dev/null || break
            [[ ${line##*) } == Z* ]] && break
            sleep 0.05
          done
        fi
        rm -rf "$dir/data" "$dir/tmp" "$dir/pid"
      fi
      rm -f "$dir/watcher"
    ) </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/watcher"
  done
}

# cluster_view: SQL for the server's root, run once per server (it keeps what is there): a
# small database of its own, zav_cluster, holding a read-only view of the server's connections
# made with the rights of its maker. It shows each connection's number, command and state, and
# nothing else (no login, host, database or statement): enough for a station on a database
# cluster to tell a sale held by a commit waiting for the cluster from one held by another
# station (see the README, "Waiting for the database server"). Run by itself: on a node of a
# Galera cluster, several runs side by side (even finding everything there) were seen to leave
# the node's schema changes waiting on one another for good.
cluster_view() {
  cat <<'SQL'
CREATE DATABASE IF NOT EXISTS zav_cluster;
CREATE SQL SECURITY DEFINER VIEW IF NOT EXISTS zav_cluster.connection_states AS
  SELECT ID, COMMAND, STATE FROM information_schema.PROCESSLIST;
SQL
}

# grant_database NAME: the database NAME as a GRANT's `ON ....*` names it alone. There `_` and
# `%` stand for any character and any characters, and `\` escapes them: each of the three gets a
# `\` before it, and a backquote is doubled to stay inside the quoted name.
grant_database() {
  local name=$1
  name=${name//\\/\\\\}
  name=${name//_/\\_}
  name=${name//%/\\%}
  name=${name//\`/\`\`}
  printf '`%s`' "$name"
}

# station_grants USER DATABASE [HOST]: the rights a station's login USER@HOST (127.0.0.1 by
# default), made beforehand, is given, as SQL for the server's root: reading and writing the
# rows of the shop's DATABASE, and reading the view of cluster_view (made beforehand, once per
# server). No right to make or change a table, view, routine or trigger: the schema, its
# upgrades and the view are the administrator's.
station_grants() {
  cat <<SQL
GRANT SELECT, INSERT, UPDATE, DELETE ON $(grant_database "$2").* TO '$1'@'${3:-127.0.0.1}';
GRANT SELECT ON zav_cluster.connection_states TO '$1'@'${3:-127.0.0.1}';
SQL
}

# revoke_station_rights USER [HOST]: SQL for the server's root that takes back every right
# USER@HOST (127.0.0.1 by default) holds, on any database and on the whole server, whatever the
# lines that gave it: what earlier versions of station_grants gave (ALL PRIVILEGES on the shop,
# its name written unescaped, and PROCESS) included. The login and its password stay. Run before
# station_grants on an upgrade, as the README says.
revoke_station_rights() {
  echo "REVOKE ALL PRIVILEGES, GRANT OPTION FROM '$1'@'${2:-127.0.0.1}';"
}

# port_answers PORT: true when a server accepts connections on that loopback port.
port_answers() {
  /usr/bin/python3 -c "import socket; socket.create_connection(('127.0.0.1',$1),1)" 2>/dev/null
}

# wait_for_port PORT WHAT LOG: waits up to 10 s for the server just started to answer.
wait_for_port() {
  local i
  for i in $(seq 1 100); do
    port_answers "$1" && return 0
    sleep 0.1
  done
  echo "$2 did not start; see $3" >&2
  return 1
}

# stop_server DIR: stops the SMTP or HTTP server whose process id start_smtp or start_http
# kept in DIR, if any.
stop_server() {
  local dir=$1
  [ -f "$dir/pid" ] || return 0
  kill "$(cat "$dir/pid")" 2>/dev/null || true
  rm -f "$dir/pid"
}

# start_smtp DIR: starts a private SMTP server on a free loopback port that keeps every message
# it accepts in DIR/mails (see tests/mail/smtp_capture.py); sets SMTP_PORT.
start_smtp() {
  local dir=$1
  mkdir -p "$dir/mails"
  dir=$(cd "$dir" && pwd)
  SMTP_PORT=$(free_port)
  echo "$SMTP_PORT" >"$dir/port"
  local handlers
  handlers=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tests/mail" && pwd)
  PYTHONPATH="$handlers" /usr/bin/python3 -m aiosmtpd -n -l "127.0.0.1:$SMTP_PORT" \
    -c smtp_capture.CaptureHandler "$dir/mails" >"$dir/smtp.log" 2>&1 &
  echo $! >"$dir/pid"
  wait_for_port "$SMTP_PORT" "The SMTP server" "$dir/smtp.log"
}


# start_mail_sink DIR: starts a loopback SMTP server that files every message it accepts in the
# Maildir DIR/Maildir (new mail in DIR/Maildir/new); sets SMTP_PORT. Reuses a sink already
# running there.
start_mail_sink() {
  local dir=$1
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  if [ -f "$dir/port" ] && [ -f "$dir/pid" ] && kill -0 "$(cat "$dir/pid")" 2>/dev/null &&
    port_answers "$(cat "$dir/port")"; then
    SMTP_PORT=$(cat "$dir/port")
    return 0
  fi
  SMTP_PORT=$(free_port)
  echo "$SMTP_PORT" >"$dir/port"
  /usr/bin/python3 -m aiosmtpd -n -l "127.0.0.1:$SMTP_PORT" -c aiosmtpd.handlers.Mailbox "$dir/Maildir" \
    >"$dir/smtp.log" 2>&1 </dev/null &
  echo $! >"$dir/pid"
  wait_for_port "$SMTP_PORT" "The mail sink" "$dir/smtp.log"
}

# start_http DIR: serves the files of DIR/files over HTTP on a free loopback port (a missing
# name gives 404); sets HTTP_PORT and HTTP_DIR. Tests write the files they serve there.
start_http() {
  local dir=$1
  mkdir -p "$dir/files"
  dir=$(cd "$dir" && pwd)
  HTTP_DIR="$dir/files"
  HTTP_PORT=$(free_port)
  echo "$HTTP_PORT" >"$dir/port"
  /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$HTTP_DIR" "$HTTP_PORT" \
    >"$dir/http.log" 2>&1 &
  echo $! >"$dir/pid"
  wait_for_port "$HTTP_PORT" "The HTTP server" "$dir/http.log"
}


# start_galera_pair DIR: a Galera cluster of two private nodes on loopback (DIR/n1, DIR/n2),
# node 1 the one written to, weighing twice node 2 so that it stays the cluster's primary part
# when node 2 stops answering; sets GALERA_PORT (node 1's) and GALERA_NODE2_PID. Short
# failure-detection times keep the tests short, yet hold a commit well past the tests' lock
# wait of 1 s however slowly the test's stations start. Node 2 takes no state transfer: nobody
# uses it.
start_galera_pair() {
  local dir=$1
  mkdir -p "$dir/n1" "$dir/n2"
  dir=$(cd "$dir" && pwd)
  local p1 p2
  p1=$(free_port)
  p2=$(free_port)
  local options="evs.suspect_timeout=PT2S;evs.inactive_timeout=PT4S;evs.inactive_check_period=PT0.3S"
  options="$options;evs.keepalive_period=PT0.2S;evs.join_retrans_period=PT0.2S"
  local common="--wsrep-on=ON --wsrep-provider=/usr/lib/galera/libgalera_smm.so
    --wsrep-cluster-address=gcomm://127.0.0.1:$p1,127.0.0.1:$p2 --wsrep-sst-method=skip
    --binlog-format=ROW --innodb-autoinc-lock-mode=2"
  rm -rf "$dir/n1/data" "$dir/n2/data"
  MARIADB_OPTIONS="$common --wsrep-node-address=127.0.0.1:$p1 --wsrep-new-cluster
    --wsrep-provider-options=gmcast.listen_addr=tcp://127.0.0.1:$p1;pc.weight=2;$options" \
    start_mariadb "$dir/n1" || return 1
  GALERA_PORT=$MARIADB_PORT
  local socket=$MARIADB_SOCKET
  mkdir -p "$dir/n2/tmp"
  mariadb-install-db --user="$(id -un)" --datadir="$dir/n2/data" --auth-root-authentication-method=normal \
    --skip-test-db --tmpdir="$dir/n2/tmp" >"$dir/n2/install.log" 2>&1 || {
    rm -rf "$dir/n2/data"
    echo "MariaDB's data folder could not be made in $dir/n2: see $dir/n2/install.log" >&2
    return 1
  }
  mariadbd --no-defaults --user="$(id -un)" --datadir="$dir/n2/data" --socket="$dir/n2/sock" --tmpdir="$dir/n2/tmp" \
    --port="$(free_port)" --bind-address=127.0.0.1 --pid-file="$dir/n2/pid" --innodb-buffer-pool-size=32M \
    --log-error="$dir/n2/error.log" $common --wsrep-node-address=127.0.0.1:$p2 \
    "--wsrep-provider-options=gmcast.listen_addr=tcp://127.0.0.1:$p2;$options" >/dev/null 2>&1 &
  local i size
  for i in $(seq 1 300); do
    size=$(mariadb -uroot -S "$socket" -N -e "SHOW STATUS LIKE 'wsrep_cluster_size'" 2>/dev/null | cut -f2)
    if [ "$size" = 2 ] && [ -f "$dir/n2/pid" ]; then
      GALERA_NODE2_PID=$(cat "$dir/n2/pid")
      return 0
    fi
    sleep 0.2
  done
  echo "The Galera pair did not form; see $dir/n1/error.log and $dir/n2/error.log" >&2
  return 1
}

# test_server_sql ARGS...: the mariadb client, as the test server's administrator (the
# ZAV_TEST_DB_* variables scripts/test sets), with ARGS.
test_server_sql() {
  if [ -n "${ZAV_TEST_DB_SOCKET:-}" ]; then
    mariadb -u"${ZAV_TEST_DB_USER:-root}" ${ZAV_TEST_DB_PASSWORD:+-p"$ZAV_TEST_DB_PASSWORD"} -S "$ZAV_TEST_DB_SOCKET" "$@"
  else
    mariadb -u"${ZAV_TEST_DB_USER:-root}" ${ZAV_TEST_DB_PASSWORD:+-p"$ZAV_TEST_DB_PASSWORD"} \
      -h "${ZAV_TEST_DB_HOST:-127.0.0.1}" -P "$ZAV_TEST_DB_PORT" "$@"
  fi
}

# test_program_ended COMMENT: true when the process that a test program's database comment
# names ("zavtest-owner boot=… pidns=… pid=… start=…", tests/support/TestDatabase.h) has
# ended: it ran on this machine, in this boot and this pid namespace, and no process of that
# id and start time is there. A process of another machine, boot or container is not judged,
# nor one that /proc does not show but the system says is there.
test_program_ended() {
  local boot= pidns= pid= start= word line
  local -a words
  read -ra words <<<"$1"
  for word in "${words[@]}"; do
    case $word in
      boot=*) boot=${word#boot=} ;;
      pidns=*) pidns=${word#pidns=} ;;
      pid=*) pid=${word#pid=} ;;
      start=*) start=${word#start=} ;;
    esac
  done
  [[ $pid =~ ^[0-9]+$ && $start =~ ^[0-9]+$ && -n $boot ]] || return 1
  [ "$boot" = "$(</proc/sys/kernel/random/boot_id)" ] || return 1
  [ "$pidns" = "$(readlink /proc/self/ns/pid | tr -dc 0-9)" ] || return 1
  if ! { read -r line <"/proc/$pid/stat"; } 2>/dev/null; then
    # Not shown: gone, or another account's where /proc hides those (hidepid). Only a process
    # that the system says does not exist has ended.
    local answer
    answer=$(export LC_ALL=C; kill -0 "$pid" 2>&1) && return 1
    [[ $answer == *"No such process"* ]]
    return
  fi
  local -a fields
  read -ra fields <<<"${line##*) }"
  # The start time is the 22nd field of the line, the 20th after the name.
  [ "${fields[19]:-}" != "$start" ]
}

# drop_ended_test_programs: drops from the test server (ZAV_TEST_DB_*) what test programs made
# there and left behind when they ended without dropping it (a program whose keeper was killed):
# the databases and logins named zav...<tag> of each program whose database zavtest_<tag> names
# a process of this machine that has ended, or whose database is gone (it is dropped last).
# What a running program made, or a program of another machine, is kept. Says what it dropped.
drop_ended_test_programs() {
  local tag='[0-9]+x[0-9a-f]{8}'
  local listing
  listing=$(test_server_sql -N -B -e "
    SELECT 'database', SCHEMA_NAME, IFNULL(SCHEMA_COMMENT, '') FROM information_schema.SCHEMATA
      WHERE SCHEMA_NAME REGEXP '^zav[A-Za-z_-]*$tag\$'
    UNION ALL SELECT 'login', User, Host FROM mysql.user WHERE User REGEXP '^zav[A-Za-z_-]*$tag\$'") || {
    echo "The test server's leftovers of ended test programs could not be listed." >&2
    return 1
  }
  local kind name detail
  local -A comment=() ended=()
  local -a found=()
  while IFS=$'\t' read -r kind name detail; do
    [ -n "$name" ] || continue
    found+=("$kind"$'\t'"$name"$'\t'"$detail")
    [ "$kind" = database ] && [[ $name =~ ^zavtest_($tag)$ ]] && comment[${BASH_REMATCH[1]}]=$detail
  done <<<"$listing"
  local entry t
  for entry in "${found[@]}"; do
    IFS=$'\t' read -r kind name detail <<<"$entry"
    [[ $name =~ ($tag)$ ]] || continue
    t=${BASH_REMATCH[1]}
    [ -n "${ended[$t]+known}" ] && continue
    if [ -z "${comment[$t]+made}" ]; then
      ended[$t]=1
    elif test_program_ended "${comment[$t]}"; then
      ended[$t]=1
    else
      ended[$t]=
    fi
  done
  local sql= last= names=
  for entry in "${found[@]}"; do
    IFS=$'\t' read -r kind name detail <<<"$entry"
    [[ $name =~ ($tag)$ ]] && [ -n "${ended[${BASH_REMATCH[1]}]}" ] || continue
    # A login's host as the server gave it, quoted below.
    [ "$kind" = login ] && ! [[ $detail =~ ^[A-Za-z0-9.%_:-]*$ ]] && continue
    names+="${names:+, }$name"
    if [ "$kind" = login ]; then
      sql+="DROP USER IF EXISTS '$name'@'$detail';"$'\n'
    elif [[ $name =~ ^zavtest_ ]]; then
      last+="DROP DATABASE IF EXISTS \`$name\`;"$'\n'
    else
      sql+="DROP DATABASE IF EXISTS \`$name\`;"$'\n'
    fi
  done
  [ -n "$names" ] || return 0
  echo "Dropping what ended test programs left on the test server: $names"
  test_server_sql <<<"$sql$last"
}
