#!/usr/bin/python3
"""The parts of a window manager's work that the Wine tests need, on Xvfb
where none runs:
  close WINDOW_ID   asks the window to close, as a click on its close box
                    does: a WM_DELETE_WINDOW client message;
  mapped WINDOW_ID  marks the top-level window as shown (WM_STATE Normal), as
                    a window manager does when it maps it. Wine 10 ignores
                    the X focus of a window until then, and with it the
                    input method's focus."""
import ctypes
import sys

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.c_void_p]
x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


def close(display, window):
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", False)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", False)
    event.xclient.data[1] = 0  # CurrentTime
    if not x11.XSendEvent(display, window, False, 0, ctypes.byref(event)):
        sys.exit("the message could not be sent")


def mapped(display, window):
    wm_state = x11.XInternAtom(display, b"WM_STATE", False)
    state = (ctypes.c_long * 2)(1, 0)  # NormalState, no icon window
    x11.XChangeProperty(display, window, wm_state, wm_state, 32, 0, state, 2)  # PropModeReplace


commands = {"close": close, "mapped": mapped}
if len(sys.argv) != 3 or sys.argv[1] not in commands:
    sys.exit("usage: window_manager.py close|mapped WINDOW_ID")
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the X display")
commands[sys.argv[1]](display, int(sys.argv[2], 0))
# Done before the caller's next request: the program sees this first.
x11.XSync(display, False)
x11.XCloseDisplay(display)
