#!/usr/bin/env python3
"""Input for the window benchmark, sent through XTest with the moment of each.

  x_input.py clicks X,Y...
      A click of the left button at each root point in turn: the pointer goes
      there, rests 250 ms, then press and release go at once; the next click
      comes 350 ms later. Prints, for each click, the wall clock in nanoseconds
      since the epoch just before the press was sent.

The moments are taken in this process right before the request is flushed to
the X server, so they leave out the start of a tool such as xdotool.
"""
import ctypes
import sys
import time

xlib = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                      ctypes.c_ulong]


def move(display, x, y):
    xtst.XTestFakeMotionEvent(display, -1, x, y, 0)


def main(argv):
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    if len(argv) < 3 or argv[1] != "clicks":
        sys.exit(__doc__)
    for point in argv[2:]:
        x, y = map(int, point.split(","))
        move(display, x, y)
        xlib.XSync(display, 0)
        time.sleep(0.25)
        moment = time.time_ns()
        xtst.XTestFakeButtonEvent(display, 1, 1, 0)
        xtst.XTestFakeButtonEvent(display, 1, 0, 0)
        xlib.XFlush(display)
        print(moment, flush=True)
        time.sleep(0.35)
    xlib.XSync(display, 0)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
