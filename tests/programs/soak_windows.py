"""A session of random use of travennic.exe under Wine, on the virtual X display
of scripts/test-windows.sh, driven from outside the Windows program as a person
drives it: keys and pointer through the X server (xdotool) and the clipboard
that Wine serves (xclip). Wine's windows have no accessibility bus: the
result view is read back as a user copies it (click, Ctrl+A, Ctrl+C).

A seeded random sequence of actions: pastes of 1 to 40 and of 1,000 to
100,000 characters (characters outside the Basic Multilingual Plane, marks,
right-to-left letters and characters the table lacks among them), typed
keys, queries by Enter and by the 查询 button (again while a run is going),
double-clicks that empty the query box, page switches, copies of the result
view, and closing the program with 退出 and starting it again. After every
run the result view must hold exactly what travennic-query writes for the
same query; a copy of the view must be what it showed.

A thread pings the window as the window manager does (_NET_WM_PING, which
Wine answers from the thread that runs the window) four times a second and
samples the resident memory of Wine's process for the program. No ping may
wait longer than HEAVY_ALLOWANCE seconds while a large text is pasted or
queried, ALLOWANCE otherwise. The run stops at the first fault, with the
seed and the step that shows it; it ends with the longest wait and the
memory at the start and at the end.

    soak_windows.py MINUTES SEED PROGRAM TITLE QUERY_TOOL LOG_DIR EMULATOR...
"""

import os
import random
import subprocess
import sys
import threading
import time

from Xlib import X, display, error, protocol

from desktop_driver import click, clipboard, find_window, key, set_clipboard, wait_for, xdotool

MAX_PASTE = 100_000
LARGE_TEXT = 5_000
HEAVY_ALLOWANCE = 5.0
ALLOWANCE = 1.0
RUN_TIMEOUT = 60.0
HEAVY_SETTLE = 3.0
PING_INTERVAL = 0.25

# Points in the window (its client area, at 96 dpi): the page starts below
# the page tabs.
QUERY_BOX = (111 + 100, 31 + 16 + 13)
SEARCH_BUTTON = (316 + 37, 31 + 16 + 12)
RESULT_VIEW = (200, 200)
EXIT_BUTTON = (326 + 37, 458 + 12)
DEFAULT_TEXT = "钓鱼岛是中国的领土和主权"
NOTHING_COPIED = "(nothing copied)"

ODD = ["𪚥", "😀", "𠀀", "ぁ", "한", "\u0301", "\u05d0", "\u0627", "\u200f", "\u200d", "\u00a0", "a", "Z", "7",
       " ", '"', "'", "-"]


class Fault(Exception):
    pass


class Pinger(threading.Thread):
    """Pings the window and samples the program's memory until stopped."""

    def __init__(self, samples_path):
        super().__init__(daemon=True)
        self.display = display.Display()
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.wm_protocols = self.display.intern_atom("WM_PROTOCOLS")
        self.ping = self.display.intern_atom("_NET_WM_PING")
        self.samples = open(samples_path, "w", buffering=1)
        self.lock = threading.Lock()
        self.window = None
        self.pid = None
        self.waits = []  # (asked, seconds) since the last take()
        self.longest = 0.0
        self.memory = []  # (time, KiB)
        self.stopped = threading.Event()
        self.serial = 0

    def watch(self, window, pid):
        with self.lock:
            self.window, self.pid = window, pid

    def take(self):
        with self.lock:
            waits, self.waits = self.waits, []
        return waits

    def run(self):
        while not self.stopped.is_set():
            with self.lock:
                window, pid = self.window, self.pid
            asked = time.monotonic()
            if window is not None:
                waited = self.ask(window)
                kib = resident_kib(pid)
                with self.lock:
                    if waited is not None and window == self.window:
                        self.waits.append((asked, waited))
                        self.longest = max(self.longest, waited)
                    if kib:
                        self.memory.append((asked, kib))
                self.samples.write(f"{asked:.3f} {-1 if waited is None else round(waited, 4)} {kib or 0}\n")
            self.stopped.wait(max(0.0, PING_INTERVAL - (time.monotonic() - asked)))

    def ask(self, window_id):
        """Seconds until the window answered a ping; None if it went away
        (closed) or did not answer within RUN_TIMEOUT."""
        self.serial += 1
        window = self.display.create_resource_object("window", window_id)
        event = protocol.event.ClientMessage(window=window, client_type=self.wm_protocols,
                                             data=(32, [self.ping, self.serial, window_id, 0, 0]))
        asked = time.monotonic()
        try:
            window.send_event(event, event_mask=0)
            self.display.flush()
        except error.XError:
            return None
        while time.monotonic() - asked < RUN_TIMEOUT:
            while self.display.pending_events():
                answer = self.display.next_event()
                if (answer.type == X.ClientMessage and answer.client_type == self.wm_protocols
                        and answer.data[1][0] == self.ping and answer.data[1][1] == self.serial):
                    return time.monotonic() - asked
            if self.stopped.is_set():
                return None
            time.sleep(0.002)
        return RUN_TIMEOUT


def resident_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except (OSError, TypeError):
        pass
    return None


class Soak:
    def __init__(self, args):
        minutes, seed, self.program, self.title, self.query_tool, self.log_dir = args[:6]
        self.emulator = args[6:]
        os.makedirs(self.log_dir, exist_ok=True)
        self.duration = float(minutes) * 60
        self.seed = int(seed)
        self.random = random.Random(self.seed)
        self.log = open(os.path.join(self.log_dir, "soak-actions.log"), "w", buffering=1)
        self.program_log = open(os.path.join(self.log_dir, "program.log"), "w")
        self.pinger = Pinger(os.path.join(self.log_dir, "soak-samples.log"))
        self.table = self.table_characters()
        self.process = None
        self.window = None
        self.step = 0
        self.box = ""  # what the query box holds
        self.shown = None  # what the result view shows after the last run, when known
        self.runs = self.restarts = 0
        self.heavy = False  # the action under way pastes or queries a large text

    def table_characters(self):
        rows = subprocess.run([*self.emulator, self.query_tool, "--strokes=1-51", "--format=tsv"], capture_output=True,
                              check=True).stdout.decode("utf-8")
        return [line.split("\t")[0] for line in rows.splitlines() if len(line.split("\t")[0]) == 1]

    def expected(self, text):
        """What travennic-query writes for the query, as a copy of the view
        gives it: Qt copies a document as plain text, a no-break space as a
        space, and Wine serves the copied CR LF as LF."""
        if not text:
            return ""
        out = subprocess.run([*self.emulator, self.query_tool, "-"], input=(text + "\n").encode("utf-8"),
                             capture_output=True).stdout
        return out.decode("utf-8").replace("\r\n", "\n").translate({0xA0: " ", 0x2028: "\n", 0x2029: "\n"})

    # --- the program ------------------------------------------------------

    def start(self):
        self.process = subprocess.Popen([*self.emulator, self.program], stdout=self.program_log,
                                        stderr=subprocess.STDOUT)
        self.window = wait_for("the window", lambda: find_window(self.title), timeout=60)
        self.pinger.watch(int(self.window), self.process.pid)
        xdotool("windowfocus", "--sync", self.window)
        self.box, self.shown = DEFAULT_TEXT, None

    def stop(self):
        self.pinger.watch(None, None)
        click(self.window, EXIT_BUTTON)
        try:
            status = self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise Fault("退出 did not end the program within 30 s")
        if status != 0:
            raise Fault(f"退出 ended the program with status {status}")

    # --- actions ------------------------------------------------------------

    def text(self, length):
        pool = self.table
        pieces = []
        for _ in range(length):
            pieces.append(self.random.choice(ODD) if self.random.random() < 0.05 else self.random.choice(pool))
        return "".join(pieces)

    def paste(self, length):
        text = self.text(length)
        self.note(f"paste {length} characters")
        if length >= LARGE_TEXT:
            self.heavy = True
        set_clipboard(text)
        click(self.window, QUERY_BOX)
        key("ctrl+a", "ctrl+v")
        self.box = text
        self.settle()

    def type_keys(self):
        letters = "".join(self.random.choice("abcxyz019") for _ in range(self.random.randint(1, 6)))
        self.note(f"type {letters}")
        click(self.window, QUERY_BOX)
        key("End")
        xdotool("type", "--delay", "60", letters)
        self.box += letters
        self.settle()
        return letters

    def query(self, by_enter):
        self.note("query by " + ("Enter" if by_enter else "the 查询 button") + f" ({len(self.box)} characters)")
        if len(self.box) >= LARGE_TEXT:
            self.heavy = True
        if by_enter:
            key("Return")
        else:
            click(self.window, SEARCH_BUTTON)
            if len(self.box) >= LARGE_TEXT and self.random.random() < 0.3:
                self.note("the 查询 button again while the run goes on")
                click(self.window, SEARCH_BUTTON)
        self.runs += 1
        want = self.expected(self.box)
        got = None
        deadline = time.monotonic() + RUN_TIMEOUT
        while time.monotonic() < deadline:
            got = self.copy_view(empty_expected=not want)
            if got == want:
                break
            time.sleep(0.3)
        if got != want:
            at = next((i for i, (a, b) in enumerate(zip(got or "", want)) if a != b), min(len(got or ""), len(want)))
            raise Fault(f"the result view is not travennic-query's answer for the query ({len(self.box)} characters): "
                        f"{len(got or '')} characters against {len(want)}, first difference at {at}: "
                        f"{(got or '')[at:at + 40]!r} against {want[at:at + 40]!r}")
        self.shown = want
        self.settle()

    def copy_view(self, empty_expected=False):
        """What a copy of the whole result view gives, once the window has
        taken the keys (after a large paste it may still be busy). An
        empty view copies nothing and leaves the clipboard as it was."""
        set_clipboard(NOTHING_COPIED)
        click(self.window, RESULT_VIEW)
        key("ctrl+a", "ctrl+c")
        deadline = time.monotonic() + (2.0 if empty_expected else RUN_TIMEOUT)
        while (got := clipboard()) == NOTHING_COPIED and time.monotonic() < deadline:
            time.sleep(0.2)
        return "" if got == NOTHING_COPIED else got

    def check_copy(self):
        self.note("copy the result view")
        got = self.copy_view(empty_expected=not self.shown)
        if self.shown is not None and got != self.shown:
            raise Fault(f"a copy of the result view ({len(got or '')} characters) is not what it showed "
                        f"({len(self.shown)} characters)")
        self.settle()

    def empty_box(self):
        self.note("double-click the query box")
        click(self.window, QUERY_BOX, repeat=2)
        self.box = ""
        self.settle()

    def switch_pages(self):
        keys = self.random.choice([("ctrl+Tab", "ctrl+Tab"), ("ctrl+Next", "ctrl+Prior"), ("ctrl+shift+Tab", "ctrl+Tab")])
        self.note("pages: " + " then ".join(keys))
        key(keys[0])
        key(keys[1])
        self.settle()

    def restart(self):
        self.note("退出, and start the program again")
        self.stop()
        self.restarts += 1
        self.start()

    # --- checks -------------------------------------------------------------

    def note(self, what):
        self.step += 1
        self.log.write(f"{self.step} {time.monotonic():.3f} {what}\n")

    def settle(self):
        """Checks the pings since the last action against their allowance.
        A large text keeps the window busy after the keys that brought it,
        and a paste arrives only once Wine has fetched it from the X
        clipboard, a second or so later: until the window answers promptly
        again HEAVY_SETTLE seconds on, its waits count against the allowance
        for large texts."""
        heavy, self.heavy = self.heavy, False
        waits = self.pinger.take()
        if heavy:
            quiet_from = time.monotonic() + HEAVY_SETTLE
            while time.monotonic() < quiet_from + RUN_TIMEOUT:
                if any(asked > quiet_from and waited < ALLOWANCE for asked, waited in waits):
                    break
                time.sleep(0.1)
                waits += self.pinger.take()
        allowed = HEAVY_ALLOWANCE if heavy else ALLOWANCE
        for asked, waited in waits:
            if waited > allowed:
                raise Fault(f"the window took {waited:.2f} s to answer (allowed {allowed} s)")
        if self.process.poll() is not None:
            raise Fault(f"the program ended by itself, status {self.process.returncode}")

    # --- the session ------------------------------------------------------

    def act(self):
        roll = self.random.random()
        if roll < 0.22:
            self.paste(self.random.randint(1, 40))
        elif roll < 0.27:
            self.paste(self.random.randint(1_000, MAX_PASTE))
        elif roll < 0.42:
            self.type_keys()
            if self.random.random() < 0.6:
                self.query(by_enter=True)
        elif roll < 0.62:
            self.query(by_enter=False)
        elif roll < 0.70:
            self.empty_box()
        elif roll < 0.80:
            self.switch_pages()
        elif roll < 0.96:
            self.check_copy()
        else:
            self.restart()

    def run(self):
        self.pinger.start()
        started = time.monotonic()
        try:
            self.start()
            time.sleep(1)
            first_memory = self.memory_now()
            while time.monotonic() - started < self.duration:
                self.act()
            last_memory = self.memory_now()
            self.stop()
        except (Fault, SystemExit) as fault:
            print(f"FAULT at step {self.step} of seed {self.seed}: {fault}")
            print(f"replay: bench/soak.sh --windows MINUTES {self.seed}; the steps are in "
                  f"{os.path.join(self.log_dir, 'soak-actions.log')}")
            if self.process and self.process.poll() is None:
                self.process.kill()
            return 1
        finally:
            self.pinger.stopped.set()
        print(f"soak under Wine: {self.step} steps in {time.monotonic() - started:.0f} s, seed {self.seed}: "
              f"{self.runs} runs, {self.restarts} restarts; longest wait for the window {self.pinger.longest:.3f} s; "
              f"memory of Wine's process {first_memory / 1024:.1f} MB at the start, {last_memory / 1024:.1f} MB "
              f"at the end")
        # The program starts afresh at each restart, so the start and the
        # end compare a new process with one that has worked: the highest
        # level of each five minutes shows whether memory grows over the
        # session.
        print("highest memory of each 5 minutes (MB): " + ", ".join(f"{kib / 1024:.1f}" for kib in self.peaks(300)))
        return 0

    def peaks(self, span):
        with self.pinger.lock:
            memory = list(self.pinger.memory)
        if not memory:
            return []
        peaks = {}
        for asked, kib in memory:
            slot = int((asked - memory[0][0]) // span)
            peaks[slot] = max(peaks.get(slot, 0), kib)
        return [peaks[slot] for slot in sorted(peaks)]

    def memory_now(self):
        return resident_kib(self.process.pid) or 0


if __name__ == "__main__":
    sys.exit(Soak(sys.argv[1:]).run())
