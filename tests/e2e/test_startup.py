"""Start-up and quitting: the main window's title, place and size, the first
picture of a solved cube in the default view, and Ctrl-Q ending the program
with status 0."""

import os
import sys
import time

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402


def body(t):
    program = t.start()

    title = e2e.xdotool("getwindowname", program.window).strip()
    t.check(title == "Rubik's Cube", "the main window is titled \"Rubik's Cube\"", repr(title))

    geometry = program.geometry(program.window)
    t.check(geometry == (50, 50, 700, 600), "the main window is 700x600 at (50, 50)",
            "x, y, width, height = %s" % (geometry,))

    # The canvas fills the width; the menu bar lies above it and the status
    # bar below it, both inside the 600 pixels.
    cx, cy, cw, ch = program.canvas
    t.check(cx == 50 and cw == 700, "the canvas spans the window's width", str(program.canvas))
    t.check(cy > 50 and cy + ch < 650 and 450 < ch < 600,
            "the canvas lies between the menu bar and the status bar", str(program.canvas))

    shot = program.wait_for_view()
    corners = [shot.pixel(1, 1), shot.pixel(cw - 2, 1), shot.pixel(1, ch - 2),
               shot.pixel(cw - 2, ch - 2)]
    t.check(all(e2e.close_to(c, e2e.BACKGROUND) for c in corners),
            "the background is (153, 153, 128) at the canvas corners", str(corners),
            pictures={"canvas": shot})

    white = shot.matching(e2e.is_whiteish, step=2)
    green = shot.matching(e2e.is_green, step=2)
    red = shot.matching(e2e.is_red, step=2)
    others = shot.matching(lambda r, g, b: e2e.is_yellow(r, g, b) or e2e.is_blue(r, g, b),
                           step=2)
    # At step 2 a quarter of the pixels are counted: a face of nine stickers
    # covers many thousands of pixels, a few stray edge pixels do not count.
    t.check(len(white) > 2000 and len(green) > 2000 and len(red) > 2000,
            "the solved cube shows white, green and red faces",
            "sampled pixels white %d, green %d, red %d" % (len(white), len(green), len(red)),
            pictures={"canvas": shot})
    t.check(len(others) < 20, "no yellow or blue sticker is in view on a solved cube",
            "%d sampled pixels" % len(others), pictures={"canvas": shot})

    w, g, r = e2e.centroid(white), e2e.centroid(green), e2e.centroid(red)
    if w and g and r:
        t.check(w[1] < g[1] and w[1] < r[1], "the white face is on top, above green and red",
                "centroids white %s green %s red %s" % (w, g, r), pictures={"canvas": shot})
        t.check(g[0] < r[0], "green is the left face and red the right one",
                "centroids green %s red %s" % (g, r))
        t.check(abs((g[0] + r[0]) / 2 - cw / 2) < cw * 0.1,
                "the cube is centred horizontally", "green %s red %s" % (g, r))

    t.check(program.window_titles() == ["Rubik's Cube"],
            "the main window is the only window shown", str(program.window_titles()))

    started = time.monotonic()
    status = program.quit(timeout=15)
    elapsed = time.monotonic() - started
    t.check(status == 0, "Ctrl-Q ends the program with exit status 0", "status %s" % status)
    t.check(status is not None and elapsed < 5, "the program ends promptly after Ctrl-Q",
            "%.1f s" % elapsed)


if __name__ == "__main__":
    e2e.main(body)
