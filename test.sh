#!/usr/bin/env bash
# Installs what is missing, builds in a fresh folder and runs every test; then builds again with
# the address and undefined-behaviour sanitizers and runs the tests there, any finding failing.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
build=build-test
rm -rf "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600

sanitized=build-sanitize
rm -rf "$sanitized"
cmake -S . -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTX_SANITIZE=address,undefined -DTX_BUILD_GUI=OFF -DTX_BUILD_BENCH=OFF
cmake --build "$sanitized" -j"$(nproc)"
# The udev tests run under umockdev's preload library, which comes before the sanitizer runtime.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1:verify_asan_link_order=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$sanitized" --output-on-failure -j"$(nproc)" --timeout 600
