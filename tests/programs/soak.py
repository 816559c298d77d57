"""A long session of random use of the real program, on the virtual X display
and accessibility bus that soak_test.sh provides, driven only as a person
drives it (keys, pointer and clipboard through the X server) and read back as
a screen reader reads it (AT-SPI). A seeded random sequence of actions:
typing, pastes of 1 to 200,000 characters (odd ones too), Enter before and
after a key, the query button while a run is going, double-clicks, Tab and
Shift+Tab, page switches, context menus, copying out of the result view and
the two links (caught by a stand-in browser).

A second process (this script with --monitor) asks the program a harmless
question over the accessibility bus several times a second and records how
long the answer took and the program's resident memory. The driver checks:
the program stays alive; no question waits longer than 2 s while a large
text is pasted or queried, 0.5 s otherwise; every finished run shows exactly
the lines travennic-query gives for the queried text; a copy out of the
result view is what it shows; a link button hands the browser exactly its
link; and resident memory after every clearing of the window stays within
10 MB of its level after the first ten minutes (a shorter run reports it).

The action log (soak-actions.log) and the samples (soak-samples.log) go to
LOG_DIR; the seed and the log replay a run.

    soak.py MINUTES SEED PROGRAM_PID QUERY_TOOL LOG_DIR URL_LOG UPDATE_LINK MORE_LINK
    soak.py --monitor PROGRAM_PID SAMPLES_FILE
"""

import os
import random
import re
import shutil
import subprocess
import sys
import time

import pyatspi
from accessibility_driver import application, find, named, text_in, text_of
from desktop_driver import wait_for, xdotool

# The largest paste, and the texts above which a paste or a run may keep
# the program from answering for up to HEAVY_ALLOWANCE seconds.
MAX_PASTE = 200_000
LARGE_TEXT = 20_000
# A build that checks every memory access (SOAK_SANITIZER=1) runs about
# three times slower, and its allocator holds freed memory back on purpose
# to catch late uses: the allowances widen, and resident memory is only
# reported (the sanitizer itself is the check on memory there).
SANITIZER = os.environ.get("SOAK_SANITIZER") == "1"
HEAVY_ALLOWANCE = 2.0 * (3 if SANITIZER else 1)
ALLOWANCE = 0.5 * (3 if SANITIZER else 1)
MEMORY_SLACK_KIB = 10 * 1024
SETTLE_SECONDS = 600.0
RUN_TIMEOUT = 30.0
DOUBLE_CLICK_INTERVAL = 0.6  # Qt's is 400 ms


def utf16_length(text):
    """Qt counts a text's characters for AT-SPI in UTF-16 code units."""
    return len(text.encode("utf-16-le")) // 2


def first_difference(a, b):
    return next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))


def memory_kib(pid):
    """Resident memory (KiB): all of it, and the program's own (anonymous)
    part. The rest is files mapped in, mostly fonts: pages of a font count
    as resident once a glyph on them has been read, up to the font's size,
    and the kernel takes them back when it needs to."""
    fields = {}
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                name, _, value = line.partition(":")
                if name in ("VmRSS", "RssAnon"):
                    fields[name] = int(value.split()[0])
    except OSError:
        return None
    return fields.get("VmRSS", 0), fields.get("RssAnon", 0)


def resident_kib(pid):
    memory = memory_kib(pid)
    return memory[0] if memory else None


def monitor(pid, samples_file):
    """Samples until the program is gone: time, seconds the program took to
    answer, resident KiB. An answer that never comes is written as -1."""
    pyatspi.setTimeout(30_000, 30_000)
    app = wait_for("the program on the accessibility bus", application, 30)
    frame = wait_for("its window", lambda: find(app, named(pyatspi.ROLE_FRAME)))
    with open(samples_file, "w", buffering=1) as out:
        while resident_kib(pid) is not None:
            asked = time.monotonic()
            try:
                frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                answered = time.monotonic() - asked
            except Exception:
                answered = -1.0
            out.write(f"{asked:.3f} {answered:.3f} {' '.join(map(str, memory_kib(pid) or (0, 0)))}\n")
            time.sleep(max(0.0, 0.25 - (time.monotonic() - asked)))


class Failure(Exception):
    pass


class Soak:
    def __init__(self, args):
        minutes, seed, pid, self.query_tool, self.log_dir, self.url_log, update_link, more_link = args
        self.duration = float(minutes) * 60
        self.seed = int(seed)
        self.pid = int(pid)
        self.links = {"软件更新": update_link, "更多查询": more_link}
        self.random = random.Random(self.seed)
        self.log = open(os.path.join(self.log_dir, "soak-actions.log"), "w", buffering=1)
        self.samples_file = os.path.join(self.log_dir, "soak-samples.log")
        self.samples_read = 0  # bytes of the samples file read so far
        self.sample_list = []
        self.samples_checked = 0
        self.row_of = {}
        self.zhuyin_row_of = {}
        self.zhuyin = False  # the result view's lines in zhuyin (its menu's 注音符号)
        self.armed = False  # a key was typed in the query box: Enter runs
        self.actions = self.runs = self.characters = 0
        self.heavy = []  # (start, end) of actions with a large text
        # The most the clipboard may hold: a context menu's Paste puts it in.
        self.clipboard_chars = 0
        self.clear_memory = []  # (time, KiB) after each clearing
        self.table = self.table_characters()
        # Control characters, combining marks, right-to-left letters and
        # marks, separators, joiners and characters the table lacks.
        self.odd = [chr(c) for c in range(1, 32)] + [
            "\u0301", "\u0308", "\u05d0", "\u05e9", "\u0627", "\u0644", "\u200f", "\u202e", "\u2028", "\u2029",
            "\u00a0", "\u200d", "\ufeff", "😀", "ぁ", "한"]

    # --- what the program should show -------------------------------------

    def table_characters(self):
        # Every row of the table: the tool names its range of stroke counts.
        refused = subprocess.run([self.query_tool, "--strokes=1-999"], capture_output=True, text=True).stderr
        highest = re.search(r"1 to (\d+)", refused).group(1)
        rows = subprocess.run([self.query_tool, f"--strokes=1-{highest}", "--format=tsv"], check=True,
                              capture_output=True, text=True).stdout
        # (One row of the table stands for two characters together.)
        return [c for c in (row.split("\t")[0] for row in rows.splitlines() if row) if len(c) == 1]

    def rows_for(self, characters, zhuyin=False):
        """travennic-query's row for each character not yet known, with the
        readings in pinyin or in zhuyin."""
        row_of = self.zhuyin_row_of if zhuyin else self.row_of
        tool = [self.query_tool, *(["--tones=zhuyin"] if zhuyin else []), "--"]
        missing = sorted({c for c in characters if c not in row_of})
        plain = [c for c in missing if c.isprintable() or c == " "]
        if plain:
            out = subprocess.run([*tool, *plain], check=True, capture_output=True).stdout
            rows = out.decode("utf-8").split("\n")[:-1]
            if len(rows) == len(plain):
                row_of.update(zip(plain, rows))
        for c in missing:
            if c not in row_of:  # a row that holds a line break of its own
                out = subprocess.run([*tool, c], check=True, capture_output=True).stdout
                row_of[c] = out.decode("utf-8")[:-1]
        return row_of

    def expected_view(self, query, zhuyin=False):
        row_of = self.rows_for(query, zhuyin)
        lines = "".join(row_of[c] + "\n" for c in query)
        # As a screen reader receives a plain-text document: Qt hands its
        # line and paragraph separators over as line breaks.
        return lines.translate({0x2028: "\n", 0x2029: "\n"})

    # --- the window ---------------------------------------------------------

    def connect(self):
        pyatspi.setTimeout(60_000, 30_000)
        self.app = wait_for("the program on the accessibility bus", application, 30)
        self.frame = wait_for("its window", lambda: find(self.app, named(pyatspi.ROLE_FRAME)))
        self.query_box = wait_for("the query box", lambda: find(self.frame, named(pyatspi.ROLE_COMBO_BOX)))
        self.box_text = wait_for("the query box's text", lambda: text_in(self.query_box))
        self.results = wait_for("the result view", lambda: find(
            self.frame, lambda n: n.getRole() == pyatspi.ROLE_TEXT and n.name == "查询结果"))
        self.buttons = {name: wait_for(name, lambda name=name: find(self.frame, named(pyatspi.ROLE_PUSH_BUTTON, name)))
                        for name in ("查询", "软件更新", "更多查询")}
        self.tabs = wait_for("the page tabs", lambda: [
            t for t in [find(self.frame, named(pyatspi.ROLE_PAGE_TAB_LIST))] if t][0])
        self.page_tabs = [self.tabs.getChildAtIndex(i) for i in range(self.tabs.childCount)]
        self.positions = {}
        self.last_click, self.last_click_time = None, 0.0
        self.page = 0

    def point(self, node, name):
        if name not in self.positions:
            x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            self.positions[name] = (x + w // 3, y + h // 2)
        return self.positions[name]

    def click(self, node, name, button="1", repeat=1):
        # Two single clicks on one spot within the double-click interval
        # are a double-click, which empties the query box: wait it out.
        if self.last_click == name:
            time.sleep(max(0.0, self.last_click_time + DOUBLE_CLICK_INTERVAL - time.monotonic()))
        self.last_click, self.last_click_time = name, time.monotonic()
        x, y = self.point(node, name)
        xdotool("mousemove", str(x), str(y))
        xdotool("click", "--repeat", str(repeat), "--delay", "60", button)
        time.sleep(0.1)

    def key(self, *names):
        xdotool("key", "--delay", "30", *names)

    def show_query_page(self):
        if self.page != 0:
            self.click(self.page_tabs[0], "tab0")
            self.page = 0
            time.sleep(0.1)

    def into_query_box(self):
        self.show_query_page()
        self.click(self.query_box, "box")

    def set_clipboard(self, text):
        self.clipboard_chars = len(text)
        # xclip stays behind to serve the selection: keep it off our output.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode("utf-8", "surrogatepass"),
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    @staticmethod
    def clipboard():
        got = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"], capture_output=True)
        return got.stdout.decode("utf-8", "replace") if got.returncode == 0 else None

    # --- texts --------------------------------------------------------------

    def typed_text(self):
        pools = [
            lambda: self.random.choice(self.table),
            lambda: self.random.choice("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
            lambda: self.random.choice("0123456789"),
            lambda: self.random.choice(",.;:!?()-，。、；：！？“”《》"),
            lambda: self.random.choice([c for c in self.table if ord(c) > 0xFFFF] + ["😀", "𝔸"]),
        ]
        return "".join(self.random.choice(pools)() for _ in range(self.random.randint(1, 6)))

    def pasted_text(self):
        length = int(10 ** self.random.uniform(0, 5.301))  # 1 to 200,000, most of them short
        length = max(1, min(MAX_PASTE, length))
        weights = self.random.choice([(90, 5, 5), (60, 20, 20), (20, 40, 40)])
        text = []
        for kind in self.random.choices(("table", "ascii", "odd"), weights, k=length):
            if kind == "table":
                text.append(self.random.choice(self.table))
            elif kind == "ascii":
                text.append(chr(self.random.randint(32, 126)))
            else:
                text.append(self.random.choice(self.odd))
        return "".join(text)

    # --- actions ------------------------------------------------------------

    def act_type(self):
        if self.random.random() < 0.15:
            self.show_query_page()
            self.click(self.results, "results")
            text = self.typed_text()
            self.type_into(self.results, text)
            return f"typed {text!r} into the result view"
        self.into_query_box()
        text = self.typed_text()
        self.type_into(self.box_text, text)
        self.armed = True
        return f"typed {text!r}"

    def type_into(self, node, text):
        """Types text and waits until the program has taken it: keys still
        on their way would land in whatever the next action starts."""
        self.log.write(f"          typing {text!r}\n")
        for character in text:
            before = node.queryText().characterCount
            # xdotool types a character missing from the keyboard map by
            # mapping it to a spare key for as long as its delay, then
            # mapping it back; Qt fetches the map when it gets to the key,
            # and a program busy for longer than that (laying out a long
            # text) finds the key unmapped and takes nothing. So a character
            # that never arrives is typed again, with the key kept mapped
            # for longer each time.
            for attempt, delay_ms in enumerate((20, 300, 2000, 8000)):
                xdotool("type", "--delay", str(delay_ms), character)
                deadline = time.monotonic() + (3 if attempt < 3 else 20) * (3 if SANITIZER else 1)
                while node.queryText().characterCount < before + utf16_length(character):
                    if time.monotonic() > deadline:
                        break
                    time.sleep(0.02)
                else:
                    break
                self.log.write(f"          {character!r} did not arrive; typing it again\n")
            else:
                raise Failure(f"typed {character!r} four times, but the text stayed at {before} UTF-16 units")

    def act_paste(self):
        text = self.pasted_text()
        self.set_clipboard(text)
        self.into_query_box()
        replace = self.random.random() < 0.7
        if replace:
            self.key("ctrl+a")
        # Qt's reading of the clipboard's UTF-8 drops a byte-order mark at
        # its start, as a mark rather than text.
        arriving = text[1:] if text.startswith("\ufeff") else text
        expected = utf16_length(arriving) + (0 if replace else self.box_length())
        self.key("ctrl+v")
        self.armed = True  # Ctrl+V types a control character in the box
        wait_for("the pasted text in the query box", lambda: self.box_length() == expected, 60)
        return f"pasted {len(text)} characters ({'replacing' if replace else 'inserting'}), seed text {text[:20]!r}"

    def empty_query_box(self):
        self.click(self.query_box, "box", repeat=2)
        self.box_text = wait_for("the query box emptied by a double-click", lambda: (
            text if (text := text_in(self.query_box)) and text.queryText().characterCount == 0 else None), 10)

    def box_length(self):
        return self.box_text.queryText().characterCount

    def start_run(self, how):
        query = text_of(self.box_text)
        if how == "button":
            self.show_query_page()
            self.click(self.buttons["查询"], "search")
        else:
            self.into_query_box()
            self.key("Return" if how == "Enter" else "KP_Enter")
        return query

    def act_run(self):
        how = self.random.choice(["Enter", "Enter", "keypad Enter", "button"])
        if how != "button" and self.random.random() < 0.3:
            self.into_query_box()
            self.key("End")  # moves the cursor but types nothing
        runs = how == "button" or self.armed
        self.log.write(f"          {how}, {'a run' if runs else 'no run'} expected\n")
        before = text_of(self.results) if not runs else None
        query = self.start_run(how)
        if runs:
            self.check_run(query)
            return f"{how}: ran {len(query)} characters"
        time.sleep(0.5)
        if text_of(self.results) != before:
            raise Failure(f"{how} before any typed key changed the result view")
        return f"{how} before any typed key: nothing ran, as it should"

    def act_supersede(self):
        if not self.armed:
            return self.act_type()
        first = self.start_run(self.random.choice(["Enter", "button"]))
        time.sleep(self.random.uniform(0, 0.3))
        if self.random.random() < 0.5:
            self.into_query_box()
            self.type_into(self.box_text, self.typed_text())
        query = self.start_run(self.random.choice(["Enter", "button"]))
        self.check_run(query)
        return f"ran {len(first)} characters, then {len(query)} characters during it"

    def check_run(self, query):
        # The lines are in pinyin or, where the result view's menu chose
        # 注音符号, in zhuyin: whichever the view shows whole is the style
        # in use from then on.
        expected = self.expected_view(query, self.zhuyin)
        other = self.expected_view(query, not self.zhuyin)
        deadline = time.monotonic() + RUN_TIMEOUT
        while True:
            count = self.results.queryText().characterCount
            if count in (utf16_length(expected), utf16_length(other)):
                shown = text_of(self.results)
                if shown == expected:
                    break
                if shown == other and other != expected:
                    self.zhuyin = not self.zhuyin
                    self.log.write(f"          the lines are in {'zhuyin' if self.zhuyin else 'pinyin'} now\n")
                    break
            if time.monotonic() > deadline:
                shown = text_of(self.results)
                at = first_difference(shown, expected)
                raise Failure(f"the result view after a run of {len(query)} characters is not the lines for it: "
                              f"{len(shown)} characters shown, {len(expected)} expected, first difference at {at}: "
                              f"shown {shown[max(0, at - 40):at + 40]!r}, expected {expected[max(0, at - 40):at + 40]!r}")
            time.sleep(0.1 if len(query) < 1000 else 0.5)
        self.runs += 1
        self.characters += len(query)

    def act_double_click(self):
        self.show_query_page()
        self.empty_query_box()
        return "double-clicked the query box"

    def act_tab(self):
        keys = [self.random.choice(["Tab", "shift+Tab"]) for _ in range(self.random.randint(1, 4))]
        self.key(*keys)
        return "pressed " + " ".join(keys)

    def act_switch_page(self):
        target = 1 - self.page
        self.click(self.page_tabs[target], f"tab{target}")
        self.page = target
        return f"showed page {target + 1}"

    def act_context_menu(self):
        self.show_query_page()
        node, name = self.random.choice([(self.box_text, "box"), (self.results, "results")])
        self.click(node, name, button="3")
        time.sleep(0.3)
        if self.random.random() < 0.4:
            self.key("Escape")
            return f"opened the {name} context menu and closed it"
        steps = self.random.randint(1, 8)
        # The item may be Cut or Copy, which put up to all of the text there.
        self.clipboard_chars = max(self.clipboard_chars, node.queryText().characterCount)
        self.key(*(["Down"] * steps), "Return")
        # Return on a disabled item leaves the menu open: close it, as a
        # user would, before the next action clicks somewhere.
        self.key("Escape")
        if name == "results":
            # 拼音 or 注音符号 shows the lines again in that style: the next
            # action starts once the view has settled.
            self.wait_until_settled()
        closed = self.close_finders()
        return f"chose item {steps} of the {name} context menu" + (f", then closed {closed}" if closed else "")

    def close_finders(self):
        """Some menu items open a window of their own over the main one (手写
        and 部首检字 from the query box's menu, 笔顺, 释义, 生成字帖 and
        生成词汇表 from the result view's): closed with Escape, as a user would, so that the next
        action finds the main window as it was. A slow build shows them late,
        so they are looked for a little while."""
        closed = []
        deadline = time.monotonic() + 1.0
        while time.monotonic() < deadline:
            time.sleep(0.25)
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^(手写|部首检字|生成字帖|生成词汇表|保存词汇表|笔顺 — .*|释义( — .*)?)$"],
                                   capture_output=True, text=True).stdout.split()
            for window in found:
                name = subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True).stdout.strip()
                xdotool("windowfocus", "--sync", window, "key", "Escape")
                closed.append(name)
        if closed:
            time.sleep(0.3)  # the main window takes the activation back
        return ", ".join(closed)

    def wait_until_settled(self):
        last, since = text_of(self.results), time.monotonic()
        deadline = since + RUN_TIMEOUT
        while time.monotonic() - since < 1.0 and time.monotonic() < deadline:
            time.sleep(0.2)
            now = text_of(self.results)
            if now != last:
                last, since = now, time.monotonic()

    def act_copy(self):
        self.show_query_page()
        self.click(self.results, "results")
        self.key("ctrl+a", "ctrl+c")
        # Qt copies a document as plain text: a no-break space becomes a
        # space, line and paragraph separators line breaks.
        shown = text_of(self.results).translate({0xA0: " ", 0x2028: "\n", 0x2029: "\n"})
        if not shown:
            return "nothing to copy out of the result view"
        self.clipboard_chars = len(shown)
        deadline = time.monotonic() + 30
        while (copied := self.clipboard()) != shown:
            if time.monotonic() > deadline:
                copied = copied or ""
                at = first_difference(copied, shown)
                raise Failure(f"copied {len(copied)} characters out of a result view of {len(shown)}; first "
                              f"difference at {at}: {copied[at - 20:at + 20]!r} for {shown[at - 20:at + 20]!r}")
            time.sleep(0.5)
        return f"copied {len(shown)} characters out of the result view"

    def act_link(self):
        name = self.random.choice(list(self.links))
        self.show_query_page()
        before = open(self.url_log).read().splitlines() if os.path.exists(self.url_log) else []
        self.click(self.buttons[name], name)
        opened = wait_for(f"the browser to get the {name} link", lambda: (
            open(self.url_log).read().splitlines()[len(before):] if os.path.exists(self.url_log) else None), 10)
        if opened != [self.links[name]]:
            raise Failure(f"{name} opened {opened}, not {self.links[name]}")
        return f"{name} opened {opened[0]}"

    def act_delete_results(self):
        self.show_query_page()
        self.click(self.results, "results")
        self.key("ctrl+a", "Delete")
        wait_for("an empty result view", lambda: self.results.queryText().characterCount == 0, 10)
        return "deleted everything in the result view"

    def act_clear(self):
        """Empties the window the program's own way: a double-click empties
        the query box, a run of the empty box the result view. Resident
        memory then should be what it was at the first clearing after the
        program settled."""
        self.show_query_page()
        self.empty_query_box()
        self.click(self.buttons["查询"], "search")
        wait_for("an empty result view", lambda: self.results.queryText().characterCount == 0, 10)
        time.sleep(1.0)
        resident, own = memory_kib(self.pid)
        self.clear_memory.append((time.monotonic(), own))
        return f"emptied the query box and ran it: {resident} KiB resident, {own} KiB of it the program's own"

    ACTIONS = [("act_type", 22), ("act_paste", 10), ("act_run", 18), ("act_supersede", 5),
               ("act_double_click", 4), ("act_tab", 6), ("act_switch_page", 4), ("act_context_menu", 6),
               ("act_copy", 5), ("act_link", 2), ("act_delete_results", 2), ("act_clear", 4)]

    # --- the session ----------------------------------------------------------

    def warm_up(self):
        """Pastes, queries and copies the largest text once, holding every
        character of the table and the odd ones, so that what the program
        keeps once it has met them (the fonts' glyph caches, which grow with
        the characters shown up to the fonts' repertoire; buffers sized for
        the largest text) is there before memory is compared, as it is after
        the first minutes of a long session."""
        text = list(self.table + self.odd)
        text += [self.random.choice(self.table) for _ in range(MAX_PASTE - len(text))]
        self.random.shuffle(text)
        text = "".join(text)
        self.set_clipboard(text)
        self.into_query_box()
        self.key("ctrl+a", "ctrl+v")
        wait_for("the warm-up text in the query box", lambda: self.box_length() == utf16_length(text), 60)
        self.check_run(self.start_run("button"))
        self.act_copy()
        self.act_clear()
        self.clear_memory.clear()

    def run(self):
        self.connect()
        self.start = time.monotonic()
        self.warm_up()
        self.heavy.append((self.start, time.monotonic()))
        print(f"soak: seed {self.seed}, {self.duration / 60:g} minutes", flush=True)
        names, weights = zip(*self.ACTIONS)
        next_report = self.start + 60
        while time.monotonic() - self.start < self.duration:
            name = self.random.choices(names, weights)[0]
            began = time.monotonic()
            self.log.write(f"{began - self.start:9.3f} {name} ...\n")
            large = (self.box_length() > LARGE_TEXT or name == "act_paste"
                     or (name == "act_context_menu" and self.clipboard_chars > LARGE_TEXT))
            what = getattr(self, name)()
            ended = time.monotonic()
            if large or self.box_length() > LARGE_TEXT:
                self.heavy.append((began, ended))
            self.actions += 1
            self.log.write(f"{ended - self.start:9.3f} {what}\n")
            self.check_samples()
            if ended > next_report:
                next_report += 60
                print(self.summary(), flush=True)

    def samples(self):
        """Every sample so far: read on from where the last reading stopped
        (the file grows by four lines a second for as long as the soak),
        whole lines only."""
        with open(self.samples_file) as lines:
            lines.seek(self.samples_read)
            new = lines.read()
        whole = new[:new.rfind("\n") + 1]
        self.samples_read += len(whole.encode())
        self.sample_list += [tuple(float(v) for v in line.split()) for line in whole.splitlines()
                             if line.count(" ") == 3]
        return self.sample_list

    def allowance(self, asked):
        for began, ended in self.heavy:
            if began - 1 <= asked <= ended + 1:
                return HEAVY_ALLOWANCE
        return ALLOWANCE

    def check_samples(self):
        if resident_kib(self.pid) is None:
            raise Failure("the program is gone")
        samples = self.samples()
        if not samples or samples[-1][0] < time.monotonic() - 35:
            raise Failure("the monitor stopped sampling")
        unchecked, self.samples_checked = samples[self.samples_checked:], len(samples)
        for asked, answered, _, _ in unchecked:
            if asked < self.start:  # start-up is measured elsewhere
                continue
            if answered < 0:
                raise Failure(f"the program did not answer at {asked - self.start:.1f} s")
            if answered > self.allowance(asked):
                raise Failure(f"the program took {answered:.2f} s to answer at {asked - self.start:.1f} s "
                              f"(allowed {self.allowance(asked)} s)")
        # The program's memory settles once it has met the largest texts; a
        # run shorter than the ten minutes that takes reports memory only.
        settled = [kib for t, kib in self.clear_memory if t - self.start >= SETTLE_SECONDS]
        if settled and settled[-1] > settled[0] + MEMORY_SLACK_KIB and not SANITIZER:
            raise Failure(f"the program's own resident memory after a clearing grew from {settled[0]} KiB "
                          f"to {settled[-1]} KiB")

    def summary(self):
        samples = self.samples()
        longest = max((s[1] for s in samples), default=0)
        memory = {m: next((f"{kib:.0f}/{own:.0f}" for t, _, kib, own in samples if t - self.start >= m * 60), None)
                  for m in (10, 30, 60)}
        return (f"soak: {(time.monotonic() - self.start) / 60:.1f} min, {self.actions} actions, {self.runs} runs, "
                f"{self.characters} characters looked up, longest wait for an answer {longest:.3f} s, "
                f"resident KiB (all/own) at 10, 30, 60 min: {memory[10]}, {memory[30]}, {memory[60]}; "
                f"own KiB after the last clearings {[kib for _, kib in self.clear_memory][-6:]}")


def main():
    if sys.argv[1] == "--monitor":
        monitor(int(sys.argv[2]), sys.argv[3])
        return 0
    soak = Soak(sys.argv[1:])
    try:
        soak.run()
        soak.check_samples()
    except (Failure, SystemExit, subprocess.CalledProcessError) as failure:
        print(f"FAILED: {failure}", flush=True)
        screenshot = os.path.join(soak.log_dir, "soak-failure.png")
        # The rest of the report matters more than the picture: without
        # ImageMagick there is none.
        if shutil.which("import") is None:
            print("no picture of the screen: ImageMagick's import is not installed", flush=True)
        elif subprocess.run(["import", "-window", "root", screenshot], capture_output=True).returncode == 0:
            print(f"the screen at the failure: {screenshot}", flush=True)
        print(soak.summary(), flush=True)
        print(f"replay: seed {soak.seed}; the last actions ({soak.log.name}):", flush=True)
        soak.log.flush()
        for line in open(soak.log.name).read().splitlines()[-25:]:
            print("  " + line)
        return 1
    print(soak.summary(), flush=True)
    print("soak passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
