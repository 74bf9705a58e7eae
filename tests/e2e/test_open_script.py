""""Open File" (Ctrl-O) through the real open dialog plays a move script on
the timer: it rebuilds the same cube as the same twists typed by hand, and
its moves are in the saved log. A file that cannot be opened brings up the
"Cannot Open" box and nothing plays. A byte 17 in a script ends the program."""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

DEMO = b"# demo\n*****\n3N\n 1j 2k 3l\n"


def body(t):
    program = t.start()
    solved = program.wait_for_view()

    # The picture that the demo's twists make, typed by hand first.
    program.type("*****1j2k3l")
    by_hand = program.wait_for_view("typed twists to change the picture", changed_from=solved)
    # One more twist, so that the script has to replace this cube to show
    # the typed picture again.
    program.type("2u")
    program.wait_for_view("one more twist to change the picture", changed_from=by_hand)

    demo = t.path("demo.dem")
    with open(demo, "wb") as f:
        f.write(DEMO)
    program.choose_path("ctrl+o", "Open file..", demo, replace_name=False)
    # The script begins with a new cube: only if its twists start from a
    # solved cube does the view end up as the typed one.
    best, last = program.wait_for_picture(by_hand, 0.5, "the script to rebuild the typed cube",
                                          timeout=30)
    t.check(best < 0.5, "the played script shows the same cube as the typed twists",
            "mean difference %.2f" % best,
            pictures={"typed": by_hand, "played": last})

    log = program.save_log(t.path("played.log"))
    t.check(log == b"3N\n 1j 2k 3l\n", "the log after playback holds the script's moves",
            repr(log))

    # GTK's open dialog accepts only paths that exist; a link to itself
    # exists but cannot be opened.
    loop = t.path("loop.dem")
    os.symlink(loop, loop)
    program.choose_path("ctrl+o", "Open file..", loop, replace_name=False)
    box = program.wait_for_dialog("Cannot Open")
    t.check(True, "opening a file that cannot be read shows the \"Cannot Open\" box")
    e2e.xdotool("windowfocus", "--sync", box, timeout=10, check=False)
    e2e.xdotool("key", "Return")
    program.wait_for_dialog_gone("Cannot Open")
    t.check(program.running() and program.window_titles() == ["Rubik's Cube"],
            "Return closes the box and the program goes on", str(program.window_titles()))
    program.type("2k")
    log = program.save_log(t.path("after-error.log"))
    t.check(log == b"3N\n 1j 2k 3l 2k\n",
            "after the failed open nothing played and keys still twist", repr(log))

    quitting = t.path("quit.dem")
    with open(quitting, "wb") as f:
        f.write(b"*****\n 1j\x11 2k\n")
    program.choose_path("ctrl+o", "Open file..", quitting, replace_name=False)
    status = program.wait_for_exit(timeout=30)
    t.check(status == 0, "a byte 17 in a playing script ends the program with status 0",
            "status %s" % status)


if __name__ == "__main__":
    e2e.main(body)
