"""While the cube twists without a pause (an endless scramble, a macro at a
slow speed), the window still answers at once: a file dialog and the popup
menu open and are drawn, and Ctrl-Q ends the program, within moments."""

import os
import sys
import time

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

# A painted GTK dialog or menu is mostly its light theme background; an
# unpainted one keeps the stale pixels under it.
def is_light(r, g, b):
    return r > 230 and g > 230 and b > 225


def light_share(image):
    points = image.matching(is_light, step=4)
    cells = ((image.width + 3) // 4) * ((image.height + 3) // 4)
    return len(points) / max(1, cells)


def visible_part(area):
    x, y, w, h = area
    x0, y0 = max(x, 0), max(y, 0)
    return (x0, y0, max(1, min(x + w, 1024) - x0), max(1, min(y + h, 768) - y0))


def seconds_until(condition, timeout):
    start = time.monotonic()
    e2e.poll("a drawn window", condition, timeout, interval=0.05)
    return time.monotonic() - start


def body(t):
    program = t.start()
    program.wait_for_view()

    # GTK builds its first file dialog slowly whatever the program does;
    # open and close it once so the timing below is the program's.
    program.key("ctrl+s")
    warm = program.wait_for_dialog("Save log as", timeout=30)
    e2e.xdotool("windowfocus", "--sync", warm, timeout=10, check=False)
    e2e.xdotool("key", "Escape")
    program.wait_for_dialog_gone("Save log as")

    # An endless scramble at the start-up speed: a twist every 0.6 s, one
    # after the other.
    program.type("S")
    time.sleep(1.5)

    # Ctrl-S: the save dialog is drawn while the cube goes on turning.
    program.key("ctrl+s")
    start = time.monotonic()
    dialog = program.wait_for_dialog("Save log as", timeout=10)
    shot = {}

    def dialog_drawn():
        shot["dialog"] = e2e.screenshot(visible_part(program.geometry(dialog)))
        return light_share(shot["dialog"]) > 0.5
    e2e.poll("the save dialog drawn", dialog_drawn, 10, interval=0.05)
    took = time.monotonic() - start
    print("note: Ctrl-S to a drawn dialog during an endless scramble: %.2f s" % took)
    # Before, the dialog was not drawn at all while the scramble ran; the
    # bound leaves room for a machine busy with other work.
    t.check(took < 5.0, "the save dialog is drawn at once during an endless scramble",
            "%.2f s" % took, pictures={"dialog": shot.get("dialog")})
    e2e.xdotool("windowfocus", "--sync", dialog, timeout=10, check=False)
    e2e.xdotool("key", "Escape")
    program.wait_for_dialog_gone("Save log as")

    # The right button's menu, drawn where the pointer is.
    x, y = program.canvas_point(0.15, 0.2)
    e2e.move_pointer(x, y)
    area = (x, y, 60, 80)
    before = e2e.screenshot(area)
    e2e.xdotool("click", "3")
    start = time.monotonic()

    def menu_drawn():
        shot["menu"] = e2e.screenshot(area)
        return light_share(shot["menu"]) > 0.5
    e2e.poll("the popup menu drawn", menu_drawn, 10, interval=0.05)
    took = time.monotonic() - start
    t.check(took < 5.0, "the popup menu is drawn at once during an endless scramble",
            "%.2f s" % took, pictures={"before": before, "menu": shot.get("menu")})
    e2e.xdotool("key", "Escape")
    time.sleep(0.3)

    # Stop the scramble, slow the twists down to about 10 s each, and start
    # a macro: Ctrl-Q still ends the program at once.
    program.type("S")
    program.type("////////")
    program.key("F1")
    time.sleep(1.0)
    program.key("ctrl+q")
    start = time.monotonic()
    status = program.wait_for_exit(timeout=30)
    took = time.monotonic() - start
    print("note: Ctrl-Q to exit during a slow macro: %.2f s" % took)
    t.check(status == 0, "Ctrl-Q during a slow macro ends the program with status 0",
            "status %s" % status)
    t.check(took < 5.0, "and it does so at once", "%.2f s" % took)


if __name__ == "__main__":
    e2e.main(body)
