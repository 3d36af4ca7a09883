#!/usr/bin/env bash
# Installs what is missing, builds and starts the configurator. Arguments go to the program.
# Without --port (a given serial port) or --usb (the cable found on USB) it starts with the
# built-in virtual cable and module (--simulate), so it can be tried without hardware.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
build=build
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTX_BUILD_TESTS=OFF -DTX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

args=()
simulate=1
for a in "$@"; do
    case "$a" in
        --usb) simulate=0 ;;
        --port|--port=*|--simulate|--simulate=*) simulate=0; args+=("$a") ;;
        *) args+=("$a") ;;
    esac
done
[ "$simulate" -eq 1 ] && args=(--simulate "${args[@]}")
exec "$build/src/app/txconfig" "${args[@]}"
