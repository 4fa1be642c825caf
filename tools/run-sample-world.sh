#!/usr/bin/env bash
# Runs the client on the built-in sample world: starts what the world needs, runs zy1, stops it all.
set -euo pipefail
BUILD="$1"; shift
exec "$BUILD/client/zy1" "$@"
