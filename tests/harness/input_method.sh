# shellcheck shell=bash
# The harness's input method: fcitx5 with pinyin, as a Chinese desktop sets
# it up, in a D-Bus session and a home of the test's own (fcitx5 rewrites its
# configuration when it ends, and pinyin reorders its candidates by what was
# typed before); typing through it.

# input_method_session: HOME and the XDG folders in a folder of the
# test's own, the profile (English keyboard and pinyin), Shift+Space for
# full width, then a D-Bus session and fcitx5 on it, up with pinyin loaded.
# Sets fcitx_pid and fcitx_log.
input_method_session() {
    local home
    work_dir home
    export HOME="$home/home" XDG_RUNTIME_DIR="$home/run"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
    mkdir -p "$XDG_CONFIG_HOME/fcitx5/conf" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'EOS'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
EOS
    # Shift+Space turns full-width characters on and off, as on Windows'
    # input methods (fcitx5 5.0 gives it no key of its own).
    printf '[Hotkey]\n0=Shift+space\n' >"$XDG_CONFIG_HOME/fcitx5/conf/fullwidth.conf"
    fcitx_pid=
    punctuation True

    local session
    session=$(dbus-launch --sh-syntax)
    eval "$session"
    on_exit kill "$DBUS_SESSION_BUS_PID"
    export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
    fcitx_log="$home/fcitx5.log"
    spawn fcitx_pid fcitx5 >"$fcitx_log" 2>&1
    on_exit input_method_ended "$fcitx_log"
    pinyin_ready() {
        kill -0 "$fcitx_pid" 2>/dev/null || fail "fcitx5 ended"
        grep -q 'Loaded addon pinyin' "$fcitx_log" && remote >/dev/null
    }
    wait_for 60 pinyin_ready || fail "fcitx5 did not start with pinyin"
    echo "fcitx5 $(fcitx5 --version 2>/dev/null | head -1) is running"
}

# When the test ends, fcitx5's log if it failed.
input_method_ended() {
    [ "$HARNESS_STATUS" -eq 0 ] || { echo "--- fcitx5's log" >&2; tail -20 "$1" >&2; }
}

# punctuation AFTER_DIGITS: whether the period stays half width straight
# after a digit (fcitx5's default, True), or always becomes 。 (False);
# reloaded into a running fcitx5.
punctuation() {
    printf 'HalfWidthPuncAfterLetterOrNumber=%s\n' "$1" >"$XDG_CONFIG_HOME/fcitx5/conf/punctuation.conf"
    [ -z "$fcitx_pid" ] ||
        timeout 5 dbus-send --session --print-reply --dest=org.fcitx.Fcitx5 /controller \
            org.fcitx.Fcitx.Controller1.ReloadAddonConfig string:punctuation >/dev/null ||
        fail "fcitx5 did not reload its punctuation settings"
}

# shellcheck disable=SC2120 # the options are the caller's
remote() { timeout 5 fcitx5-remote "$@" 2>/dev/null; }
# input_method_state N: fcitx5-remote's state of the focused input context,
# N: 0 none (the window's input context has not reached fcitx5), 1 closed,
# 2 open.
input_method_state() { [ "$(remote)" = "$1" ]; }

# candidates_shown: pinyin's candidates are on screen: fcitx5's input
# window, wider than the little sign it shows when it is turned on.
candidates_shown() {
    local window width
    window=$(xdotool search --onlyvisible --classname '^fcitx$' 2>/dev/null | head -1)
    [ -n "$window" ] || return 1
    width=$(xwininfo -id "$window" 2>/dev/null | awk '/Width:/ {print $2}')
    [ "${width:-0}" -gt 100 ]
}

# typed KEYS...: into the focused box, each argument typed, or pressed when
# it is a key's name in braces ({BackSpace}).
typed() {
    local k
    for k in "$@"; do
        if [[ $k == \{*\} ]]; then
            key "${k:1:-1}"
        else
            xdotool type --delay 60 "$k"
        fi
    done
}
