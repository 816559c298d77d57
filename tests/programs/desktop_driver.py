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
