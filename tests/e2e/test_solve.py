"""Ctrl-L solves the cube with real key presses: a twisted 3x3x3 turns back
into the picture of the solved cube it started as. Ctrl-Q right after
Ctrl-L, while the first search of the run is still building its tables,
ends the program at once with status 0, with no crash on the way out."""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402


def solve_plays_back_to_solved(t):
    program = t.start()
    solved = program.wait_for_view()
    # Outer layers only: the solver keeps the centres where they are, so
    # the cube ends as it started, not merely solved in another orientation.
    program.type("*****1j3k1l3i")
    twisted = program.wait_for_view("the twists to change the picture", changed_from=solved)
    program.key("ctrl+l")
    difference, last = program.wait_for_picture(solved, 0.5, "the solved cube again", timeout=60)
    t.check(difference < 0.5, "Ctrl-L plays the cube back to the solved picture",
            "smallest mean difference %.2f" % difference,
            pictures={"solved": solved, "twisted": twisted, "last": last})
    status = program.quit()
    t.check(status == 0, "Ctrl-Q after solving ends with status 0", "status %s" % status)


def quit_while_solving(t):
    program = t.start()
    solved = program.wait_for_view()
    program.type("*****1j2k")
    program.wait_for_view("the twists to change the picture", changed_from=solved)
    program.key("ctrl+l", "ctrl+q")
    status = program.wait_for_exit(timeout=20)
    t.check(status == 0, "Ctrl-Q while solving ends the program with status 0",
            "status %s; output:\n%s" % (status, program.output()))
    output = program.output()
    t.check("Sanitizer" not in output and "terminate" not in output,
            "nothing goes wrong on the way out", output)


def body(t):
    solve_plays_back_to_solved(t)
    quit_while_solving(t)


if __name__ == "__main__":
    e2e.main(body)
