"""The real program on a real (virtual) X display, driven as a person drives
it -- pointer, keyboard and clipboard through the X server with xdotool and
xclip -- and read back as a screen reader reads it, through the
accessibility bus (AT-SPI). Run by window_e2e_test.sh, which starts the
display, the session bus and the program.

    window_e2e.py WINDOW_TITLE
"""

import subprocess
import sys
import time

import pyatspi
from accessibility_driver import application, find, named, text_in, text_of
from desktop_driver import ZHONG_MEDIANS, check, draw, failures, wait_for, xdotool

TITLE = sys.argv[1]


def settle(seconds=0.4):
    time.sleep(seconds)


def click(node, button="1", repeat=1):
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(x + w // 3), str(y + h // 2))
    xdotool("click", "--repeat", str(repeat), "--delay", "80", button)
    settle()


def focused(root):
    return find(root, lambda node: node.getState().contains(pyatspi.STATE_FOCUSED))


def key(*names):
    xdotool("key", "--clearmodifiers", *names)
    settle()


app = wait_for("the program on the accessibility bus", application)
frame = wait_for("its window", lambda: find(app, named(pyatspi.ROLE_FRAME)))
query_box = wait_for("the query box", lambda: find(frame, named(pyatspi.ROLE_COMBO_BOX)))
results = wait_for("the result view", lambda: find(frame, lambda n: n.getRole() == pyatspi.ROLE_TEXT
                                                    and n.name == "查询结果"))

# The title, as the window manager and the screen reader see it.
window_id = xdotool("search", "--sync", "--onlyvisible", "--name", "^" + TITLE + "$")
net_wm_name = subprocess.run(["xprop", "-id", window_id.split()[0], "_NET_WM_NAME"],
                             capture_output=True, text=True).stdout
check("the title bar shows the caption alone", net_wm_name.strip().endswith('"' + TITLE + '"'), net_wm_name)
check("the screen reader names the window by its caption", frame.name == TITLE, frame.name)

# Names a screen reader speaks.
# Qt names an editable combo box by its text on Linux and gives its label
# through a labelled-by relation, which is what a screen reader speaks.
labels = [relation.getTarget(i).name for relation in query_box.getRelationSet()
          if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
          for i in range(relation.getNTargets())]
check("the query box is labelled by its label", labels == ["如：“中国”"], str(labels))
check("the result view is named by what it holds", results.name == "查询结果", results.name)
buttons = sorted(b.name for b in [find(frame, named(pyatspi.ROLE_PUSH_BUTTON, n))
                                  for n in ("查询", "退出", "软件更新", "更多查询")] if b)
check("the buttons are named by their captions", len(buttons) == 4, str(buttons))

# Only the control with the focus says so: not the current page tab too.
click(query_box)
tab_list = find(frame, named(pyatspi.ROLE_PAGE_TAB_LIST))
tabs = [tab_list.getChildAtIndex(i) for i in range(tab_list.childCount)]
said = [t.name for t in tabs if t.getRole() == pyatspi.ROLE_PAGE_TAB and t.getState().contains(pyatspi.STATE_FOCUSED)]
check("no page tab says it has the focus while the query box has it", said == [], str(said))
now = focused(query_box)
check("the query box says it has the focus", now is not None, "nothing in the box is focused")

# Enter in the query box before any key was typed there runs nothing.
key("Return")
check("Enter before any key runs no query", text_of(results) == "", repr(text_of(results)))

# Double-click empties the box; paste a phrase, type a key, press Enter.
click(query_box, repeat=2)
box_text = text_in(query_box) or query_box
check("double-click empties the query box", text_of(box_text) == "", repr(text_of(box_text)))
subprocess.run(["xclip", "-selection", "clipboard"], input="中a😀国".encode(), check=True)
settle()
key("ctrl+v")
key("b")
key("Return")
expected = '"中"\t4\t"zhòng,zhōng"\nA     \n😀     \n"国"\t8\t"guó"\nB     \n'
shown = wait_for("the result lines", lambda: text_of(results) if text_of(results).endswith("B     \n") else None, 10)
check("the result lines, byte for byte", shown.encode() == expected.encode(), repr(shown))

# Keypad Enter runs it too.
click(results)
key("ctrl+a", "Delete")
click(query_box)
key("KP_Enter")
check("keypad Enter runs the query", text_of(results) == expected, repr(text_of(results)))

# Tab moves on from the result view (which keeps its text editable).
click(results)
key("Tab")
now = focused(frame)
check("Tab moves from the result view to the query box",
      now is not None and (now == query_box or find(query_box, lambda n: n == now) is not None),
      now.name if now else "nothing focused")
key("shift+Tab")
now = focused(frame)
check("Shift+Tab moves back to the result view", now is not None and now.name == "查询结果",
      now.name if now else "nothing focused")
check("Tab typed nothing into the result view", text_of(results) == expected, repr(text_of(results)))

# Ctrl+B in the result view opens the 笔顺 window for the cursor's line, as
# a screen reader meets it: a window named by its character, the drawing
# named and described, the focus on the play button.
key("ctrl+Home")
key("ctrl+b")
strokes = wait_for("the 笔顺 window", lambda: find(app, lambda n: n.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME)
                                                  and n.name == "笔顺 — 中"), 10)
drawing = find(strokes, lambda n: n.name == "中的笔顺")
check("the 笔顺 window's drawing is named", drawing is not None)
check("... and described by its count", drawing is not None and drawing.description.startswith("共 4 画"),
      drawing.description if drawing else "")
now = wait_for("the focus in the 笔顺 window", lambda: focused(strokes), 5)
check("the focus starts on the play button", now.getRole() == pyatspi.ROLE_PUSH_BUTTON and now.name in ("暂停", "播放"),
      now.name)

# L turns the drawing into a practice area; 中 written with the mouse,
# stroke by stroke, one drawn backwards first, as the screen reader hears
# it. The drawing is the largest square that fits, 10 pixels in.
key("l")
x, y, w, h = drawing.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
side = min(w, h)
box = (x + (w - side) / 2 + 10, y + (h - side) / 2 + 10, side - 20)
check("practice says where the learner is", drawing.description == "练习：第 1 画，共 4 画，错 0 次", drawing.description)
draw(box, ZHONG_MEDIANS[0], backwards=True)
check("a stroke drawn backwards is a miss", drawing.description == "练习：第 1 画，共 4 画，错 1 次", drawing.description)
for median in ZHONG_MEDIANS[:2]:
    draw(box, median)
check("midway: two strokes written", drawing.description == "练习：第 3 画，共 4 画，错 1 次", drawing.description)
for median in ZHONG_MEDIANS[2:]:
    draw(box, median)
check("中 written to the end", drawing.description == "写完了：共 4 画，错 1 次", drawing.description)
key("Escape")
settle(0.6)
check("Esc leaves practice first", strokes.getState().contains(pyatspi.STATE_SHOWING)
      and drawing.description.startswith("共 4 画"), drawing.description)
key("Escape")
settle(0.6)
check("Esc closes the 笔顺 window", not strokes.getState().contains(pyatspi.STATE_SHOWING))
xdotool("search", "--sync", "--onlyvisible", "--name", "^" + TITLE + "$", "windowfocus", "--sync")
settle()

# Ctrl+Shift+D in the result view opens the 释义 window for the cursor's
# line: named by its character, its text described for a screen reader,
# following the result view's cursor as Alt+N moves it on (中, A, 😀, 国).
click(results)
key("ctrl+Home")
key("ctrl+shift+d")
meaning = wait_for("the 释义 window", lambda: find(app, lambda n: n.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME)
                                                 and n.name == "释义 — 中"), 10)
senses = find(meaning, lambda n: n.name == "释义" and n.getRole() != pyatspi.ROLE_DIALOG)
check("the 释义 window's text is named and described", senses is not None and "within; among; in" in senses.description,
      senses.description if senses else "")
now = wait_for("the focus in the 释义 window", lambda: focused(meaning), 5)
check("the focus starts on its text", now is not None and now.name == "释义", now.name if now else "")
for _ in range(3):
    key("alt+n")  # a button's key clicks it a moment later, as a click shows
    settle(0.3)
wait_for("the 释义 window following the cursor to 国", lambda: meaning.name == "释义 — 国" or None, 5)
check("... its description follows", senses is not None and "country" in senses.description,
      senses.description if senses else "")
key("Escape")
settle(0.6)
check("Esc closes the 释义 window", not meaning.getState().contains(pyatspi.STATE_SHOWING))
xdotool("search", "--sync", "--onlyvisible", "--name", "^" + TITLE + "$", "windowfocus", "--sync")
settle()

# Ctrl+Shift+H in the query box opens the 手写 pad; 中 written there with
# the mouse comes first among the candidates, and its number key puts it
# into the emptied query box.
click(query_box, repeat=2)
key("ctrl+shift+h")
pad = wait_for("the 手写 pad", lambda: find(app, lambda n: n.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME)
                                          and n.name == "手写"), 10)
writing = find(pad, lambda n: n.name == "手写板")
candidates = find(pad, lambda n: n.name == "候选字")
check("the pad's writing area and candidates are named", writing is not None and candidates is not None)
x, y, w, h = writing.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
side = min(w, h)
box = (x + (w - side) / 2 + 10, y + (h - side) / 2 + 10, side - 20)
for median in ZHONG_MEDIANS:
    draw(box, median)
first = wait_for("the candidates", lambda: candidates.getChildAtIndex(0) if candidates.childCount >= 10 else None, 10)
check("中 written with the mouse comes first", first.name.startswith("1 中"), first.name)
key("1")
settle()
box_text = text_in(query_box) or query_box
check("its number key puts it into the query box", text_of(box_text) == "中", repr(text_of(box_text)))
check("... and the pad stays open for the next", pad.getState().contains(pyatspi.STATE_SHOWING))
key("Escape")
settle(0.6)

# Ctrl+Shift+R opens 部首检字: 水 typed in the radicals' list finds 氵's
# radical, Enter lists its characters, 江 typed there finds it, and Enter
# puts it into the query box: the keyboard alone.
xdotool("search", "--sync", "--onlyvisible", "--name", "^" + TITLE + "$", "windowfocus", "--sync")
click(query_box, repeat=2)
key("ctrl+shift+r")
index = wait_for("部首检字", lambda: find(app, lambda n: n.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME)
                                       and n.name == "部首检字"), 10)
radicals = find(index, lambda n: n.name == "部首")
check("the radicals are a named list", radicals is not None)
click(radicals)
xdotool("type", "--delay", "100", "水")
key("Return")
settle()
xdotool("type", "--delay", "100", "江")
key("Return")
settle()
box_text = text_in(query_box) or query_box
check("部首 → 氵 → 江 into the query box", text_of(box_text) == "江", repr(text_of(box_text)))
key("Escape")
settle(0.6)
xdotool("search", "--sync", "--onlyvisible", "--name", "^" + TITLE + "$", "windowfocus", "--sync")
settle()

# The link buttons say where they go, to the pointer and the screen reader.
for caption, path in (("软件更新", "/?qq="), ("更多查询", "/data/?qq=")):
    button = find(frame, named(pyatspi.ROLE_PUSH_BUTTON, caption))
    description = button.description if button else ""
    check(f"{caption} describes its link", "浏览器" in description and path in description, description)

# A long text in the query box is its value, not its name.
long_text = "中国" * 50000
click(query_box, repeat=2)
subprocess.run(["xclip", "-selection", "clipboard"], input=long_text.encode(), check=True)
settle()
key("ctrl+v")
box_text = wait_for("the long text in the query box",
                    lambda: (lambda t: t if t and t.queryText().characterCount == len(long_text) else None)(
                        text_in(query_box)), 20)
check("with a long text the query box keeps its name", query_box.name == "如：“中国”", query_box.name[:40])
check("... and so does its line edit", box_text.name == "如：“中国”", box_text.name[:40])
check("... whose text is the whole text", text_of(box_text) == long_text, str(len(text_of(box_text))))

print(f"{len(failures)} failed")
sys.exit(1 if failures else 0)
