#!/usr/bin/env bash
# The window on Wayland desktops, each a real compositor and the program
# started as its desktop entry starts it:
# - GNOME's mutter, headless, where the program goes through XWayland, and
#   GNOME frames it as any program's;
# - sway, headless, which, as KDE Plasma's KWin does, draws the frames of
#   Wayland windows, so that the program runs natively;
# - weston, and GNOME's mutter without XWayland, which leave the frames to
#   the program: natively, in our own frame.
# On each it checks the client area, to the pixel, against the window on
# plain X11 at the same scale, drawn at that scale; the window's size, and
# that it cannot change; that the desktop offers no maximize; and the
# overflow box. GNOME and sway also at 200% (sway at 150% where Qt and sway
# speak the fractional scale protocol), with the app id or window class by
# which the desktop finds the entry and its icon; on GNOME at 200% the link,
# whose browser must inherit none of the program's own settings.
# Screenshots go to SCREENSHOT_DIR. MORVATH_QT_VERSION is the Qt it runs on.
# usage: wayland.sh PROGRAM DESKTOP_FILE PLACES_FILE SCREENSHOT_DIR
source "$(dirname "${BASH_SOURCE[0]}")/harness/harness.sh"
in_xvfb "$@"
program=$(realpath "$1") desktop=$2 shots=$4
facts "$3"
mkdir -p "$shots"
width=$MORVATH_WIDTH height=$MORVATH_HEIGHT
app_id=$(basename "$desktop" .desktop)
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | head -1)
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop" | head -1)
[ -n "$exec_line" ] && [ -n "$wm_class" ] || fail "$desktop has no Exec or no StartupWMClass"
work_dir work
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

# launch ENV...: the program as its desktop entry starts it, with ENV
# (name=value) in its environment; sets pid. Its output (on Wayland, its
# side of the protocol) goes to $work/program.log.
launch() {
    : >"$work/program.log"
    spawn pid env "$@" PATH="$work/browser:$(dirname "$program"):$PATH" sh -c "exec $exec_line" \
        >>"$work/program.log" 2>&1
}

same_pixels() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }

# The window on plain X11 at each scale, focused as a desktop focuses a new
# window: what every desktop must show in the client area.
reference() {
    local scale=$1
    start env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$program"
    xdotool windowfocus "$id"
    settled "$id" || fail "the window on X11 kept changing"
    capture -window "$id" "$work/x11@$scale.png"
    end "$pid"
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

# ---- GNOME: mutter, the program through XWayland ---------------------------

gnome() {
    local scale=$1 run x11_display=$DISPLAY x11_auth=${XAUTHORITY:-}
    runtime_dir run
    mutter_xwayland "$run" "$work/mutter-$scale.log"
    export DISPLAY=$xwayland_display XAUTHORITY=$xwayland_auth
    # At 200% GNOME's settings daemon tells X11 programs to draw at 192 dpi.
    [ "$scale" = 1 ] || echo "Xft.dpi: $((96 * scale))" | xrdb -merge

    launch WAYLAND_DISPLAY=morvath-gnome XDG_RUNTIME_DIR="$run" XDG_CURRENT_DESKTOP=GNOME \
        XDG_SESSION_TYPE=wayland DISPLAY="$DISPLAY" XAUTHORITY="$XAUTHORITY"
    # On XWayland's display, so it is an X11 window. (Found by its class as
    # well as its title: GNOME 48 draws each frame in a window of its own,
    # titled as the window it frames.)
    ours() {
        local w name
        for w in $(xdotool search --onlyvisible --classname "^$wm_class\$" 2>/dev/null || true); do
            name=$(xdotool getwindowname "$w" 2>/dev/null || true)
            [ "$name" = "$MORVATH_TITLE" ] || [ "$name" = "$MORVATH_BOX_TITLE" ] && echo "$w"
        done
        return 0
    }
    on_xwayland() {
        kill -0 "$pid" 2>/dev/null || fail "the program ended before its window showed: $(tail -3 "$work/program.log")"
        id=$(ours | head -1)
        [ -n "$id" ] && painted "$id"
    }
    wait_for 60 on_xwayland || fail "GNOME at scale $scale: no window on XWayland (program log: $(cat "$work/program.log"))"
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
        wait_for 20 opened || fail "GNOME: the link started no browser"
        ! grep -E '^QT_(QPA_PLATFORM|MAX_CACHED_GLYPH_SIZE)=' "$work/browser/environment" ||
            fail "GNOME: the browser inherited the program's settings above"
        echo "GNOME: the link opened $(cat "$work/browser/opened") in a browser that inherited none of the program's settings"
    else
        enter Text2 1e400
        at Command1
        local box
        box_up() { box=$(ours | grep -vx "$id" | head -1); [ -n "$box" ] && painted "$box"; }
        wait_for 20 box_up || fail "GNOME: no overflow box"
        settled "$box" || fail "GNOME: the overflow box kept changing"
        capture -window "$box" "$shots/gnome-overflow.png"
        centred "GNOME's overflow box" "$(frame_rect "$id")" "$(frame_rect "$box")"
        actions=$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)
        ! grep -q -E 'MAXIMIZE|MINIMIZE' <<<"$actions" || fail "the overflow box offers to maximize or minimize: $actions"
        xdotool windowfocus "$box" key Return
        echo "GNOME: the overflow box stands in the middle of the window, without minimize or maximize"
    fi
    end "$pid"
    end "$mutter_pid"
    end "$bus_pid"
    export DISPLAY=$x11_display XAUTHORITY=$x11_auth
}

# ---- sway: the program natively ----------------------------------------------

sway_desktop() {
    local scale=$1 run protocol="$work/protocol-$1.log"
    runtime_dir run
    sway_headless "$scale" "$run" "$work/sway-$scale.log"
    # grim and wtype speak to it as its own clients.
    export XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=$sway_socket

    launch -u DISPLAY XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$sway_socket" \
        XDG_RUNTIME_DIR="$run" WAYLAND_DEBUG=client
    # Mapped at its size, then drawn whole: the same picture twice running.
    local rects last='' now cx cy cw ch
    drawn() {
        kill -0 "$pid" 2>/dev/null || fail "sway: the program ended: $(tail -3 "$work/program.log")"
        rects=$(sway_windows "$app_id" | head -1)
        [ -n "$rects" ] || return 1
        read -r _ _ _ _ cx cy cw ch <<<"$rects"
        [ "${cw}x$ch" = "${width}x$height" ] || return 1
        now=$(grim -g "$cx,$cy ${cw}x$ch" - | md5sum)
        [ "$now" = "$last" ] && return 0
        last=$now
        sleep 0.2
        return 1
    }
    wait_for 60 drawn || fail "sway at scale $scale: no window of ${width}x$height with app id $app_id ($rects)"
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
        box_up() { [ "$(sway_windows "$app_id" | wc -l)" -eq 2 ]; }
        wait_for 20 box_up || fail "sway: no overflow box"
        local box
        box=$(sway_windows "$app_id" | head -1)
        centred "sway's overflow box" "$(cut -d' ' -f1-4 <<<"$rects")" "$(cut -d' ' -f1-4 <<<"$box")"
        grim "$shots/sway-overflow.png"
        echo "sway: the overflow box stands in the middle of the window"
    fi
    end "$pid"
    end "$sway_pid"
    unset SWAYSOCK XDG_RUNTIME_DIR WAYLAND_DISPLAY
}

# ---- weston and GNOME without XWayland: Qt draws the frame -----------------
# (The Wayland log names an object "xdg_toplevel@19" before Qt 6.8,
# "xdg_toplevel#19" from it.)

# red_corner PNG: "x y", where the heading's pure red begins in a picture:
# the same distance into the client area wherever the window stands.
red_corner() {
    local box
    box=$(convert "$1" -alpha off -fill white +opaque 'rgb(255,0,0)' -format '%@' info: 2>/dev/null)
    [[ $box =~ ^[1-9][0-9]*x[1-9][0-9]*\+([0-9]+)\+([0-9]+)$ ]] || return 1
    echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# own_frame NAME DESKTOP COMPOSITOR...: a compositor that leaves the frames
# to its programs, run in a window of the test's X display, with the program
# natively in it. COMPOSITOR must listen on the Wayland socket
# "morvath-NAME". Checks: the client area, to the pixel, against X11's; the
# fixed size; the frame drawn by Qt, with our plugin's buttons: a click where
# Qt's own frame has maximize maximizes nothing (it made weston drop the
# program) and the program goes on; the overflow box titled with the
# program's name alone, a dialog of the window, closed by Return.
own_frame() {
    local name=$1 desktop=$2 run protocol="$work/protocol-$1.log"
    shift 2
    runtime_dir run
    in_x_window "$name" "$run" "$work/$name.log" "$@"

    launch -u DISPLAY XDG_CURRENT_DESKTOP="$desktop" XDG_SESSION_TYPE=wayland \
        WAYLAND_DISPLAY="morvath-$name" XDG_RUNTIME_DIR="$run" WAYLAND_DEBUG=client
    local shot="$work/$name.png" corner reference_corner
    drawn() {
        kill -0 "$pid" 2>/dev/null || fail "$name: the program ended: $(tail -3 "$work/program.log")"
        capture -window "$screen" "$shot" && corner=$(red_corner "$shot")
    }
    wait_for 60 drawn || fail "$name: no window (program log: $(tail -5 "$work/program.log"))"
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
    click_at() { xdotool mousemove --window "$screen" $((ox + $1 + 1)) $((oy + $2 + 1)) mousemove --window "$screen" $((ox + $1)) $((oy + $2)) click 1; }
    # looks_at NAME: a control as the compositor shows it, as a checksum.
    looks_at() {
        local left top w h
        read -r left top w h <<<"${MORVATH_PLACES[$1]}"
        looks "$screen" -crop "${w}x$h+$((ox + left))+$((oy + top))"
    }
    changed() { [ "$(looks_at "$1")" != "$2" ]; }
    keyboard_in() { grep -q 'wl_keyboard[@#][0-9]*\.enter' "$work/program.log"; }
    wait_for 20 keyboard_in || fail "$name: the window did not take the keyboard"
    local before
    before=$(looks_at Text2)
    # shellcheck disable=SC2046 # "x y"
    click_at $(centre Text2)
    wait_for 20 changed Text2 "$before" || fail "$name: Text2 did not take the focus"
    before=$(looks_at Text2)
    xdotool type 1e400
    wait_for 20 changed Text2 "$before" || fail "$name: nothing typed arrived in Text2"
    # shellcheck disable=SC2046 # "x y"
    click_at $(centre Command1)
    local main box
    boxed() {
        main=$(sed -n "s/.*xdg_toplevel[@#]\([0-9]*\)\.set_title(\"$MORVATH_TITLE\")$/\1/p" "$work/program.log" | head -1)
        box=$(sed -n "s/.*xdg_toplevel[@#]\([0-9]*\)\.set_title(\"$MORVATH_BOX_TITLE\")$/\1/p" "$work/program.log" | tail -1)
        [ -n "$main" ] && [ -n "$box" ]
    }
    wait_for 20 boxed || fail "$name: no overflow box titled $MORVATH_BOX_TITLE"
    grep -q "xdg_toplevel[@#]$box\.set_parent(xdg_toplevel[@#]$main)" "$work/program.log" ||
        fail "$name: the overflow box is not a dialog of the window"
    # Keys go to the box, which the compositor activates as it maps it.
    box_focused() { sed -n "/xdg_toplevel[@#]$box\.set_title/,\$p" "$work/program.log" | grep -q 'wl_keyboard[@#][0-9]*\.enter'; }
    wait_for 20 box_focused || fail "$name: the overflow box did not take the keyboard"
    xdotool key Return
    box_gone() { grep -q "xdg_toplevel[@#]$box\.destroy()" "$work/program.log"; }
    wait_for 20 box_gone || fail "$name: Return did not close the overflow box"
    echo "$name: the overflow box titled $MORVATH_BOX_TITLE, a dialog of the window, closed by Return;" \
        "where it stands is the compositor's choice"

    # Where Qt's own frame has its maximize button: 37 pixels in from the
    # client area's right edge, 15 above it.
    local presses
    presses=$(grep -c 'wl_pointer[@#][0-9]*\.button(' "$work/program.log" || true)
    click_at $((width - 37)) -15
    clicked() { [ "$(grep -c 'wl_pointer[@#][0-9]*\.button(' "$work/program.log")" -ge $((presses + 2)) ]; }
    wait_for 20 clicked || fail "$name: the click did not reach the frame"
    # Which frame Qt took: ours, or (Qt 6.8 on GNOME) GNOME's look, whose
    # buttons follow the desktop's settings, none in this bare session. Ours
    # has minimize where Qt's own frame has maximize.
    local frame
    frame=$(grep -o -m1 -E 'lib(morvath_frame|adwaita|bradient)\.so' "/proc/$pid/maps" || true)
    case $frame in
    libmorvath_frame.so)
        minimized() { grep -q 'set_minimized()' "$work/program.log"; }
        wait_for 20 minimized || fail "$name: the click where Qt's frame has maximize reached no button"
        ;;
    libadwaita.so) ;;
    *) fail "$name: Qt drew its own frame (${frame:-none}), with maximize" ;;
    esac
    ! grep -q 'set_maximized()' "$work/program.log" || fail "$name: the frame maximized a window of fixed size"
    kill -0 "$pid" 2>/dev/null || fail "$name: the program ended: $(grep -m1 'error' "$work/program.log")"
    echo "$name: ${frame%.so} draws the frame; no maximize where Qt's own has it; the program goes on"
    end "$pid"
    end "$compositor_pid"
}

# Qt speaks the fractional scale protocol from 6.5; sway offers it from 1.8.
fractional() {
    local qt_minor
    qt_minor=$(cut -d. -f2 <<<"${MORVATH_QT_VERSION:?MORVATH_QT_VERSION is not set}")
    if [ "$qt_minor" -lt 5 ]; then
        echo "sway at scale 1.5: Qt $MORVATH_QT_VERSION does not speak the fractional scale protocol: it draws at 200% for sway to shrink"
    elif ! grep -q 'wl_registry[@#][0-9]*\.global([0-9]*, "wp_fractional_scale_manager_v1"' "$work/protocol-1.log"; then
        echo "sway at scale 1.5: this sway does not offer the fractional scale protocol"
    else
        grep -q 'bind(.*"wp_fractional_scale_manager_v1"' "$work/protocol-1.log" ||
            fail "Qt $MORVATH_QT_VERSION did not take the fractional scale protocol that sway offers"
        reference 1.5
        sway_desktop 1.5
    fi
}

for scale in 1 2; do reference "$scale"; done
gnome 1
gnome 2
own_frame weston weston weston --backend=x11-backend.so --use-pixman --width=1200 --height=960 \
    --idle-time=0 --socket=morvath-weston
bus_dir=
runtime_dir bus_dir
session_bus "$bus_dir"
own_frame gnome-native GNOME env DBUS_SESSION_BUS_ADDRESS="$bus" GSETTINGS_BACKEND=memory \
    mutter --wayland --nested --no-x11 --wayland-display=morvath-gnome-native
end "$bus_pid"
sway_desktop 1
sway_desktop 2
fractional
