#!/usr/bin/env python3
"""What the real-window test needs from X beyond xdotool and xwd.

  x11_helper.py compare SHOT.xwd FRAME.dump SCALE LEFT TOP [DIFF.ppm]
      The window in SHOT must show the frame of FRAME.dump (480 lines of 640 hex
      palette indices) magnified SCALE times with its top-left corner at
      (LEFT, TOP), and black everywhere else. On a difference, prints how many
      frame pixels differ and the first few, writes DIFF.ppm (differing pixels
      red, the rest the frame darkened) and exits 1.

  x11_helper.py foot SHOT.xwd SCALE LEFT TOP
      Prints the palette indices the frame shows on the line at the foot of
      the options panel (rows 451 to 477, columns 3 to 637), where the window
      prompts for a file name and says what went wrong, one a line, rising.

  x11_helper.py close WINDOW_ID
      Asks the window to close the way a window manager does: a WM_DELETE_WINDOW
      client message.

  x11_helper.py icon WINDOW_ID FRAME.dump LEFT TOP SIDE
      The window's icon (_NET_WM_ICON) must be one picture of SIDE x SIDE, the
      square of FRAME.dump whose top left corner is (LEFT, TOP), opaque. On a
      difference, prints the first and exits 1.
"""
import ctypes
import struct
import sys

WIDTH, HEIGHT = 640, 480

# The standard 16-colour palette, 0xRRGGBB by index.
PALETTE = [
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
]


class Xwd:
    """A ZPixmap XWD picture of 24 or 32 bits a pixel."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        fields = struct.unpack(">25I", data[:100])
        header_size, version, pixmap_format = fields[0], fields[1], fields[2]
        self.width, self.height = fields[4], fields[5]
        byte_order, bits_per_pixel, self.bytes_per_line = fields[7], fields[11], fields[12]
        self.masks = fields[14:17]
        if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
            sys.exit(f"{path}: an XWD picture this helper does not read "
                     f"(version {version}, format {pixmap_format}, {bits_per_pixel} bits)")
        self.start = header_size + 12 * fields[19]
        self.pixel_bytes = bits_per_pixel // 8
        self.endian = "little" if byte_order == 0 else "big"
        self.data = data
        self.shifts = [(m & -m).bit_length() - 1 for m in self.masks]

    def encode(self, rgb):
        """How the picture stores the colour 0xRRGGBB, unused bits 0."""
        value = 0
        for channel, mask, shift in zip((rgb >> 16, rgb >> 8 & 255, rgb & 255), self.masks,
                                        self.shifts):
            value |= (channel << shift) & mask
        return value.to_bytes(self.pixel_bytes, self.endian)

    def row_bytes(self, y):
        begin = self.start + y * self.bytes_per_line
        return self.data[begin:begin + self.width * self.pixel_bytes]

    def pixel(self, x, y):
        begin = self.start + y * self.bytes_per_line + x * self.pixel_bytes
        value = int.from_bytes(self.data[begin:begin + self.pixel_bytes], self.endian)
        r, g, b = ((value & m) >> s for m, s in zip(self.masks, self.shifts))
        return (r << 16) | (g << 8) | b


def read_dump(path):
    with open(path) as f:
        lines = f.read().split()
    if len(lines) != HEIGHT or any(len(line) != WIDTH for line in lines):
        sys.exit(f"{path}: not a frame dump of {HEIGHT} lines of {WIDTH} digits")
    return [[int(c, 16) for c in line] for line in lines]


def compare(shot_path, dump_path, scale, left, top, diff_path=None):
    shot = Xwd(shot_path)
    frame = read_dump(dump_path)
    width, height = shot.width, shot.height
    if (left < 0 or top < 0 or left + WIDTH * scale > width or
            top + HEIGHT * scale > height):
        print(f"window {width}x{height} cannot hold the frame at scale {scale} "
              f"from ({left}, {top})")
        return 1
    # Row by row as bytes first: a picture of a million pixels, compared pixel by
    # pixel in Python, would take seconds.
    colours = [shot.encode(c) for c in PALETTE]
    black = shot.encode(0)
    expected_rows = []
    for y in range(height):
        fy = (y - top) // scale
        if 0 <= fy < HEIGHT and y >= top:
            row = (black * left + b"".join(colours[i] * scale for i in frame[fy]) +
                   black * (width - left - WIDTH * scale))
        else:
            row = black * width
        expected_rows.append(row)
    wrong = []  # (where, expected, seen)
    wrong_set = set()
    for y in range(height):
        if shot.row_bytes(y) == expected_rows[y]:
            continue
        for x in range(width):
            fx, fy = (x - left) // scale, (y - top) // scale
            inside = x >= left and y >= top and fx < WIDTH and fy < HEIGHT
            expected = PALETTE[frame[fy][fx]] if inside else 0
            seen = shot.pixel(x, y)
            if seen == expected:
                continue
            key = (fx, fy) if inside else ("border", x, y)
            if key not in wrong_set:
                wrong_set.add(key)
                wrong.append((key, expected, seen))
    if not wrong:
        return 0
    print(f"{len(wrong)} pixels differ from the replay's frame (window {width}x{height}, "
          f"scale {scale}, frame at ({left}, {top})); the first ones:")
    for key, expected, seen in wrong[:10]:
        where = (f"frame ({key[0]}, {key[1]})" if key[0] != "border" else
                 f"window ({key[1]}, {key[2]}) outside the frame")
        print(f"  {where}: expected {expected:06x}, seen {seen:06x}")
    if diff_path:
        write_diff(diff_path, frame, wrong_set)
        print(f"  difference picture: {diff_path}")
    return 1


def write_diff(path, frame, wrong_set):
    out = bytearray()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if (x, y) in wrong_set:
                out += bytes((255, 0, 0))
            else:
                c = PALETTE[frame[y][x]]
                out += bytes(((c >> 16 & 255) // 3, (c >> 8 & 255) // 3, (c & 255) // 3))
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT) + bytes(out))


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def open_display():
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(XEvent)]
    xlib.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
        ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    return xlib, display


def icon(window_id, dump_path, left, top, side):
    xlib, display = open_display()
    kind, bits, count, rest = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.c_void_p()
    atom = xlib.XInternAtom(display, b"_NET_WM_ICON", 0)
    if xlib.XGetWindowProperty(display, window_id, atom, 0, 1 << 20, 0, 0, ctypes.byref(kind),
                               ctypes.byref(bits), ctypes.byref(count), ctypes.byref(rest),
                               ctypes.byref(data)) != 0 or not data.value:
        print("the window has no _NET_WM_ICON")
        return 1
    # Format 32 comes as C longs, whatever their size.
    values = list((ctypes.c_ulong * count.value).from_address(data.value))
    xlib.XFree(data)
    xlib.XCloseDisplay(display)
    if len(values) != 2 + side * side or values[:2] != [side, side]:
        print(f"the icon holds {len(values)} values, sized {values[:2]}; "
              f"expected one picture of {side} x {side}")
        return 1
    frame = read_dump(dump_path)
    for y in range(side):
        for x in range(side):
            expected = 0xFF000000 | PALETTE[frame[top + y][left + x]]
            seen = values[2 + y * side + x] & 0xFFFFFFFF
            if seen != expected:
                print(f"icon pixel ({x}, {y}) is {seen:08x}, expected {expected:08x}")
                return 1
    return 0


def close(window_id):
    xlib, display = open_display()
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window_id
    event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = 0  # CurrentTime
    if not xlib.XSendEvent(display, window_id, 0, 0, ctypes.byref(event)):
        sys.exit("the close request could not be sent")
    xlib.XFlush(display)
    xlib.XCloseDisplay(display)
    return 0


def foot(shot_path, scale, left, top):
    shot = Xwd(shot_path)
    seen = set()
    for y in range(451, 478):
        for x in range(3, 638):
            rgb = shot.pixel(left + x * scale, top + y * scale)
            seen.add(PALETTE.index(rgb) if rgb in PALETTE else -1)
    for index in sorted(seen):
        print(index)
    return 0


def main(argv):
    if len(argv) in (7, 8) and argv[1] == "compare":
        return compare(argv[2], argv[3], int(argv[4]), int(argv[5]), int(argv[6]),
                       argv[7] if len(argv) == 8 else None)
    if len(argv) == 6 and argv[1] == "foot":
        return foot(argv[2], int(argv[3]), int(argv[4]), int(argv[5]))
    if len(argv) == 3 and argv[1] == "close":
        return close(int(argv[2], 0))
    if len(argv) == 7 and argv[1] == "icon":
        return icon(int(argv[2], 0), argv[3], int(argv[4]), int(argv[5]), int(argv[6]))
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
