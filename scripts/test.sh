#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; exits non-zero on
# any failure.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

TEST_PACKAGES=(libgtest-dev xvfb xauth x11-utils xdotool imagemagick)
ensure_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

configure_and_build "$MORVATH_ROOT/build" -DBUILD_TESTING=ON
ctest --test-dir "$MORVATH_ROOT/build" --output-on-failure --timeout 300
