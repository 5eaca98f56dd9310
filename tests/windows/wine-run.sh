#!/usr/bin/env bash
# CTest's emulator for the Windows build: runs a test program under Wine with
# the Qt kit's DLLs on its path and the kit's plugins.
# usage: wine-run.sh QT_KIT PROGRAM [ARGS...]
source "$(dirname "${BASH_SOURCE[0]}")/../harness/harness.sh"
wine_environment
kit=$1
shift
WINEPATH="$(wine_step 60 winepath -w "$kit/bin" 2>/dev/null)"
WINEQT_PLUGIN_PATH="$(wine_step 60 winepath -w "$kit/plugins" 2>/dev/null)"
export WINEPATH WINEQT_PLUGIN_PATH
wine_step "${MORVATH_WINE_TIMEOUT:-600}" wine "$@"
