"""What the end-to-end tests share: checks that report and count their
failures, xdotool, and waiting for what the program shows."""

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
