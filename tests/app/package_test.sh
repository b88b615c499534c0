#!/usr/bin/env bash
# The Debian package as a shop gets it: built by scripts/package, accepted by lintian with no
# error, its dependencies found from the program's libraries, and, unpacked into a temporary
# folder, the program started from there finds its resources, logs in to the test server and
# quits.
# The package is built from a tree of its own without the tests, as a Debug build, in
# build-package-test/ beside build/ (the same depth, so that the compiler cache's relative
# paths match): it then compiles nothing the test build has not already put in the cache.
# Runs on a display with a window manager (tests/support/with-display).
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/program_session.sh"

tree=$root/build-package-test
ZAV_BUILD_TYPE=Debug "$root/scripts/package" "$tree" >"$work/package.log" 2>&1 ||
  { cat "$work/package.log" >&2; fail "scripts/package failed"; }
deb=$(tail -n 1 "$work/package.log")
[ -f "$deb" ] || fail "scripts/package named no package: $deb"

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
