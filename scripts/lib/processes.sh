# Shared by scripts/test and tests/support/with-display: a script that answers for every
# process started below it, however those end and however the script itself is stopped.

# adopt_orphans WITH_PARENT "$@": first thing in a script. Runs the script again, with the same
# process id, as a process that the system hands every orphan of its tree (a server a test left
# running in the background, a daemon that detached itself, what a killed test program
# started). With WITH_PARENT "yes", it is also sent SIGTERM when its parent ends: only for a
# parent that starts it from its main thread (the system sends the signal when the starting
# thread ends), as ctest and scripts do. Needs /usr/bin/python3 for the system calls.
adopt_orphans() {
  local with_parent=$1
  shift
  if [ "${ZAV_ADOPTING:-}" = "$$" ]; then
    unset ZAV_ADOPTING
    return 0
  fi
  export ZAV_ADOPTING=$$
  # PR_SET_CHILD_SUBREAPER (36) and PR_SET_PDEATHSIG (1) both last through exec. A parent
  # that ended before the death signal was set is seen as another parent.
  exec /usr/bin/python3 -c '
import ctypes, os, signal, sys
libc = ctypes.CDLL(None, use_errno=True)
libc.prctl(36, 1, 0, 0, 0)
if sys.argv[2] == "yes":
    libc.prctl(1, signal.SIGTERM, 0, 0, 0)
    if os.getppid() != int(sys.argv[1]):
        sys.exit(143)
os.execvp("bash", ["bash"] + sys.argv[3:])
' "$PPID" "$with_parent" "$0" "$@"
}

# in_background COMMAND...: runs COMMAND and returns its status, as a command in the foreground
# does, but in the background, so that a signal the script traps is handled at once rather than
# once COMMAND has ended; with the signals a background command would otherwise ignore set back,
# and the script's input.
in_background() {
  (trap - INT QUIT; exec "$@") 0<&0 &
  wait $!
}

# descendants PID: the processes below PID, one id a line, zombies and the listing's own
# processes left out. Read from /proc: no ps on a minimal system.
descendants() {
  local root=$1 self=$BASHPID entry line rest pid
  local -a fields
  local -A parent=()
  for entry in /proc/[0-9]*; do
    pid=${entry#/proc/}
    { read -r line <"$entry/stat"; } 2>/dev/null || continue
    # The name in parentheses may hold spaces and parentheses of its own.
    rest=${line##*) }
    read -ra fields <<<"$rest"
    [ "${fields[0]:-Z}" = Z ] && continue
    parent[$pid]=${fields[1]:-0}
  done
  local -A found=([$root]=1)
  local grew=1
  while [ -n "$grew" ]; do
    grew=
    for pid in "${!parent[@]}"; do
      [ -z "${found[$pid]:-}" ] && [ "$pid" != "$self" ] && [ -n "${found[${parent[$pid]}]:-}" ] || continue
      found[$pid]=1
      grew=1
    done
  done
  for pid in "${!found[@]}"; do
    if [ "$pid" != "$root" ]; then echo "$pid"; fi
  done
  return 0
}

# process_names PID...: "name (pid)" of each process still there, joined by ", ".
process_names() {
  local pid name names=
  for pid in "$@"; do
    { read -r name <"/proc/$pid/comm"; } 2>/dev/null || continue
    names+="${names:+, }$name ($pid)"
  done
  echo "$names"
}

# Each of these may run under "set -e": a process that ends while they look is no error.

# end_descendants PID SECONDS [SPARED...]: asks every process below PID but the SPARED ones to
# end (SIGTERM, and SIGCONT for one that was stopped), waits SECONDS for them, then kills
# what is left. Those below PID must be reaped by PID: call it from PID itself.
end_descendants() {
  local root=$1 within=$2
  shift 2
  local -A spared=()
  local pid
  for pid in "$@"; do spared[$pid]=1; done
  local -a left
  local -A asked=()
  # A deadline, not a count of turns: each turn reads all of /proc, long on a busy machine.
  # In microseconds: whole seconds would cut the wait by up to one.
  local until=$((${EPOCHREALTIME//[!0-9]/} + within * 1000000))
  while :; do
    left=()
    for pid in $(descendants "$root"); do
      [ -z "${spared[$pid]:-}" ] || continue
      left+=("$pid")
      # Asked once, as soon as it is seen: one started meanwhile too.
      if [ -z "${asked[$pid]:-}" ]; then
        asked[$pid]=1
        kill -TERM "$pid" 2>/dev/null || true
        kill -CONT "$pid" 2>/dev/null || true
      fi
    done
    [ ${#left[@]} -eq 0 ] && return 0
    [ "${EPOCHREALTIME//[!0-9]/}" -lt "$until" ] || break
    sleep 0.1
  done
  kill -KILL "${left[@]}" 2>/dev/null || true
  return 0
}
