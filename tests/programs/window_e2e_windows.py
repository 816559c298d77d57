"""travennic.exe end to end under Wine, on the virtual X display of
scripts/test-windows.sh, driven as a person drives it: keys and pointer
through the X server with xdotool, the clipboard with xclip. Wine's windows
have no accessibility bus, so the result view is read back as a user would
copy it: click into it, Ctrl+A, Ctrl+C, and read the X clipboard that Wine
serves. The web links are caught by a stand-in browser: Wine's shell hands
http links to the Unix browsers its registry names.

    window_e2e_windows.py PROGRAM TITLE QUERY_TOOL UPDATE_LINK MORE_LINK EMULATOR...
"""

import os
import subprocess
import sys
import tempfile
import time

from desktop_driver import (ZHONG_MEDIANS, check, click, clipboard, draw, failures, find_window, key, on_screen,
                            practice_box, screen_pixels, set_clipboard, wait_for, xdotool)

program, title, query_tool, update_link, more_link = sys.argv[1:6]
emulator = sys.argv[6:]

# A pasted phrase with a character outside the BMP and one the table lacks;
# then one typed ASCII key.
PHRASE = "汉字笔画读音𪚥ぁ"
TYPED = "a"

# Points on the controls, in the window's coordinates. With no window
# manager on the display, Wine's X window is the client area alone, laid
# out at 96 dpi; the page starts below the page tabs.
QUERY_BOX = (111 + 100, 31 + 16 + 13)
RESULT_VIEW = (200, 200)
# Where the program keeps its choices (QSettings in the registry).
SETTINGS_KEY = r"HKCU\Software\travennic"
BUTTONS = {"退出": (326 + 37, 458 + 12), "软件更新": (236 + 37, 458 + 12), "更多查询": (146 + 37, 458 + 12)}


def run(*args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, **kwargs).stdout


def main():
    work = tempfile.mkdtemp()
    opened = os.path.join(work, "opened")
    browser = os.path.join(work, "browser")
    with open(browser, "w") as script:
        script.write('#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' % opened)
    os.chmod(browser, 0o755)
    browsers_key = r"HKCU\Software\Wine\WineBrowser"
    run(*emulator, "reg", "add", browsers_key, "/v", "Browsers", "/t", "REG_SZ", "/d", browser, "/f")
    # The window starts with the default choices: none kept from before.
    subprocess.run([*emulator, "reg", "delete", SETTINGS_KEY, "/f"], capture_output=True)

    log = open(os.path.join(work, "program.log"), "w")
    process = subprocess.Popen([*emulator, program], stdout=log, stderr=subprocess.STDOUT)
    try:
        window = wait_for("the window", lambda: find_window(title))
        check("the title reads exactly " + title, xdotool("getwindowname", window) == title,
              xdotool("getwindowname", window))
        drive(window, opened)
        # 退出 ends the program, with status 0.
        click(window, BUTTONS["退出"])
        try:
            status = process.wait(timeout=20)
            check("退出 ends the process with status 0", status == 0, "status %d" % status)
        except subprocess.TimeoutExpired:
            check("退出 ends the process", False, "still running 20 s later")
    finally:
        if process.poll() is None:
            process.kill()
        subprocess.run([*emulator, "reg", "delete", browsers_key, "/v", "Browsers", "/f"], capture_output=True)
        subprocess.run([*emulator, "reg", "delete", SETTINGS_KEY, "/f"], capture_output=True)
        if failures:
            log.close()
            print("--- the program said:\n" + open(os.path.join(work, "program.log")).read())

    if failures:
        sys.exit("FAILED: " + ", ".join(failures))
    print("all passed")


def right_click(window, point):
    x, y = point
    xdotool("mousemove", "--window", window, str(x), str(y), "click", "3")
    time.sleep(0.5)


def drive(window, opened):
    xdotool("windowfocus", "--sync", window)
    # Paste the phrase over the default text, type one key, press Enter.
    click(window, QUERY_BOX)
    key("ctrl+a")
    set_clipboard(PHRASE)
    key("ctrl+v")
    key(TYPED)
    key("Return")

    # The view's lines are the tool's, each ended by a line feed (Wine
    # serves the copied CR LF of Windows as the X side's LF).
    expected = subprocess.run([*emulator, query_tool, PHRASE + TYPED], capture_output=True, check=True).stdout.decode()

    def result_view_text():
        click(window, RESULT_VIEW)
        key("ctrl+a", "ctrl+c")
        text = clipboard()
        return text if text == expected else None

    got = None
    try:
        got = wait_for("the result lines", result_view_text, timeout=20)
    except SystemExit:
        got = clipboard()
    check("the result view holds the tool's lines for the phrase, byte for byte", got == expected,
          "got %r, expected %r" % (got, expected))

    # The result view's menu: 注音符号 (its key Z) shows the lines in zhuyin,
    # as the tool writes them with --tones=zhuyin; 拼音 (Y) brings them back.
    for menu_key, tones in (("z", "zhuyin"), ("y", "marks")):
        wanted = subprocess.run([*emulator, query_tool, "--tones=" + tones, PHRASE + TYPED], capture_output=True,
                                check=True).stdout.decode()
        right_click(window, RESULT_VIEW)
        key(menu_key)

        def lines_in_style():
            click(window, RESULT_VIEW)
            key("ctrl+a", "ctrl+c")
            text = clipboard()
            return text if text == wanted else None

        try:
            got = wait_for("the lines with --tones=" + tones, lines_in_style, timeout=20)
        except SystemExit:
            got = clipboard()
        check("the result view's menu shows the lines as --tones=" + tones, got == wanted,
              "got %r, expected %r" % (got, wanted))
        kept = subprocess.run([*emulator, "reg", "query", SETTINGS_KEY + r"\travennic\readings", "/v", "zhuyin"],
                              capture_output=True).stdout.decode(errors="replace")
        wanted_value = "true" if tones == "zhuyin" else "false"
        check("the choice is kept in the registry: zhuyin " + wanted_value,
              any(line.split()[-1:] == [wanted_value] for line in kept.splitlines() if "zhuyin" in line), kept)

    # The query box's menu: 转为繁体 (its key F) converts the text with
    # OpenCC's s2t, as the tool's --convert=s2t does.
    converted = subprocess.run([*emulator, query_tool, "--convert=s2t", PHRASE + TYPED], capture_output=True,
                               check=True).stdout.decode().rstrip("\r\n")
    right_click(window, QUERY_BOX)
    key("f")
    click(window, QUERY_BOX)
    key("ctrl+a", "ctrl+c")
    check("转为繁体 converts the query box's text as --convert=s2t does", clipboard() == converted,
          "got %r, expected %r" % (clipboard(), converted))

    for name, link in (("软件更新", update_link), ("更多查询", more_link)):
        before = open(opened).read().splitlines() if os.path.exists(opened) else []
        click(window, BUTTONS[name])

        def new_link():
            lines = open(opened).read().splitlines() if os.path.exists(opened) else []
            return lines[len(before):] or None

        try:
            links = wait_for("the browser for " + name, new_link, timeout=20)
        except SystemExit:
            links = None
        check(name + " hands " + link + " to the shell", links == [link], repr(links))

    practise(window)
    look_up(window)


def look_up(window):
    # Ctrl+Shift+D opens the 释义 window for the cursor's line (the first 行
    # of 银行行长), which follows the cursor as Alt+N moves it on; the
    # dictionary beside the .exe is found.
    click(window, QUERY_BOX)
    key("ctrl+a")
    set_clipboard("银行行长")
    key("ctrl+v")
    key(TYPED)
    key("Return")
    time.sleep(1)
    click(window, RESULT_VIEW)
    key("ctrl+Home", "Down")
    key("ctrl+shift+d")
    wait_for("the 释义 window", lambda: find_window("释义 — 行"), timeout=20)
    key("alt+n")
    time.sleep(0.5)
    key("alt+n")
    found = wait_for("the 释义 window following the cursor to 长", lambda: find_window("释义 — 长"), timeout=10)
    check("the 释义 window under Wine opens by its shortcut and follows the cursor", found is not None)
    key("Escape")
    wait_for("the 释义 window closed", lambda: find_window("释义 — 长") is None, timeout=10)


def practise(window):
    # 中 written in the 笔顺 window's practice with the mouse through the X
    # server. Wine's windows have no accessibility bus: what the judge took
    # is seen on the screen, each stroke taken drawn in ink.
    click(window, QUERY_BOX)
    key("ctrl+a")
    set_clipboard("中")
    key("ctrl+v")
    key(TYPED)
    key("Return")
    time.sleep(1)
    click(window, RESULT_VIEW)
    key("ctrl+Home")
    key("ctrl+b")
    strokes = wait_for("the 笔顺 window", lambda: find_window("笔顺 — 中"), timeout=20)
    key("l")
    time.sleep(0.5)
    box = wait_for("the practice grid", lambda: practice_box(strokes), timeout=10)

    def inked(median):
        x, y = on_screen(box, median[len(median) // 2])
        red, green, blue = screen_pixels(x, y, 1, 1)[0][0]
        return red + green + blue < 3 * 90

    draw(box, ZHONG_MEDIANS[0], backwards=True)
    check("practice under Wine: a stroke drawn backwards is not taken", not inked(ZHONG_MEDIANS[0]))
    for median in ZHONG_MEDIANS:
        draw(box, median)
    time.sleep(0.5)
    check("practice under Wine: 中 written stroke by stroke, each stroke taken in ink",
          all(inked(median) for median in ZHONG_MEDIANS), str([inked(median) for median in ZHONG_MEDIANS]))
    key("Escape")
    key("Escape")
    wait_for("the 笔顺 window closed", lambda: find_window("笔顺 — 中") is None, timeout=10)


main()
