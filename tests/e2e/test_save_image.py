""""Save Image As" (Ctrl-W) through the real save dialog writes a 24-bit BMP
that an independent reader (ImageMagick) decodes to the picture on the
screen, upright, also for a canvas width that needs row padding."""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402


def save_image(t, program, name):
    """Saves the view through the dialog; returns (path, raw bytes, decoded
    image). With no name, the dialog's proposal is taken as it stands."""
    path = t.path(name) if name else os.path.join(program.cwd, "vantor.bmp")
    width, height = program.canvas[2], program.canvas[3]
    stride = (3 * width + 3) // 4 * 4
    program.choose_path("ctrl+w", "Save image as", path if name else None)
    raw = e2e.read_when_written(path, expected_size=54 + stride * height)
    return path, raw, e2e.read_image_file(path)


def check_file(t, path, raw, width, height):
    """The headers, read here field by field, and ImageMagick's opinion."""
    header = e2e.bmp_header(raw)
    stride = (3 * width + 3) // 4 * 4
    expected = dict(signature=b"BM", file_size=len(raw), reserved=(0, 0), offset=54,
                    info_size=40, width=width, height=height, planes=1, bits=24, compression=0)
    t.check(header == expected and len(raw) == 54 + stride * height,
            "%dx%d: BMP headers of a bottom-up 24-bit picture, rows padded to %d bytes"
            % (width, height, stride), "%s, %d bytes" % (header, len(raw)))
    if stride != 3 * width:
        pads = [raw[54 + row * stride + 3 * width:54 + (row + 1) * stride] for row in range(height)]
        t.check(all(p == b"\0" * (stride - 3 * width) for p in pads),
                "%d wide: every row ends in %d zero bytes" % (width, stride - 3 * width))
    described = e2e.run(["identify", "-format", "%m %w %h", path]).split()
    t.check(described[0].startswith("BMP") and described[1:] == [str(width), str(height)],
            "identify reads a %dx%d BMP" % (width, height), " ".join(described))


def check_same_as_screen(t, program, image, what):
    """The saved picture equals the canvas on the screen. Right after the
    dialog closes, the screen can still show parts of it until the canvas is
    repainted, so the screen is read until it agrees."""
    best, screen = program.wait_for_picture(image, 1.0, "the screen to match the saved picture",
                                            timeout=20)
    t.check(best < 1.0, "%s: the saved picture is the one on the screen" % what,
            "mean difference per channel %.2f" % best,
            pictures={"saved": image, "screen": screen})


def body(t):
    program = t.start()
    view = program.wait_for_view()
    width, height = program.canvas[2], program.canvas[3]

    # The proposed name: vantor.bmp in the working folder.
    path, raw, image = save_image(t, program, None)
    check_file(t, path, raw, width, height)
    t.check((image.width, image.height) == (width, height),
            "the picture is as large as the canvas", "%dx%d" % (image.width, image.height))

    corner = image.pixel(0, 0)
    t.check(e2e.close_to(corner, e2e.BACKGROUND),
            "the top-left corner of the picture is background", str(corner))
    white = e2e.centroid(image.matching(e2e.is_whiteish, step=2))
    green = e2e.centroid(image.matching(e2e.is_green, step=2))
    red = e2e.centroid(image.matching(e2e.is_red, step=2))
    t.require(white and green and red, "the picture shows the white, green and red faces")
    t.check(white[1] < green[1] and white[1] < red[1] and green[0] < red[0],
            "the picture is upright: white on top, green left, red right",
            "centroids white %s green %s red %s" % (white, green, red), pictures={"saved": image})
    t.check(e2e.mean_difference(view, image) < 1.0,
            "the saved picture equals the screen before the dialog opened",
            "mean difference %.2f" % e2e.mean_difference(view, image),
            pictures={"saved": image, "screen": view})
    check_same_as_screen(t, program, image, "solved cube")

    # A width that is not a multiple of 4 needs padding in every row; a
    # twisted cube makes the picture lopsided, so a skew or mirror shows.
    e2e.xdotool("windowsize", program.window, 703, 600)
    e2e.poll("the canvas to become 703 wide",
             lambda: program.find_canvas()[2] == 703, timeout=20)
    program.canvas = program.find_canvas()
    wide = program.wait_for_view()
    program.type("*****1j2k")
    twisted = program.wait_for_view("typed twists to change the picture", changed_from=wide)
    width, height = program.canvas[2], program.canvas[3]

    path, raw, image = save_image(t, program, "twisted.bmp")
    check_file(t, path, raw, width, height)
    t.check(e2e.mean_difference(twisted, image) < 1.0,
            "703 wide, twisted: the saved picture equals the screen before the dialog opened",
            "mean difference %.2f" % e2e.mean_difference(twisted, image),
            pictures={"saved-wide": image, "screen-wide": twisted})
    check_same_as_screen(t, program, image, "703 wide, twisted")

    status = program.quit()
    t.check(status == 0, "Ctrl-Q ends the program with status 0", "status %s" % status)


if __name__ == "__main__":
    e2e.main(body)
