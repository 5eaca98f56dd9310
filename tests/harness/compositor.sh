# shellcheck shell=bash
# The harness's Wayland compositors, each run as a desktop runs it, started
# and ended by its id, each in a runtime folder of its own: GNOME's mutter
# headless with XWayland, sway headless, and compositors that run in a window
# of the test's X display (weston, mutter nested without XWayland), which
# gives them a pointer and a keyboard.

# session_bus DIR: a D-Bus session bus of the test's own, as mutter needs;
# sets bus (its address) and bus_pid.
session_bus() {
    spawn bus_pid dbus-daemon --session --nofork --print-address=3 3>"$1/bus" >/dev/null 2>&1
    bus_up() { bus=$(head -1 "$1/bus" 2>/dev/null); [ -n "$bus" ]; }
    wait_for 20 bus_up "$1" || fail "no D-Bus session"
}

# runtime_dir VAR: an XDG runtime folder, VAR its path, gone at the end.
runtime_dir() {
    work_dir "$1"
    chmod 700 "${!1}"
}

# mutter_xwayland RUN LOG: GNOME's mutter, headless, its Wayland socket
# "morvath-gnome" in RUN, with XWayland, on a session bus of its own. Sets
# mutter_pid, bus_pid, and xwayland_display and xwayland_auth (its X display).
mutter_xwayland() {
    local run=$1 log=$2
    session_bus "$run"
    spawn mutter_pid env -u DISPLAY XDG_RUNTIME_DIR="$run" GSETTINGS_BACKEND=memory \
        DBUS_SESSION_BUS_ADDRESS="$bus" mutter --wayland --headless --virtual-monitor 1280x1024 \
        --wayland-display=morvath-gnome >"$log" 2>&1
    xwayland_up() {
        kill -0 "$mutter_pid" 2>/dev/null || { cat "$log" >&2; fail "mutter ended"; }
        xwayland_display=$(grep -o 'public X11 display :[0-9]*' "$log" | grep -o ':[0-9]*' || true)
        xwayland_auth=$(find "$run" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -1)
        [ -n "$xwayland_display" ] && [ -n "$xwayland_auth" ] && [ -S "$run/morvath-gnome" ] &&
            DISPLAY=$xwayland_display XAUTHORITY=$xwayland_auth timeout 5 xwininfo -root >/dev/null 2>&1
    }
    wait_for 60 xwayland_up || { cat "$log" >&2; fail "mutter's XWayland did not come up"; }
}

# sway_headless SCALE RUN LOG: sway with one headless output of 1280x1024
# logical pixels at SCALE, without XWayland, its runtime folder RUN. Sets
# sway_pid, SWAYSOCK and sway_socket (its Wayland socket's name). Sway will
# not run as root; as root, it runs as nobody.
sway_headless() {
    local scale=$1 run=$2 log=$3 as=()
    if [ "$(id -u)" = 0 ]; then
        chown nobody "$run"
        as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    printf 'output HEADLESS-1 resolution %s scale %s\nxwayland disable\ndefault_border normal\n' \
        "$(awk -v s="$scale" 'BEGIN {printf "%dx%d", 1280 * s, 1024 * s}')" "$scale" >"$run.conf"
    chmod 644 "$run.conf"
    on_exit rm -f "$run.conf"
    spawn sway_pid "${as[@]}" env -i PATH=/usr/bin:/bin HOME="$run" XDG_RUNTIME_DIR="$run" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$run.conf" >"$log" 2>&1
    sway_up() {
        kill -0 "$sway_pid" 2>/dev/null || { cat "$log" >&2; fail "sway ended"; }
        sway_socket=$(find "$run" -maxdepth 1 -name 'wayland-?' -printf '%f\n' | head -1)
        SWAYSOCK=$(find "$run" -maxdepth 1 -name 'sway-ipc.*.sock' | head -1)
        [ -n "$sway_socket" ] && [ -n "$SWAYSOCK" ] && swaymsg -s "$SWAYSOCK" -t get_version >/dev/null 2>&1
    }
    wait_for 60 sway_up || { cat "$log" >&2; fail "sway did not come up"; }
    export SWAYSOCK
}

# sway_windows APP_ID: the nodes of sway's tree that are the program's
# windows: "x y w h" of each, frame and all, then of its client area; the
# focused one first.
sway_windows() {
    swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
found = []
def walk(node):
    if node.get("app_id") == sys.argv[1]:
        r, w = node["rect"], node["window_rect"]
        d = node.get("deco_rect") or {"height": 0}
        found.append((not node.get("focused"), "%d %d %d %d %d %d %d %d" % (
            r["x"], r["y"] - d["height"], r["width"], r["height"] + d["height"],
            r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"])))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))
for _, line in sorted(found):
    print(line)
' "$1"
}

# The top-level windows of the X display, one id a line.
x_children() { xwininfo -root -children | awk '/^ +0x[0-9a-f]+ / {print $1}' | sort; }

# in_x_window NAME RUN LOG COMPOSITOR...: a compositor that runs in a window
# of the test's X display, smaller than the display, started with
# XDG_RUNTIME_DIR=RUN, listening on the Wayland socket "morvath-NAME". Sets
# compositor_pid and screen (its X window), which has the X focus, and with
# it the compositor's keyboard, and the pointer, which entered it from
# outside: weston takes no pointer that was in its window before it was.
in_x_window() {
    local name=$1 run=$2 log=$3 before
    shift 3
    xdotool mousemove 1279 1023
    before=$(x_children)
    spawn compositor_pid env XDG_RUNTIME_DIR="$run" "$@" >"$log" 2>&1
    compositor_up() {
        kill -0 "$compositor_pid" 2>/dev/null || { cat "$log" >&2; fail "$name ended"; }
        screen=$(comm -13 <(echo "$before") <(x_children) | head -1)
        [ -n "$screen" ] && [ -S "$run/morvath-$name" ]
    }
    wait_for 60 compositor_up || { cat "$log" >&2; fail "$name did not come up"; }
    xdotool windowfocus --sync "$screen" mousemove --window "$screen" 1 1
}
