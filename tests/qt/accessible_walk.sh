#!/usr/bin/env bash
# Walks the program's pages by accessible actions alone: a copy of the program in a throwaway
# folder (its profile and embedded machine are made there, and $HOME is there too, so the
# Trash and the desktop's settings it touches are), on a virtual display and a session bus of
# its own, with the accessibility bus that the bus starts on demand.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for needed in xvfb-run dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$needed" >/dev/null || { echo "missing $needed: run scripts/setup" >&2; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' || { echo "missing python3-pyatspi: run scripts/setup" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$work/sparvane"
unset WINEPREFIX
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" \
  XDG_DATA_HOME="$work/home/.local/share"
# A display number of its own choosing, away from those other runs may be taking right now.
# The display must not reset when its first client (the accessibility bus looks at it) leaves:
# a client that comes while it resets is turned away.
xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24 -noreset" \
  dbus-run-session -- /usr/bin/python3 "$here/accessible_walk.py" "$work/sparvane"
