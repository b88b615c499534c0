#!/usr/bin/env bash
# Redraws the pictures kept in resources/ (splash, logos, list icons, lock picture, mail
# animation). The toolbar and tab icons are not drawn here: the build takes them from the
# Tango icon theme (see Resources.cmake). Needs a display; falls back to xvfb-run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++17 -O1 -o "$work/make-resources" "$here/MakeResources.cpp" $(wx-config --cxxflags --libs core,base)
if [ -n "${DISPLAY:-}" ]; then
  "$work/make-resources" "$root/resources"
else
  xvfb-run -a "$work/make-resources" "$root/resources"
fi
