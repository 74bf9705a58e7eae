"""Moves in standard notation from outside the program: "Play Moves" (Ctrl-M)
takes typed text in its real dialog, refuses it and marks the error while it
does not parse, and plays it once it does; Ctrl-C puts the history on the X
clipboard as notation and Ctrl-V plays notation that another program put
there. The commutator [R, U] six times brings the cube back to solved."""

import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

DIALOG = "Play Moves"


def is_error_mark(r, g, b):
    """The light red behind the character an error points at."""
    return r > 230 and 140 < g < 200 and 140 < b < 200


def clipboard():
    return e2e.run(["xclip", "-selection", "clipboard", "-o"], timeout=10, check=False)


def typed_into_dialog(program, dialog, keys=None, text=None):
    e2e.xdotool("windowfocus", "--sync", dialog, timeout=10, check=False)
    if keys:
        e2e.xdotool("key", "--delay", 60, *keys)
    if text:
        e2e.xdotool("type", "--delay", 40, text)
    time.sleep(0.5)  # the dialog checks the text as it changes
    return e2e.screenshot(program.geometry(dialog))


def body(t):
    if shutil.which("xclip") is None:
        raise e2e.Abort("xclip is not installed")
    program = t.start()
    solved = program.wait_for_view()
    program.type("*****")  # quick twists

    program.key("ctrl+m")
    dialog = program.wait_for_dialog(DIALOG)
    shot = typed_into_dialog(program, dialog, text="R U R' Q")
    t.check(shot.matching(is_error_mark, step=1),
            "the dialog marks the character that does not parse", pictures={"dialog": shot})
    e2e.xdotool("key", "ctrl+Return")
    time.sleep(1.0)
    t.check(program.windows("^%s$" % DIALOG) != [],
            "Ctrl+Enter is refused while the text does not parse")

    shot = typed_into_dialog(program, dialog, keys=["End", "BackSpace", "BackSpace"],
                             text=" U'")
    t.check(not shot.matching(is_error_mark, step=1),
            "once the text parses nothing is marked", pictures={"dialog": shot})
    e2e.xdotool("key", "ctrl+Return")
    program.wait_for_dialog_gone(DIALOG)
    program.wait_for_view("the moves to change the picture", changed_from=solved)

    # R is the top layer along +y turned clockwise seen from +y, U the top
    # layer along +z: the keys 3i and 3o; R' and U' are 3k and 3l.
    log = program.save_log(t.path("typed.log"))
    t.check(log == b"3N\n 3iokl\n", "the typed moves are in the log as their twists", repr(log))

    program.key("ctrl+c")
    copied = e2e.poll("the copied moves", lambda: clipboard().strip() or None, 10)
    t.check(copied == "R U R' U'", "Ctrl-C puts the history on the clipboard as notation",
            repr(copied))

    # Another program owns the clipboard now; it serves the text until it
    # is ended.
    owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-quiet"],
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    try:
        owner.stdin.write(b"[R, U] [R, U]\n[R, U] [R, U] [R, U]  // five more\n")
        owner.stdin.close()
        e2e.poll("the clipboard to hold the moves", lambda: "five more" in clipboard(), 10)
        program.key("ctrl+v")
        best, last = program.wait_for_picture(solved, 0.5, "the cube to be solved again",
                                              timeout=60)
    finally:
        owner.kill()
        owner.wait(timeout=10)
    t.check(best < 0.5, "[R, U] six times shows the solved cube again",
            "mean difference %.2f" % best, pictures={"solved": solved, "after": last})
    program.wait_for_view()
    log = program.save_log(t.path("pasted.log"))
    t.check(log == b"3N\n 3" + b"iokl" * 6 + b"\n",
            "the pasted moves follow the typed ones in the log", repr(log))

    status = program.quit()
    t.check(status == 0, "Ctrl-Q ends the program with status 0", "status %s" % status)


if __name__ == "__main__":
    e2e.main(body)
