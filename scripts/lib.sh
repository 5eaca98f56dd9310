# shellcheck shell=bash
# Shared by run.sh and test.sh: install what is missing, configure, build.
set -euo pipefail

MORVATH_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and running the calculator needs on Debian 12 and 13: the
# Song face, and a second Chinese face (with Korean) for what a trader
# pastes that the Song face lacks, which the window tests count on; Qt's
# Wayland client, for the frame the program draws where a Wayland desktop
# leaves that to it.
# shellcheck disable=SC2034 # for the scripts that source this
RUN_PACKAGES=(build-essential cmake ninja-build qt6-base-dev qt6-qpa-plugins libgl-dev
    fonts-arphic-gbsn00lp fonts-wqy-zenhei qt6-translations-l10n qt6-wayland-dev)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs those of the given Debian packages that are not installed yet.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Generates a locale such as zh_CN.UTF-8 unless the machine has it.
ensure_locale() {
    local name=$1
    locale -a 2>/dev/null | grep -qix "${name/UTF-8/utf8}" && return 0
    as_root localedef -i "${name%%.*}" -f "${name#*.}" "$name"
}

# configure_and_build PRESET [cmake options...]: one of CMakePresets.json's
# builds.
configure_and_build() {
    local preset=$1
    shift
    (cd "$MORVATH_ROOT" && cmake --preset "$preset" "$@" && cmake --build --preset "$preset" --parallel)
}
