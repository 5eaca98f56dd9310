#!/usr/bin/env bash
# Installs what is missing, builds the calculator and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${RUN_PACKAGES[@]}"
configure_and_build default -DBUILD_TESTING=OFF
exec "$MORVATH_ROOT/build/app/morvath"
