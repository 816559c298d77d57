"""What the end-to-end tests on Linux share for reading the program through
the accessibility bus (AT-SPI): finding the program, and an accessible by
its role and name."""

import pyatspi


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "travennic":
            return app
    return None


def find(root, predicate):
    """The first accessible below root (depth first) for which predicate holds."""
    stack = [root]
    while stack:
        node = stack.pop()
        try:
            if predicate(node):
                return node
            stack.extend(reversed([node.getChildAtIndex(i) for i in range(node.childCount)]))
        except Exception:  # an object that went away while we looked
            continue
    return None


def text_in(query_box):
    """The query box's text. The program gives the box a new one each time
    it is emptied: look for it again after a double-click."""
    return find(query_box, lambda node: node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY))


def named(role, name=None):
    return lambda node: node.getRole() == role and (name is None or node.name == name)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)
