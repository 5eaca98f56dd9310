#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; exits non-zero on
# any failure. Four builds: the ordinary one, the whole suite again under
# AddressSanitizer (with leak detection) and UndefinedBehaviorSanitizer, a
# clang build that fuzzes the numeric core for a minute, and Morvath.exe for
# Windows, tested under Wine (scripts/windows.sh).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${RUN_PACKAGES[@]}"
# Every test's tools, and what the test builds need, from the one list of them.
packages=$(cmake -P "$MORVATH_ROOT/tests/TestTools.cmake" 2>&1)
mapfile -t TEST_PACKAGES <<<"$packages"
ensure_packages "${TEST_PACKAGES[@]}"
# The window is tested on Chinese desktops too.
for locale_name in zh_CN.UTF-8 zh_TW.UTF-8 zh_HK.UTF-8; do ensure_locale "$locale_name"; done

run_tests() {
    ctest --test-dir "$1" --output-on-failure --timeout 900 "${@:2}"
}

echo "== ordinary build"
# CI must not skip the Windows resource check for want of MinGW's windres.
configure_and_build default -DBUILD_TESTING=ON -DMORVATH_REQUIRE_TEST_TOOLS=ON
run_tests "$MORVATH_ROOT/build"

echo "== sanitized build"
configure_and_build sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_tests "$MORVATH_ROOT/build-sanitize"

echo "== fuzzing (${MORVATH_FUZZ_SECONDS:-60} s)"
# Configured afresh each time: a folder first configured with another
# compiler (the preset once named clang++-14) makes CMake drop its cache and
# the preset's settings with it. The fuzz build is small.
configure_and_build fuzz --fresh -DMORVATH_FUZZ_SECONDS="${MORVATH_FUZZ_SECONDS:-60}"
run_tests "$MORVATH_ROOT/build-fuzz" -R '^fuzz_levels$'

echo "== Windows: Morvath.exe cross-built and tested under Wine"
bash "$MORVATH_ROOT/scripts/windows.sh"
