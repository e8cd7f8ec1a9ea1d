#!/usr/bin/env bash
# Set-up, build, check the sources' layout, and run the whole test suite: the regular build
# (windows included, on Qt's offscreen platform); then every test without a window again under
# the address and undefined-behaviour sanitizers; then the threading tests (the loudness
# meter's peak threads among them) under the thread sanitizer; then a short run of the fuzz
# targets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

"$root/scripts/setup.sh" "$root/build"
# The layout first: a file laid out otherwise than .clang-format says fails at once.
"$root/scripts/format.sh" --check
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

"$root/scripts/setup.sh" "$root/build-sanitize" -DMF_SANITIZE=address,undefined -DMF_BUILD_GUI=OFF
# use_tls=0: the leak checker's scan of thread-local blocks crashes on the table of those the
# loaded codec libraries bring; what they keep there for good is listed in tests/lsan.supp.
# print_suppressions=0: the programs' standard error is theirs, which some tests read whole.
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="use_tls=0:print_suppressions=0:suppressions=$root/tests/lsan.supp" \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs"

MF_BUILD_TARGETS="component_tests engine_lifecycle_tests profiles_tests engine_loudness_tests" \
  "$root/scripts/setup.sh" "$root/build-thread" -DMF_SANITIZE=thread -DMF_BUILD_GUI=OFF
# The codec libraries' own threads are theirs to check: tests/tsan.supp.
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/tsan.supp" \
  ctest --test-dir "$root/build-thread" --output-on-failure -j "$jobs" -R 'MediaConverterTest|LifecycleTest|TaskStressTest|BatchRunnerTest|LoudnessEngineTest'

# A few seconds of each fuzz target (clang, libFuzzer, address and undefined-behaviour
# sanitizers), so a build that breaks them or a fault they meet at once fails here;
# scripts/fuzz.sh with a longer time is the real search.
"$root/scripts/fuzz.sh" 5
