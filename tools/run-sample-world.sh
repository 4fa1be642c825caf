#!/usr/bin/env bash
# Runs the client on the built-in sample world: starts the sample servers (login and
# world over TCP, the patch server over HTTP) on free ports of 127.0.0.1, points the
# client's built-in connection setup at them, runs zy1 and stops the servers when it ends.
#
#   tools/run-sample-world.sh BUILD_DIR [zy1 options]
#
# The data folder is BUILD_DIR/zy1-data unless --data is given; a folder without
# "Data" first gets the packed device data with its CRC table (zy-install), as a
# device that ran the client before holds it; the patcher then checks it against the
# patch server and fetches only what changed.
#
# The sample server keeps its accounts in BUILD_DIR/zy-server-accounts.txt (ZY_ACCOUNTS
# names another file), so a later run logs the same player in again. zy1 runs with
# --autologin: it taps the login screen itself and plays on to the main scene
# (--no-autologin, taken by this script, leaves the login screen untapped). The world
# brings a new chat after each login and, some 15 s later, an incoming call unless
# ZY_PHONE_NEWS=0.
set -euo pipefail
# The sample world lives on 127.0.0.1: nothing the client or the servers open may reach
# past it (engine/web/LocalOnly.h).
export ZY_LOCAL_ONLY=1
BUILD="$1"; shift
ROOT="$(cd "$(dirname "$0")/.." && pwd)"

DATA="$BUILD/zy1-data"
autologin=(--autologin)
args=()
for a in "$@"; do
  if [ "$a" = "--no-autologin" ]; then autologin=(); else args+=("$a"); fi
done
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  [ "${args[$i]}" = "--data" ] && DATA="${args[$((i + 1))]}"
done
if [ ! -d "$DATA/Data" ]; then
  "$BUILD/tools/zy-install/zy-install" "$BUILD/content/device" "$DATA"
fi

OUT="$(mktemp)"
ACCOUNTS="${ZY_ACCOUNTS:-$BUILD/zy-server-accounts.txt}"
news=(--phone-news)
[ "${ZY_PHONE_NEWS:-1}" = 0 ] && news=()
"$BUILD/tools/zy-server/zy-server" --content "$ROOT/content" --patch-dir "$BUILD/content/server" \
  --accounts "$ACCOUNTS" "${news[@]}" --exit-with-parent >"$OUT" &
SERVER=$!
stop_server() {
  kill "$SERVER" 2>/dev/null || true
  wait "$SERVER" 2>/dev/null || true
  rm -f "$OUT"
}
trap stop_server EXIT

line=""
for _ in $(seq 100); do
  line="$(grep -m1 '^zy-server login ' "$OUT" || true)"
  [ -n "$line" ] && break
  kill -0 "$SERVER" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$line" ]; then
  echo "run: the sample servers did not start" >&2
  exit 1
fi
# zy-server login HOST:PORT world HOST:PORT http HOST:PORT
read -r _ _ login _ _world _ http <<<"$line"
echo "run: sample servers: login $login, patch server http://$http"

# With a display the run shows its window; without one it stays headless.
window=()
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then window=(--window); fi
status=0
"$BUILD/client/zy1" --data "$DATA" --login-server "$login" --patch-server "http://$http" --ping-address "$http" "${autologin[@]}" "${window[@]}" "${args[@]}" || status=$?
exit "$status"
