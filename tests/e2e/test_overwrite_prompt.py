""""Save Log As" and "Save Image As" ask before they replace a file that is
there: GTK's own question comes up over the real save dialog. Cancel leaves
the file as it was and the dialog open, so that closing the dialog writes
nothing; Replace replaces the file."""

import os
import sys
import time

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

OLD_LOG = b"an old log\n"
OLD_PICTURE = b"an old picture\n"


def questions(program):
    """The program's visible windows without a title: GTK's question whether
    to replace a file is one."""
    return program.windows("^$")


def is_light(r, g, b):
    return r > 230 and g > 230 and b > 230


def drawn(program, window):
    """The window's picture once GTK has painted it: mostly its light theme
    background, not the stale pixels of what was under it."""
    def painted():
        shot = e2e.screenshot(program.geometry(window))
        light = len(shot.matching(is_light, step=4))
        return shot if light * 16 > shot.width * shot.height // 2 else None
    return e2e.poll("the question to be drawn", painted, timeout=20)


def ask_to_replace(t, program, shortcut, title, path):
    """Opens the save dialog, types the path of a file that is there and
    presses Return until the question comes up; returns the dialog and the
    question's window."""
    program.key(shortcut)
    dialog = program.wait_for_dialog(title)
    e2e.xdotool("windowfocus", "--sync", dialog, timeout=10, check=False)
    e2e.xdotool("key", "ctrl+a")
    e2e.xdotool("type", "--delay", 25, path)
    time.sleep(0.5)
    # GTK ignores a Return that comes before it has taken the typed path.
    for attempt in range(6):
        e2e.xdotool("key", "Return")
        try:
            found = e2e.poll("the question whether to replace %s" % path,
                             lambda: questions(program) or
                             not program.windows("^%s$" % title), timeout=4)
        except e2e.Abort:
            if not program.running():
                raise
            continue
        if found is True:
            time.sleep(0.5)
            t.check(False, "%s: the question whether to replace %s is shown"
                    % (title, os.path.basename(path)),
                    "the dialog took the path without asking; the file now holds %r"
                    % open(path, "rb").read()[:40])
            raise e2e.Abort("no question to answer", counted=True)
        return dialog, found[0]
    raise e2e.Abort("no question came up for %s" % path)


def answer(program, question, key):
    e2e.xdotool("windowfocus", "--sync", question, timeout=10, check=False)
    e2e.xdotool("key", key)
    e2e.poll("the question to close", lambda: not questions(program), timeout=20)


def decline(t, program, shortcut, title, path, old):
    """Asks to replace `path`, answers Cancel, then closes the dialog."""
    folder = sorted(os.listdir(os.path.dirname(path)))
    dialog, question = ask_to_replace(t, program, shortcut, title, path)
    shot = drawn(program, question)
    t.check(True, "%s: the question whether to replace %s is shown"
            % (title, os.path.basename(path)))
    t.check(open(path, "rb").read() == old, "%s: while it is asked the file is as it was"
            % title)
    answer(program, question, "Escape")
    t.check(program.windows("^%s$" % title) == [dialog],
            "%s: Cancel keeps the save dialog open" % title, str(program.window_titles()))
    e2e.xdotool("windowfocus", "--sync", dialog, timeout=10, check=False)
    e2e.xdotool("key", "Escape")
    program.wait_for_dialog_gone(title)
    time.sleep(0.5)
    t.check(open(path, "rb").read() == old and sorted(os.listdir(os.path.dirname(path))) == folder,
            "%s: after Cancel and closing the dialog nothing is written" % title,
            "%r, folder %s" % (open(path, "rb").read()[:40], os.listdir(os.path.dirname(path))),
            pictures={"question": shot})


def body(t):
    program = t.start()
    solved = program.wait_for_view()
    program.type("*****1j")
    program.wait_for_view("a typed twist to change the picture", changed_from=solved)

    folder = t.path("saved")
    os.mkdir(folder)
    log = os.path.join(folder, "old.log")
    picture = os.path.join(folder, "old.bmp")
    with open(log, "wb") as f:
        f.write(OLD_LOG)
    with open(picture, "wb") as f:
        f.write(OLD_PICTURE)

    decline(t, program, "ctrl+s", "Save log as", log, OLD_LOG)
    decline(t, program, "ctrl+w", "Save image as", picture, OLD_PICTURE)

    # Replace (the question's default answer) does replace the log.
    dialog, question = ask_to_replace(t, program, "ctrl+s", "Save log as", log)
    answer(program, question, "Return")
    program.wait_for_dialog_gone("Save log as")
    written = e2e.read_when_written(log, expected_size=len(b"3N\n 1j\n"))
    t.check(written == b"3N\n 1j\n", "Replace writes the log over the old one", repr(written))
    t.check(sorted(os.listdir(folder)) == ["old.bmp", "old.log"],
            "no other file is left in the folder", str(os.listdir(folder)))

    status = program.quit()
    t.check(status == 0, "Ctrl-Q ends the program with status 0", "status %s" % status)


if __name__ == "__main__":
    e2e.main(body)
