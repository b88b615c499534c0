#!/usr/bin/env bash
# The Debian package as a shop gets it: built by scripts/package, accepted by lintian with no
# error, its dependencies found from the program's libraries, and, unpacked into a temporary
# folder, the program started from there finds its resources, logs in to the test server and
# quits.
# scripts/test builds the package before the tests run, from a tree of its own without the
# tests, as a Debug build, and names its output in ZAV_TEST_PACKAGE_LOG: the build is not
# timed as a part of this test. Run without it, the test says it was skipped.
# Runs on a display with a window manager (tests/support/with-display).
set -u
if [ -z "${ZAV_TEST_PACKAGE_LOG:-}" ]; then
  echo "SKIPPED: no package was built for this run (scripts/test builds it before the tests)"
  exit 77
fi
. "$(dirname "$0")/program_session.sh"

deb=$(tail -n 1 "$ZAV_TEST_PACKAGE_LOG" 2>/dev/null)
[ -f "$deb" ] || { cat "$ZAV_TEST_PACKAGE_LOG" >&2; fail "scripts/package failed"; }

lintian --fail-on error "$deb" >"$work/lintian" 2>&1
status=$?
cat "$work/lintian"
[ $status -eq 0 ] && ! grep -q '^E: ' "$work/lintian" || fail "lintian reports errors"

# dpkg-shlibdeps' dependencies, with the versions the program was linked against.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libwxgtk3.2-1 libwxbase3.2-1 libmariadb3 libsecret-1-0 libgtk-3-0 libmcrypt4; do
  [[ "$depends" =~ (^|, )"$library (>= "[^\)]+\) ]] || fail "Depends lacks $library with its version: $depends"
done

unpacked=$work/root
dpkg -x "$deb" "$unpacked" || fail "dpkg -x failed"
make_shop
home=$(new_home package)
start_program "$unpacked/usr/bin/zav-tallydesk" "$home"
log_in_and_quit
resources_copied "$unpacked/usr/share/ZAV Tallydesk" "$home"
exit 0
