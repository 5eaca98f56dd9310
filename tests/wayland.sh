#!/usr/bin/env bash
# The window on Wayland desktops, each a real compositor run headless and
# the program started as its desktop entry starts it:
# - GNOME's mutter, where the program goes through XWayland, and GNOME
#   frames it as any program's;
# - sway, which, as KDE Plasma's KWin does, draws the frames of Wayland
#   windows, so that the program runs natively.
# At 100% and 200% (on sway also at 150%, where Qt speaks the fractional
# scale protocol) it checks: the client area, to the pixel, against the
# window on plain X11 at the same scale, drawn at that scale; the window's
# size, and that it cannot change; that the desktop offers no maximize; the
# app id or window class by which the desktop finds the entry and its icon;
# and, at 100%, that the overflow box stands in the middle of the window.
# Screenshots go to SCREENSHOT_DIR.
# usage: wayland.sh PROGRAM DESKTOP_FILE PLACES_FILE SCREENSHOT_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/display.sh"
in_xvfb "$@"
program=$(realpath "$1") desktop=$2 shots=$4
source "$3"
source "$here/boxes.sh"
mkdir -p "$shots"
read -r width height <<<"$MORVATH_WINDOW_SIZE"
app_id=$(basename "$desktop" .desktop)
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | head -1)
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop" | head -1)
[ -n "$exec_line" ] && [ -n "$wm_class" ] || fail "$desktop has no Exec or no StartupWMClass"
x11_display=$DISPLAY x11_auth=${XAUTHORITY:-}
work=$(mktemp -d)
chmod 755 "$work"

# The browser the link starts, through xdg-open as on every Linux desktop: a
# stand-in that records the address and the environment it was given.
mkdir "$work/browser"
cat >"$work/browser/xdg-open" <<EOS
#!/bin/sh
env >"$work/browser/environment"
printf '%s\n' "\$@" >"$work/browser/opened"
EOS
chmod 755 "$work/browser" "$work/browser/xdg-open"

pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
# stop PID: ends a process the test started, and waits for it.
stop() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# launch ENV...: the program as its desktop entry starts it, with ENV
# (name=value) in its environment; sets pid.
launch() {
    : >"$work/program.log"
    env "$@" PATH="$work/browser:$(dirname "$program"):$PATH" sh -c "exec $exec_line" >>"$work/program.log" 2>&1 &
    pid=$!
    pids+=("$pid")
}

same_pixels() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }

# The window on plain X11 at each scale, focused as a desktop focuses a new
# window: what every desktop must show in the client area.
reference() {
    local scale=$1
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$program" >>"$work/program.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    shown() { id=$(titled '^Morvath— ' | head -1); [ -n "$id" ] && painted "$id"; }
    wait_for 10 shown || fail "no window on X11 at scale $scale: $(tail -5 "$work/program.log")"
    xdotool windowfocus "$id"
    settled "$id" || fail "the window on X11 kept changing"
    capture -window "$id" "$work/x11@$scale.png"
    stop "$pid"
}

# frame_rect ID: "x y width height" of a window with the frame its window
# manager draws.
frame_rect() {
    local x y w h l r t b
    x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $NF}')
    y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $NF}')
    read -r w h < <(window_size "$1" | tr x ' ')
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}

# centred WHAT "x y w h" "x y w h": the second rectangle's middle is the
# first's, to the pixel that halving an odd size leaves over.
centred() {
    awk -v what="$1" -v a="$2" -v b="$3" 'BEGIN {
        split(a, p, " "); split(b, q, " ")
        dx = (q[1] + q[3] / 2) - (p[1] + p[3] / 2); dy = (q[2] + q[4] / 2) - (p[2] + p[4] / 2)
        if (dx < -1 || dx > 1 || dy < -1 || dy > 1) {
            printf "%s stands %d, %d pixels from the middle of the window\n", what, dx, dy > "/dev/stderr"; exit 1
        }
    }' || fail "$1 is not centred on the window"
}

# session_bus DIR: a D-Bus session bus of the test's own, as mutter needs;
# sets bus (its address) and bus_pid.
session_bus() {
    dbus-daemon --session --nofork --print-address=3 3>"$1/bus" >/dev/null 2>&1 &
    bus_pid=$!
    pids+=("$bus_pid")
    bus_up() { bus=$(head -1 "$1/bus" 2>/dev/null); [ -n "$bus" ]; }
    wait_for 10 bus_up "$1" || fail "no D-Bus session for mutter"
}

# ---- GNOME: mutter, the program through XWayland ---------------------------

gnome() {
    local scale=$1 run="$work/gnome-$1" log="$work/mutter-$1.log" xd xa mutter_pid
    mkdir -m 700 "$run"
    # GNOME's session bus, which mutter needs, and mutter on it.
    local bus_pid bus
    session_bus "$run"
    env -u DISPLAY XDG_RUNTIME_DIR="$run" GSETTINGS_BACKEND=memory DBUS_SESSION_BUS_ADDRESS="$bus" \
        mutter --wayland --headless --virtual-monitor 1280x1024 --wayland-display=morvath-gnome >"$log" 2>&1 &
    mutter_pid=$!
    pids+=("$mutter_pid")
    xwayland_up() {
        kill -0 "$mutter_pid" 2>/dev/null || { cat "$log" >&2; fail "mutter ended"; }
        xd=$(grep -o 'public X11 display :[0-9]*' "$log" | grep -o ':[0-9]*' || true)
        xa=$(ls "$run"/.mutter-Xwaylandauth.* 2>/dev/null | head -1 || true)
        [ -n "$xd" ] && [ -n "$xa" ] && [ -S "$run/morvath-gnome" ] &&
            DISPLAY=$xd XAUTHORITY=$xa timeout 5 xwininfo -root >/dev/null 2>&1
    }
    wait_for 30 xwayland_up || { cat "$log" >&2; fail "mutter's XWayland did not come up"; }
    export DISPLAY=$xd XAUTHORITY=$xa
    # At 200% GNOME's settings daemon tells X11 programs to draw at 192 dpi.
    [ "$scale" = 1 ] || echo "Xft.dpi: $((96 * scale))" | xrdb -merge

    launch WAYLAND_DISPLAY=morvath-gnome XDG_RUNTIME_DIR="$run" XDG_CURRENT_DESKTOP=GNOME \
        XDG_SESSION_TYPE=wayland DISPLAY="$xd" XAUTHORITY="$xa"
    # On XWayland's display, so it is an X11 window. (Found by its class as
    # well as its title: GNOME 48 draws each frame in a window of its own,
    # titled as the window it frames.)
    ours() {
        local w
        for w in $(xdotool search --onlyvisible --classname "^$wm_class\$" 2>/dev/null || true); do
            case $(xdotool getwindowname "$w" 2>/dev/null) in "Morvath— "* | Morvath) echo "$w" ;; esac
        done
    }
    shown() { id=$(ours | head -1); [ -n "$id" ] && painted "$id"; }
    wait_for 20 shown || fail "GNOME at scale $scale: no window on XWayland (program log: $(cat "$work/program.log"))"
    settled "$id" || fail "GNOME: the window kept changing"
    check_fixed_size "$id" $((width * scale)) $((height * scale))
    local actions
    actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
    grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "GNOME did not manage the window: $actions"
    ! grep -q -E 'MAXIMIZE|RESIZE' <<<"$actions" || fail "GNOME offers to maximize or resize: $actions"
    xprop -id "$id" WM_CLASS | grep -q "\"$wm_class\"" ||
        fail "the window's class is $(xprop -id "$id" WM_CLASS), not the entry's $wm_class"
    capture -window "$id" "$shots/gnome@$scale.png"
    same_pixels "$shots/gnome@$scale.png" "$work/x11@$scale.png" ||
        fail "GNOME at scale $scale: the client area differs from X11's"
    echo "GNOME at scale $scale: XWayland, $((width * scale))x$((height * scale)), fixed size, no maximize," \
        "class $wm_class, the client area as on X11"

    if [ "$scale" = 2 ]; then
        # What the program chose for this desktop (XWayland, text from
        # outlines at 200%) is its own: the browser it starts gets neither.
        rm -f "$work/browser/opened"
        click "$id" Label20 2
        opened() { [ -s "$work/browser/opened" ]; }
        wait_for 10 opened || fail "GNOME: the link started no browser"
        grep -q -E '^(QT_QPA_PLATFORM|QT_MAX_CACHED_GLYPH_SIZE)=' "$work/browser/environment" &&
            fail "GNOME: the browser inherited $(grep -E '^QT_(QPA_PLATFORM|MAX_CACHED_GLYPH_SIZE)=' "$work/browser/environment" | tr '\n' ' ')"
        echo "GNOME: the link opened $(cat "$work/browser/opened") in a browser that inherited none of the program's choices"
    fi
    if [ "$scale" = 1 ]; then
        enter Text2 1e400
        at Command1
        local box
        box_up() { box=$(ours | grep -vx "$id" | head -1); [ -n "$box" ] && painted "$box"; }
        wait_for 10 box_up || fail "GNOME: no overflow box"
        settled "$box" || fail "GNOME: the overflow box kept changing"
        capture -window "$box" "$shots/gnome-overflow.png"
        centred "GNOME's overflow box" "$(frame_rect "$id")" "$(frame_rect "$box")"
        actions=$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)
        ! grep -q -E 'MAXIMIZE|MINIMIZE' <<<"$actions" || fail "the overflow box offers to maximize or minimize: $actions"
        xdotool windowfocus "$box" key Return
        echo "GNOME: the overflow box stands in the middle of the window, without minimize or maximize"
    fi
    stop "$pid"
    stop "$mutter_pid"
    stop "$bus_pid"
    export DISPLAY=$x11_display XAUTHORITY=$x11_auth
}

# ---- sway: the program natively ----------------------------------------------

# The nodes of sway's tree that are our windows: "x y w h" of each, frame
# and all, then of its client area; the focused one first.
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
' "$app_id"
}

sway_desktop() {
    local scale=$1 run log="$work/sway-$1.log" sway_pid as=()
    run=$(mktemp -d)
    # sway will not run as root; as root, it runs as nobody.
    if [ "$(id -u)" = 0 ]; then
        chown nobody "$run"
        as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    chmod 700 "$run"
    # A screen of 1280x1024 logical pixels at every scale.
    printf 'output HEADLESS-1 resolution %s scale %s\nxwayland disable\ndefault_border normal\n' \
        "$(awk -v s="$scale" 'BEGIN {printf "%dx%d", 1280 * s, 1024 * s}')" "$scale" >"$work/sway.conf"
    chmod 644 "$work/sway.conf"
    "${as[@]}" env -i PATH=/usr/bin:/bin HOME="$run" XDG_RUNTIME_DIR="$run" WLR_BACKENDS=headless \
        WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$work/sway.conf" >"$log" 2>&1 &
    sway_pid=$!
    pids+=("$sway_pid")
    local socket
    sway_up() {
        kill -0 "$sway_pid" 2>/dev/null || { cat "$log" >&2; fail "sway ended"; }
        socket=$(ls "$run"/wayland-? 2>/dev/null | head -1 || true)
        SWAYSOCK=$(ls "$run"/sway-ipc.*.sock 2>/dev/null | head -1 || true)
        [ -n "$socket" ] && [ -n "$SWAYSOCK" ] && swaymsg -s "$SWAYSOCK" -t get_version >/dev/null 2>&1
    }
    wait_for 20 sway_up || { cat "$log" >&2; fail "sway did not come up"; }
    export SWAYSOCK XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=${socket##*/}

    local protocol="$work/protocol-$scale.log" rects
    launch -u DISPLAY XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
        XDG_RUNTIME_DIR="$run" WAYLAND_DEBUG=client
    mapped() { rects=$(sway_windows | head -1); [ -n "$rects" ]; }
    wait_for 20 mapped || fail "sway at scale $scale: no window with app id $app_id (program log: $(tail -5 "$work/program.log"))"
    sleep 1
    rects=$(sway_windows | head -1)
    read -r _ _ _ _ cx cy cw ch <<<"$rects"
    [ "${cw}x$ch" = "${width}x$height" ] || fail "sway at scale $scale: the window is ${cw}x$ch, not ${width}x$height"
    # The program's side of it, from its Wayland log: the size it may take,
    # and the frame left to sway (server side: mode 2).
    cp "$work/program.log" "$protocol"
    grep -q "set_min_size($width, $height)" "$protocol" && grep -q "set_max_size($width, $height)" "$protocol" ||
        fail "the window's size is not fixed: $(grep -E 'set_(min|max)_size' "$protocol" | head -2)"
    grep -q 'zxdg_toplevel_decoration_v1[@#][0-9]*\.configure(2)' "$protocol" ||
        fail "the window draws its own frame, maximize button and all"
    grim -g "$cx,$cy ${cw}x$ch" "$shots/sway@$scale.png"
    # Drawn at the screen's scale, into a buffer of that many pixels, not
    # enlarged by sway.
    local pixels
    pixels=$(awk -v w="$width" -v h="$height" -v s="$scale" 'BEGIN {printf "%d, %d", w * s + 0.5, h * s + 0.5}')
    grep -q -E "create_buffer\(new id [^,]*, [0-9]+, $pixels," "$protocol" ||
        fail "sway at scale $scale: the window is not drawn at that scale (no buffer of $pixels pixels)"
    same_pixels "$shots/sway@$scale.png" "$work/x11@$scale.png" ||
        fail "sway at scale $scale: the client area differs from X11's"
    echo "sway at scale $scale: native, app id $app_id, ${cw}x$ch fixed, framed by sway, the client area as on X11"

    if [ "$scale" = 1 ]; then
        # Keys only: a headless sway has no pointer to click with. Tab to the
        # low, Shift+Tab back to Command1, Enter. (The leading Shift_L is
        # lost to the keymap that wtype brings.)
        wtype -d 50 -k Shift_L -k Tab -k Tab -k Tab 1e400 -M shift -k Tab -k Tab -k Tab -m shift -k Return
        box_up() { [ "$(sway_windows | wc -l)" -eq 2 ]; }
        wait_for 10 box_up || fail "sway: no overflow box"
        local box
        box=$(sway_windows | head -1)
        centred "sway's overflow box" "$(cut -d' ' -f1-4 <<<"$rects")" "$(cut -d' ' -f1-4 <<<"$box")"
        grim "$shots/sway-overflow.png"
        echo "sway: the overflow box stands in the middle of the window"
    fi
    stop "$pid"
    stop "$sway_pid"
    rm -rf "$run"
    unset SWAYSOCK WAYLAND_DISPLAY XDG_RUNTIME_DIR
}

# ---- weston and GNOME without XWayland: Qt draws the frame -----------------

# The top-level windows of the X display, one id a line.
x_children() { xwininfo -root -children | awk '/^ +0x[0-9a-f]+ / {print $1}' | sort; }

# red_corner PNG: "x y", where the heading's pure red begins in a picture:
# the same distance into the client area wherever the window stands.
red_corner() {
    local box
    box=$(convert "$1" -alpha off -fill white +opaque 'rgb(255,0,0)' -format '%@' info: 2>/dev/null)
    [[ $box =~ ^[1-9][0-9]*x[1-9][0-9]*\+([0-9]+)\+([0-9]+)$ ]] || return 1
    echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# own_frame NAME DESKTOP COMPOSITOR...: a compositor that leaves the frames
# to its programs, run in a window of the test's X display (its X11 backend,
# which gives it a pointer and a keyboard), with the program natively in it.
# COMPOSITOR is started with XDG_RUNTIME_DIR set and must listen on the
# Wayland socket "morvath-NAME". Checks: the client area, to the pixel,
# against X11's; the fixed size; the frame drawn by Qt, with our plugin's
# buttons: a click where Qt's own frame has maximize maximizes nothing (it
# made weston drop the program) and the program goes on; the overflow box
# titled with the program's name, a dialog of the window, closed by Return.
own_frame() {
    local name=$1 desktop=$2
    shift 2
    local run log="$work/$name.log" protocol="$work/protocol-$name.log" before screen compositor_pid
    run=$(mktemp -d)
    chmod 700 "$run"
    before=$(x_children)
    env XDG_RUNTIME_DIR="$run" "$@" >"$log" 2>&1 &
    compositor_pid=$!
    pids+=("$compositor_pid")
    compositor_up() {
        kill -0 "$compositor_pid" 2>/dev/null || { cat "$log" >&2; fail "$name ended"; }
        screen=$(comm -13 <(echo "$before") <(x_children) | head -1)
        [ -n "$screen" ] && [ -S "$run/morvath-$name" ]
    }
    wait_for 30 compositor_up || { cat "$log" >&2; fail "$name did not come up"; }
    # Its keyboard follows the X focus.
    xdotool windowfocus --sync "$screen"

    launch -u DISPLAY XDG_CURRENT_DESKTOP="$desktop" XDG_SESSION_TYPE=wayland \
        WAYLAND_DISPLAY="morvath-$name" XDG_RUNTIME_DIR="$run" WAYLAND_DEBUG=client
    local shot="$work/$name.png" corner reference_corner
    drawn() {
        kill -0 "$pid" 2>/dev/null || fail "$name: the program ended: $(tail -3 "$work/program.log")"
        capture -window "$screen" "$shot" && corner=$(red_corner "$shot")
    }
    wait_for 20 drawn || fail "$name: no window (program log: $(tail -5 "$work/program.log"))"
    settled "$screen" || fail "$name: the screen kept changing"
    capture -window "$screen" "$shot"
    corner=$(red_corner "$shot") || fail "$name: the window went"
    reference_corner=$(red_corner "$work/x11@1.png") || fail "no heading in the X11 picture"
    local ox oy
    read -r ox oy < <(awk -v a="$corner" -v b="$reference_corner" \
        'BEGIN {split(a, p, " "); split(b, q, " "); print p[1] - q[1], p[2] - q[2]}')
    convert "$shot" -crop "${width}x$height+$ox+$oy" +repage "$shots/$name.png"
    same_pixels "$shots/$name.png" "$work/x11@1.png" ||
        fail "$name: the client area differs from X11's"
    cp "$work/program.log" "$protocol"
    grep -q "set_min_size($width, $height)" "$protocol" && grep -q "set_max_size($width, $height)" "$protocol" ||
        fail "$name: the window's size is not fixed"
    ! grep -q 'zxdg_toplevel_decoration_v1' "$protocol" || fail "$name framed the window itself"
    echo "$name: native, Qt's frame, ${width}x$height fixed, the client area as on X11"

    # click_at X Y: a click at a point of the client area (or, outside it,
    # of the frame).
    click_at() { xdotool mousemove --window "$screen" $((ox + $1)) $((oy + $2)) click 1; }
    # looks_at NAME: a control as the compositor shows it, as a checksum.
    looks_at() {
        local left top w h
        read -r left top w h <<<"${MORVATH_PLACES[$1]}"
        capture -window "$screen" -crop "${w}x$h+$((ox + left))+$((oy + top))" -format %# info: 2>/dev/null || true
    }
    # changed NAME BEFORE: the control looks other than it did.
    changed() { [ "$(looks_at "$1")" != "$2" ]; }
    keyboard_in() { grep -q 'wl_keyboard@[0-9]*\.enter' "$work/program.log"; }
    wait_for 10 keyboard_in || fail "$name: the window did not take the keyboard"
    local point before
    before=$(looks_at Text2)
    point=$(centre Text2)
    click_at $point
    wait_for 10 changed Text2 "$before" || fail "$name: Text2 did not take the focus"
    before=$(looks_at Text2)
    xdotool type 1e400
    wait_for 10 changed Text2 "$before" || fail "$name: nothing typed arrived in Text2"
    point=$(centre Command1)
    click_at $point
    local main box
    boxed() {
        main=$(sed -n 's/.*xdg_toplevel@\([0-9]*\)\.set_title("Morvath— .*/\1/p' "$work/program.log" | head -1)
        box=$(sed -n 's/.*xdg_toplevel@\([0-9]*\)\.set_title("Morvath")$/\1/p' "$work/program.log" | tail -1)
        [ -n "$main" ] && [ -n "$box" ]
    }
    wait_for 10 boxed || fail "$name: no overflow box titled Morvath"
    grep -q "xdg_toplevel@$box\.set_parent(xdg_toplevel@$main)" "$work/program.log" ||
        fail "$name: the overflow box is not a dialog of the window"
    # Keys go to the box, which the compositor activates as it maps it.
    box_focused() { grep -q 'wl_keyboard@[0-9]*\.enter' <(sed -n "/xdg_toplevel@$box\.set_title/,\$p" "$work/program.log"); }
    wait_for 10 box_focused || fail "$name: the overflow box did not take the keyboard"
    xdotool key Return
    box_gone() { grep -q "xdg_toplevel@$box\.destroy()" "$work/program.log"; }
    wait_for 10 box_gone || fail "$name: Return did not close the overflow box"
    echo "$name: the overflow box titled Morvath, a dialog of the window, closed by Return;" \
        "where it stands is the compositor's choice"

    # Where Qt's own frame has its maximize button: 37 pixels in from the
    # client area's right edge, 15 above it.
    local presses
    presses=$(grep -c 'wl_pointer@[0-9]*\.button(' "$work/program.log" || true)
    click_at $((width - 37)) -15
    clicked() { [ "$(grep -c 'wl_pointer@[0-9]*\.button(' "$work/program.log")" -ge $((presses + 2)) ]; }
    wait_for 10 clicked || fail "$name: the click did not reach the frame"
    # Which frame Qt took: ours, or (Qt 6.8 on GNOME) GNOME's look, whose
    # buttons follow the desktop's settings, none in this bare session. Ours
    # has minimize where Qt's own frame has maximize.
    local frame
    frame=$(grep -o -m1 -E 'lib(morvath_frame|adwaita|bradient)\.so' "/proc/$pid/maps" || true)
    case $frame in
    libmorvath_frame.so)
        minimized() { grep -q 'set_minimized()' "$work/program.log"; }
        wait_for 10 minimized || fail "$name: the click where Qt's frame has maximize reached no button"
        ;;
    libadwaita.so) ;;
    *) fail "$name: Qt drew its own frame (${frame:-none}), with maximize" ;;
    esac
    ! grep -q 'set_maximized()' "$work/program.log" || fail "$name: the frame maximized a window of fixed size"
    kill -0 "$pid" 2>/dev/null || fail "$name: the program ended: $(grep -m1 'error' "$work/program.log")"
    echo "$name: ${frame%.so} draws the frame; no maximize where Qt's own has it; the program goes on"
    stop "$pid"
    stop "$compositor_pid"
    rm -rf "$run"
}

for scale in 1 2; do reference "$scale"; done
gnome 1
gnome 2
own_frame weston weston weston --backend=x11-backend.so --use-pixman --width=1280 --height=1024 \
    --idle-time=0 --socket=morvath-weston
bus_dir=$(mktemp -d)
session_bus "$bus_dir"
own_frame gnome-native GNOME env DBUS_SESSION_BUS_ADDRESS="$bus" GSETTINGS_BACKEND=memory \
    mutter --wayland --nested --no-x11 --wayland-display=morvath-gnome-native
stop "$bus_pid"
rm -rf "$bus_dir"
sway_desktop 1
sway_desktop 2
# 150%: Qt 6.5 and later draw at the fractional scale the compositor asks
# for; Qt 6.4 knows no such protocol, and draws at 200% for sway to shrink.
if grep -q 'bind(.*"wp_fractional_scale_manager_v1"' "$work/protocol-1.log"; then
    reference 1.5
    sway_desktop 1.5
else
    echo "sway at scale 1.5: not tried, this Qt does not speak the fractional scale protocol"
fi
