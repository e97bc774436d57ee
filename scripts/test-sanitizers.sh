#!/usr/bin/env bash
# Builds the fast tests (ctest's "unit" label) with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer in build-sanitizers/ and runs them: a leak, an overflow or undefined
# behaviour fails the test it happens in. Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
build=build-sanitizers
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
# Only what the fast tests need: their programs, and the fake tool they run.
targets=$(cd "$build" && ctest -N -L unit | sed -n 's/^ *Test *#[0-9]*: \(tst_[A-Za-z0-9]*\).*/\1/p' | sort -u |
  grep -v -x tst_dependencylist)
cmake --build "$build" -j"$(nproc)" --target faketool $targets
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
cd "$build"
ctest --output-on-failure --timeout 600 -j"$(nproc)" -L unit "$@"
