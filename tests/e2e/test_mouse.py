"""Real mouse drags on the cube twist it: a drag on the top face turns the
layer under the pointer one way, the opposite drag turns it back, Shift
turns the whole cube, Control makes a half turn, and a click beside the cube
turns the whole cube. The saved log holds exactly the twists made."""

import os
import sys
import time

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

INVERSE = {"j": "u", "u": "j", "k": "i", "i": "k", "l": "o", "o": "l"}


def drag(start, offset, modifier=None, steps=8):
    """Presses the left button at `start`, moves by `offset` in steps and
    releases, with a modifier key held throughout if one is given."""
    x, y = start
    if modifier:
        e2e.xdotool("keydown", modifier)
    try:
        e2e.move_pointer(x, y)
        e2e.xdotool("mousedown", 1)
        for k in range(1, steps + 1):
            e2e.move_pointer(x + offset[0] * k // steps, y + offset[1] * k // steps)
            time.sleep(0.02)
        e2e.xdotool("mouseup", 1)
    finally:
        if modifier:
            e2e.xdotool("keyup", modifier)


def click(point):
    e2e.move_pointer(*point)
    e2e.xdotool("click", 1)


def body(t):
    program = t.start()
    solved = program.wait_for_view()
    program.type("*****")  # quicker twists

    white = e2e.centroid(solved.matching(e2e.is_whiteish))
    t.require(white is not None, "the top face is in view")
    top = (program.canvas[0] + int(white[0]), program.canvas[1] + int(white[1]))
    right = (70, 0)

    # The centre sticker of the top face lies in the middle layer along
    # both horizontal axes; a drag on the z face turns about x or y.
    drag(top, right)
    once = program.wait_for_view("a drag to twist the cube", changed_from=solved)
    log = program.save_log(t.path("drag.log"))
    t.require(len(log) == 7 and log[:5] == b"3N\n 2" and chr(log[5]) in "jkui"
              and log[6:] == b"\n",
              "a drag on the top face's centre records one twist of the middle layer "
              "about x or y", repr(log))
    letter = chr(log[5])

    drag(top, (-right[0], -right[1]))
    back = program.wait_for_view("the opposite drag to twist back", changed_from=once)
    t.check(e2e.mean_difference(back, solved) < 0.5,
            "the opposite drag turns the layer back: the cube is solved again",
            pictures={"solved": solved, "after-opposite-drag": back})

    drag(top, right, modifier="shift")
    whole = program.wait_for_view("a Shift drag to turn the cube", changed_from=back)
    drag(top, right, modifier="ctrl")
    half = program.wait_for_view("a Control drag to twist", changed_from=whole)
    # A press and release on the cube without moving twists nothing.
    click(top)
    # A click right of the cube turns the whole cube about z.
    click(program.canvas_point(0.93, 0.5))
    program.wait_for_view("a click beside the cube to turn it", changed_from=half)

    log = program.save_log(t.path("gestures.log"))
    expected = ("3N\n 2%s%s 123%s 2%s%s 123l\n"
                % (letter, INVERSE[letter], letter, letter, letter)).encode()
    t.check(log == expected,
            "the log holds the drag, the opposite drag, a whole-cube Shift drag, a Control "
            "half turn and a whole-cube click about z, and nothing for the still click",
            "expected %r, got %r" % (expected, log))

    status = program.quit()
    t.check(status == 0, "Ctrl-Q ends the program with status 0", "status %s" % status)


if __name__ == "__main__":
    e2e.main(body)
