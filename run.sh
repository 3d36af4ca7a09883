#!/usr/bin/env bash
# Installs what is missing, builds and starts the configurator. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
build=build
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTX_BUILD_TESTS=OFF -DTX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
if [ -x "$build/src/app/txconfig" ]; then
    exec "$build/src/app/txconfig" "$@"
fi
exec "$build/src/cli/txctl" "$@"
