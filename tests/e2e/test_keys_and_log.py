"""Real key presses drive the cube, and "Save Log As" (Ctrl-S) writes, through
the real save dialog, exactly the twists in effect: long forms when the
layers change, bare letters when they repeat, nothing for undone twists."""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

# Each step: the keys typed, then the whole log saved right after them.
STEPS = [
    # Speed up the animation, then three twists, an undo and a redo, and a
    # fourth twist. ' ' selects all three layers.
    ("*****1j23k lbf2u", b"3N\n 1j 23k 123l 2u\n"),
    # Undone twists beyond the history position are not written.
    ("bb", b"3N\n 1j 23k\n"),
    # A twist after an undo overwrites the item at the position and keeps
    # the one after it, which redo then performs again.
    ("1of", b"3N\n 1j 23k 1o 2u\n"),
    # The same layers twice: one long form, then a bare letter. Keys that
    # are no command (q, z, 9, Return) change nothing.
    ("uqz9\ro", b"3N\n 1j 23k 1o 2u 1uo\n"),
    # Undoing every twist gives the log of an empty history.
    ("bbbbbb", b"3N\n\n"),
]


def body(t):
    program = t.start()
    solved = program.wait_for_view()

    for index, (keys, expected) in enumerate(STEPS, 1):
        before = program.wait_for_view()
        program.type(keys)
        # The last save takes the dialog's proposal: vantor.log in the
        # working folder.
        last = index == len(STEPS)
        written = program.save_log(None if last else t.path("keys-%d.log" % index))
        t.check(written == expected, "after typing %r the saved log%s is %r"
                % (keys, " (vantor.log, the proposed name)" if last else "", expected),
                "got %r" % written)
        if index == 1:
            t.check(e2e.mean_difference(program.wait_for_view(), before) > 1.0,
                    "the typed twists changed the picture")

    final = program.wait_for_view()
    t.check(e2e.mean_difference(final, solved) < 0.5,
            "after every twist is undone the view shows the solved cube again",
            pictures={"solved": solved, "after-undo": final})

    status = program.quit()
    t.check(status == 0, "Ctrl-Q ends the program with status 0", "status %s" % status)


if __name__ == "__main__":
    e2e.main(body)
