"""A screen reader's share of a query run: listens to the result view's
text and caret events, as a screen reader does, and every POLL_MS reads
the view's length and its last line, as one following the end does (with
READ=whole: its whole text, as a client that mirrors it does). Once it is
listening it creates GO_FILE, which starts the probe's run; it ends when
the probe's process does.

    screen_reader_client.py PROBE_PID GO_FILE [POLL_MS [READ]]
"""

import os
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from accessibility_driver import application, find  # noqa: E402

probe_pid, go_file = int(sys.argv[1]), sys.argv[2]
poll_ms = int(sys.argv[3]) if len(sys.argv) > 3 else 100
read_whole = len(sys.argv) > 4 and sys.argv[4] == "whole"
counts = {"events": 0, "event_chars": 0, "polls": 0, "read_chars": 0}


def result_view():
    """The multi-line text on show: the result view."""
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        app = application()
        view = app and find(app, lambda n: n.getRole() == pyatspi.ROLE_TEXT
                            and n.getState().contains(pyatspi.STATE_MULTI_LINE)
                            and n.getState().contains(pyatspi.STATE_SHOWING))
        if view:
            return view
        time.sleep(0.2)
    sys.exit("the probe's result view never showed on the accessibility bus")


def on_event(event):
    counts["events"] += 1
    if isinstance(event.any_data, str):
        counts["event_chars"] += len(event.any_data)


def poll():
    try:
        text = view.queryText()
        length = text.characterCount
        counts["read_chars"] += len(text.getText(0 if read_whole else max(0, length - 40), length))
        counts["polls"] += 1
    except Exception:  # the probe is closing
        pass
    try:
        os.kill(probe_pid, 0)
    except ProcessLookupError:
        pyatspi.Registry.stop()
        return False
    return True


view = result_view()
pyatspi.Registry.registerEventListener(on_event, "object:text-changed", "object:text-caret-moved")
GLib.timeout_add(poll_ms, poll)
# Registration reaches the program over the bus; give it a moment before
# the run starts, so the run meets a listener from its first line.
GLib.timeout_add(500, lambda: open(go_file, "w").close() and False)
pyatspi.Registry.start()
for name, count in counts.items():
    print("client_%s %d" % (name, count))
