"""What the end-to-end tests share: checks that report and count their
failures, xdotool, waiting for what the program shows, and driving a window
through the X server as a person does (pointer, keys, clipboard)."""

import subprocess
import time

failures = []


def check(name, condition, detail=""):
    print(("ok: " if condition else "FAILED: ") + name + ("" if condition else " -- " + detail), flush=True)
    if not condition:
        failures.append(name)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout.strip()


def wait_for(what, find, timeout=20.0):
    """What find() returns once it is truthy; gives up after `timeout` s."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # what it looks at went away, or is not there yet
            found = None
        if found:
            return found
        time.sleep(0.2)
    raise SystemExit("gave up waiting for " + what)


def find_window(title):
    """The visible X window whose name is exactly `title`, or None."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def set_clipboard(text):
    # xclip stays behind to serve the selection: keep it off our output, or
    # whoever reads that (CTest) waits for it.
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(), check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def clipboard():
    got = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"], capture_output=True)
    return got.stdout.decode("utf-8", "replace") if got.returncode == 0 else None


def click(window, point, repeat=1):
    x, y = point
    xdotool("mousemove", "--window", window, str(x), str(y), "click", "--repeat", str(repeat), "--delay", "80", "1")
    time.sleep(0.3)


def key(*names):
    # To the window with the keyboard focus, as a real keyboard sends them
    # (Wine does not take synthetic events aimed at a window).
    xdotool("key", "--delay", "60", *names)
    time.sleep(0.3)


# 中's medians as stroke-order.dat gives them: the pen's path of each stroke
# on the data's 1024-unit grid, y up (the box's top is at y 900).
ZHONG_MEDIANS = [
    [(194, 598), (229, 572), (236, 553), (295, 323)],
    [(262, 591), (281, 579), (471, 611), (719, 641), (741, 638), (777, 596), (732, 460), (702, 446)],
    [(316, 350), (330, 365), (689, 409), (749, 405), (768, 398)],
    [(449, 823), (476, 817), (513, 781), (505, 656), (499, -10)],
]


def on_screen(box, point):
    """Where a grid point of the drawing lies on the screen; `box` is the
    drawing's square (x, y, side) on the screen."""
    x, y, side = box
    return (round(x + point[0] * side / 1024), round(y + (900 - point[1]) * side / 1024))


def draw(box, median, backwards=False):
    """Draws a stroke along `median` with the mouse, pressed all the way, a
    point every few pixels, as a hand moves."""
    corners = [on_screen(box, point) for point in (reversed(median) if backwards else median)]
    xdotool("mousemove", str(corners[0][0]), str(corners[0][1]), "mousedown", "1")
    for (x0, y0), (x1, y1) in zip(corners, corners[1:]):
        steps = max(1, round(max(abs(x1 - x0), abs(y1 - y0)) / 6))
        for step in range(1, steps + 1):
            xdotool("mousemove", str(round(x0 + (x1 - x0) * step / steps)), str(round(y0 + (y1 - y0) * step / steps)))
    xdotool("mouseup", "1")
    time.sleep(0.2)


def screen_pixels(x, y, width, height):
    """The screen's pixels in a rectangle, as rows of (r, g, b)."""
    from Xlib import X, display

    image = display.Display().screen().root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    return [[(data[(row * width + column) * 4 + 2], data[(row * width + column) * 4 + 1],
              data[(row * width + column) * 4]) for column in range(width)] for row in range(height)]


def window_geometry(window):
    """(x, y, width, height) of an X window on the screen."""
    fields = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).split())
    return int(fields["X"]), int(fields["Y"]), int(fields["WIDTH"]), int(fields["HEIGHT"])


def practice_box(window):
    """The 笔顺 window's drawing square on the screen, (x, y, side): the
    bounds of its border's colour."""
    left, top, width, height = window_geometry(window)
    pixels = screen_pixels(left, top, width, height)
    border = [(column, row) for row, line in enumerate(pixels) for column, colour in enumerate(line)
              if colour == (0xE0, 0xA8, 0xA8)]
    if not border:
        return None
    xs = [x for x, _ in border]
    ys = [y for _, y in border]
    return (left + min(xs), top + min(ys), max(max(xs) - min(xs), max(ys) - min(ys)))
