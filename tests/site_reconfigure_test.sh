#!/usr/bin/env bash
# One build folder configured, then configured again with another host, as a
# user changes the maker's constants: the address the build uses follows the
# host, unless it was given as another address. Each case in a folder of
# its own; the address and host are read from the header the build uses.
# usage: site_reconfigure_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1 work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"

# constant DIR NAME: a constant as the build has it.
constant() { sed -n "s/.* $2\\[\\] = \"\\(.*\\)\";/\\1/p" "$1/generated/morvath/site.h"; }

# case_ NAME EXPECTED_ADDRESS OPTIONS... [-- OPTIONS...]...: configures one
# folder once for each set of options, in turn.
case_() {
    local name=$1 expected=$2 dir="$work/$1" options=() host
    shift 2
    configure() {
        cmake -S "$source_dir" -B "$dir" -G Ninja -DBUILD_TESTING=OFF "${options[@]}" >"$dir.log" 2>&1 ||
            { cat "$dir.log" >&2; fail "$name: configure ${options[*]}"; }
        options=()
    }
    for option in "$@"; do
        if [ "$option" = -- ]; then configure; else options+=("-DMORVATH_$option"); fi
    done
    configure
    [ "$(constant "$dir" HomePageAddress)" = "$expected" ] ||
        fail "$name: the link opens $(constant "$dir" HomePageAddress), not $expected"
    host=$(constant "$dir" HomePageHost)
    echo "$name: host $host, the link opens $expected"
}

case_ a_new_host https://www.example.com -- HOME_PAGE_HOST=www.example.com
case_ host_after_host https://c.example HOME_PAGE_HOST=a.example -- HOME_PAGE_HOST=b.example \
    -- HOME_PAGE_HOST=c.example
# As a folder configured when the cache kept the address it derived.
case_ derived_address_kept_in_the_cache https://b.example HOME_PAGE_HOST=a.example \
    HOME_PAGE_ADDRESS=https://a.example -- HOME_PAGE_HOST=b.example
case_ given_address_stays https://shop.example HOME_PAGE_ADDRESS=https://shop.example \
    -- HOME_PAGE_HOST=b.example
case_ given_port_stays http://a.example:8080 HOME_PAGE_HOST=a.example \
    HOME_PAGE_ADDRESS=http://a.example:8080 -- HOME_PAGE_HOST=b.example
