#!/usr/bin/python3
"""Walks every page of the program by accessible actions alone, as a screen reader's user would.

Starts the program given as the first argument (a copy in a throwaway folder, so that its
profile and its embedded machine are made there) on the accessibility bus, presses its page
buttons, links, tree nodes and Back buttons through AT-SPI, and after each step reads through
AT-SPI which pages show. Run under a virtual display and a session bus of its own
(accessible_walk.sh).
"""

import os
import subprocess
import sys
import time

import pyatspi

TIMEOUT = 15.0


class WalkError(Exception):
    pass


def wait_for(what, condition, timeout=TIMEOUT):
    """Polls `condition` until it gives something true, which it returns."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        try:
            last = condition()
        except Exception as error:  # the application may still be building its tree
            last = error
        if last and not isinstance(last, Exception):
            return last
        time.sleep(0.05)
    raise WalkError(f"timed out waiting for {what} (last seen: {last!r})")


def states(accessible):
    accessible.clearCache()
    return accessible.getState()


def showing(accessible):
    return states(accessible).contains(pyatspi.STATE_SHOWING)


def children(accessible):
    accessible.clearCache()
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def walk(accessible, only_showing):
    """The accessible and its descendants, depth first; only those that show, if asked."""
    pending = [accessible]
    while pending:
        current = pending.pop()
        if only_showing and not showing(current):
            continue
        yield current
        pending.extend(reversed(children(current)))


def find(root, name, roles=None, only_showing=True):
    """The one accessible under `root` of that name (and one of those roles)."""
    found = [a for a in walk(root, only_showing)
             if a.name == name and (roles is None or a.getRole() in roles)]
    if len(found) != 1:
        raise WalkError(f"{len(found)} accessibles named {name!r} (roles {roles}) are showing")
    return found[0]


def do(accessible, action):
    """Runs an accessible action by its name, as an assistive tool does."""
    actions = accessible.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        raise WalkError(f"{accessible.name!r} offers {names}, not {action!r}")
    actions.doAction(names.index(action))


class Program:
    BUTTON = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
              pyatspi.ROLE_RADIO_BUTTON)
    LINK = (pyatspi.ROLE_LINK,)
    NODE = (pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_TABLE_CELL)

    def __init__(self, application):
        self.application = application

    def window(self, title):
        def shown():
            for window in children(self.application):
                if window.name == title and showing(window):
                    return window
            return None
        return wait_for(f"the window {title!r}", shown)

    def window_hidden(self, title):
        def hidden():
            return all(w.name != title or not showing(w) for w in children(self.application))
        wait_for(f"the window {title!r} to hide", hidden)

    @property
    def main(self):
        return self.window(MAIN_TITLE)

    @property
    def one_click(self):
        return self.window(ONE_CLICK_TITLE)

    def pages(self, window):
        """The names of the pages that show, in the order of the window's tree: the left
        notebook's first, then any page of a notebook inside it, the right notebook's last."""
        return [a.name for a in walk(window, True)
                if a.name in PAGE_NAMES and a.getRole() == pyatspi.ROLE_FILLER]

    def expect(self, step, left, right, inner=None):
        wanted = [left] + ([inner] if inner else []) + [right]
        seen = []

        def shown():
            seen[:] = self.pages(self.main)
            return seen == wanted
        try:
            wait_for(f"{step}: pages {wanted}", shown)
        except WalkError as error:
            windows = [w.name for w in children(self.application) if showing(w)]
            raise WalkError(f"{error}; pages {seen} show, in windows {windows}") from None

    def press(self, name, roles=BUTTON, window=None):
        target = find(window or self.main, name, roles)
        do(target, "Toggle" if target.getRole() == pyatspi.ROLE_CHECK_BOX else "Press")
        # A button shows pressed until its click comes, a moment later; the next step waits
        # for it, or a click still to come would land in the middle of that step.
        wait_for(f"the click of {name!r}",
                 lambda: not states(target).contains(pyatspi.STATE_PRESSED))

    def link(self, name, window=None):
        do(find(window or self.main, name, self.LINK), "Press")

    def node(self, name):
        do(find(self.main, name, self.NODE), "Press")

    def pressed(self, name):
        return states(find(self.main, name, self.BUTTON)).contains(pyatspi.STATE_CHECKED)

    def expect_pressed(self, step, name, group):
        def only_that():
            return all(self.pressed(other) == (other == name) for other in group)
        wait_for(f"{step}: {name!r} alone shows pressed among {group}", only_that)

    def expect_selected_node(self, step, name):
        wait_for(f"{step}: node {name!r} selected",
                 lambda: states(find(self.main, name, self.NODE)).contains(
                     pyatspi.STATE_SELECTED))


MAIN_TITLE = "Sparvane Utilities 2006"
ONE_CLICK_TITLE = "1-Click Maintenace"
PAGE_NAMES = {
    "snbDefault", "snbWelcome", "snbClean", "snbSettings", "snbIERepair", "snbSysRepair",
    "snbCleanQuickStart", "snbIEView", "snbInternetOptions", "snbContextMenu", "snbToolbar",
    "snbGeneral", "snbOEM", "snbCookies", "snbTypedUrls", "snbOneClick", "snbDiskCleaner",
    "snbSelectDisk", "snbTypeOfFiles", "snbEmptyFolder", "snbEmptyFolderSettings",
    "snbQuickStart", "Default", "snbExecute", "snbReport", "snbMachine",
}
START_PAGES = ["Welcome", "Repairing Tools", "Cleaning Tools", "Settings"]


def press_each(p, tool, left, group, buttons):
    """Presses each button of a radio group in turn: the right page changes, the left stays,
    and the pressed button alone of its group shows pressed."""
    for button, right in buttons:
        p.press(button)
        p.expect(f"{tool} {button}", left, right)
        p.expect_pressed(f"{tool} {button}", button, group)


def walk_main_window(p):
    p.expect("at start", "snbDefault", "snbWelcome")
    p.expect_pressed("at start", "Welcome", START_PAGES)

    # The start pages' radio group: the page changes and only the pressed button shows so.
    press_each(p, "start page", "snbDefault", START_PAGES,
               [("Repairing Tools", "snbDefault"), ("Cleaning Tools", "snbClean"),
                ("Welcome", "snbWelcome")])

    # The settings tree.
    p.press("Settings")
    p.expect("Settings", "snbSettings", "snbSettings")
    for node, right in [("1-Click", "snbOneClick"), ("Junk Files", "snbSelectDisk"),
                        ("Type of Files", "snbTypeOfFiles"), ("Drives", "snbSelectDisk"),
                        ("Machine", "snbMachine"), ("General", "snbSettings")]:
        p.node(node)
        p.expect(f"node {node}", "snbSettings", right)
        p.expect_selected_node(f"node {node}", node)
    p.press("Back")
    p.expect("settings Back", "snbDefault", "snbWelcome")
    p.expect_pressed("settings Back", "Welcome", START_PAGES)

    # The IE Repairer.
    p.press("Repairing Tools")
    p.expect("Repairing Tools", "snbDefault", "snbDefault")
    p.link("Internet Explorer Repairer")
    p.expect("IE Repairer", "snbIERepair", "snbIERepair")
    press_each(p, "IE", "snbIERepair",
               ["Quick Start", "View", "Internet Options", "Context Menu", "Toolbar"],
               [("View", "snbIEView"), ("Internet Options", "snbInternetOptions"),
                ("Context Menu", "snbContextMenu"), ("Toolbar", "snbToolbar"),
                ("Quick Start", "snbIERepair")])
    p.press("Back")
    p.expect("IE Back", "snbDefault", "snbDefault")

    # The System Repairer, whose inner notebook follows the right page; each inner page has a
    # Back of its own.
    sys_group = ["Quick Start", "General", "OEM Info"]
    for button, right, inner in [("General", "snbGeneral", "snbGeneral"),
                                 ("OEM Info", "snbOEM", "snbOEM"),
                                 ("Quick Start", "snbSysRepair", "snbQuickStart")]:
        p.link("System Repairer")
        p.expect("System Repairer", "snbSysRepair", "snbSysRepair", "snbQuickStart")
        p.press(button)
        p.expect(f"System {button}", "snbSysRepair", right, inner)
        p.expect_pressed(f"System {button}", button, sys_group)
        p.press("Back")
        p.expect(f"System Back from {inner}", "snbDefault", "snbDefault")

    # The History Cleaner.
    p.press("Cleaning Tools")
    p.expect("Cleaning Tools", "snbDefault", "snbClean")
    p.link("History Eraser")
    p.expect("History Eraser", "snbClean", "snbCleanQuickStart")
    press_each(p, "History", "snbClean", ["Quick Start", "Typed URLs", "Cookies"],
               [("Typed URLs", "snbTypedUrls"), ("Cookies", "snbCookies"),
                ("Quick Start", "snbCleanQuickStart")])
    p.press("Back")
    p.expect("History Back", "snbDefault", "snbClean")
    p.expect_pressed("History Back", "Cleaning Tools", START_PAGES)

    # The Disk Cleaner, its settings and back.
    p.link("Disk Cleaner")
    p.expect("Disk Cleaner", "snbDiskCleaner", "snbDiskCleaner")
    p.press("Settings")
    p.expect("Disk Cleaner Settings", "snbSettings", "snbSettings")
    p.expect_selected_node("Disk Cleaner Settings", "Drives")
    p.press("Back")
    p.expect("settings Back to the Disk Cleaner", "snbDiskCleaner", "snbDiskCleaner")
    p.press("Back")
    p.expect("Disk Cleaner Back", "snbDefault", "snbClean")
    p.expect_pressed("Disk Cleaner Back", "Cleaning Tools", START_PAGES)

    # The Empty Folder Finder, its settings and back.
    p.link("Empty Folder Finder")
    p.expect("Empty Folder Finder", "snbEmptyFolder", "snbEmptyFolder")
    p.press("Settings")
    p.expect("Empty Folder Settings", "snbEmptyFolderSettings", "snbEmptyFolderSettings")
    p.press("OK")
    p.expect("Empty Folder Settings OK", "snbEmptyFolder", "snbEmptyFolder")
    p.press("Back")
    p.expect("Empty Folder Finder Back", "snbDefault", "snbClean")


def expect_one_click_page(p, step, page):
    wait_for(f"{step}: 1-Click page {page!r}", lambda: p.pages(p.one_click) == [page])


def open_one_click(p, step):
    p.press("Welcome")
    p.expect(step, "snbDefault", "snbWelcome")
    p.press("1-Click Maintenance")
    expect_one_click_page(p, step, "Default")


def walk_one_click_window(p):
    # The three quick-start links: the main window shows the tool's page, this window closes,
    # and the tool's Save comes back to it.
    for link, left, right, save in [
            ("IE Repairer settings", "snbIERepair", "snbIERepair", "Save"),
            ("System Repairer settings", "snbSysRepair", "snbSysRepair", "Save"),
            ("History Eraser settings", "snbClean", "snbCleanQuickStart", "Save")]:
        open_one_click(p, f"before {link}")
        p.link(link, p.one_click)
        p.window_hidden(ONE_CLICK_TITLE)
        inner = "snbQuickStart" if left == "snbSysRepair" else None
        p.expect(link, left, right, inner)
        p.press(save)
        expect_one_click_page(p, f"{save} after {link}", "Default")
        p.expect(f"{save} after {link}", "snbDefault", "snbWelcome")
        p.expect_pressed(f"{save} after {link}", "Welcome", START_PAGES)

    # The settings links: the settings' Back comes back to this window.
    p.link("Disk Cleaner settings", p.one_click)
    p.expect("Disk Cleaner settings", "snbSettings", "snbSettings")
    p.one_click  # stays open
    p.press("Back")
    p.expect("Back after Disk Cleaner settings", "snbDefault", "snbWelcome")
    expect_one_click_page(p, "Back after Disk Cleaner settings", "Default")

    p.link("1-Click settings", p.one_click)
    p.window_hidden(ONE_CLICK_TITLE)
    p.expect("1-Click settings", "snbSettings", "snbSettings")
    p.press("Back")
    p.expect("Back after 1-Click settings", "snbDefault", "snbWelcome")
    expect_one_click_page(p, "Back after 1-Click settings", "Default")

    # A run on the throwaway machine, its report, and Back to the first page.
    p.press("Execute", window=p.one_click)
    wait_for("the 1-Click report", lambda: p.pages(p.one_click) == ["snbReport"], timeout=60)
    p.press("Back", window=p.one_click)
    expect_one_click_page(p, "1-Click Back", "Default")
    p.press("Close", window=p.one_click)
    p.window_hidden(ONE_CLICK_TITLE)


def main():
    executable = sys.argv[1]
    # The virtual display may still be starting on a busy machine.
    wait_for("the display", lambda: subprocess.run(
        ["xdpyinfo"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0, 60)
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([executable], env=environment)
    try:
        def application():
            if program.poll() is not None:
                raise SystemExit(f"the program ended early with {program.returncode}")
            desktop = pyatspi.Registry.getDesktop(0)
            for app in children(desktop):
                if app is not None and app.name == MAIN_TITLE:
                    return app
            return None
        p = Program(wait_for("the program on the accessibility bus", application, 60))
        p.main
        walk_main_window(p)
        walk_one_click_window(p)
        print("walked every page by accessible actions")
        return 0
    except WalkError as error:
        print(f"FAILED: {error}", file=sys.stderr)
        return 1
    finally:
        program.terminate()
        try:
            program.wait(timeout=20)
        except subprocess.TimeoutExpired:
            program.kill()


if __name__ == "__main__":
    sys.exit(main())
