"""Shared helpers for the end-to-end scripts.

The program under test runs as a separate process on the X display named by
DISPLAY (Xvfb, no window manager) and is driven only from outside: xdotool
for keys, mouse and file dialogs, ImageMagick's `import` for screenshots and
`convert`/`identify` as an independent image reader. Standard library only.

A script builds on `main(body)`: it parses the common arguments, makes a
temporary folder, runs `body(t)` with a `Test` object and, whatever happens,
ends every program it started, removes the folder and prints the summary
line. The exit status is 0 only when every check passed. Pictures that show
a failure are kept in <build>/e2e-failures.
"""

import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import traceback

# Colours of the view as the program draws them.
BACKGROUND = (153, 153, 128)


class Abort(Exception):
    """A step failed that later checks depend on."""

    def __init__(self, message, counted=False):
        super().__init__(message)
        self.counted = counted  # already reported as a failed check


# --------------------------------------------------------------------------
# Running commands


def run(args, timeout=30, check=True, binary=False):
    """Runs a helper tool and returns its standard output."""
    try:
        done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              timeout=timeout)
    except subprocess.TimeoutExpired:
        raise Abort("%s did not finish within %d s" % (" ".join(args), timeout))
    if check and done.returncode != 0:
        raise Abort("%s exited with %d: %s" % (" ".join(args), done.returncode,
                                              done.stderr.decode(errors="replace").strip()))
    return done.stdout if binary else done.stdout.decode(errors="replace")


def xdotool(*args, timeout=30, check=True):
    return run(["xdotool"] + [str(a) for a in args], timeout=timeout, check=check)


def pointer():
    """Where the pointer is on the screen."""
    out = xdotool("getmouselocation", "--shell")
    values = dict(line.split("=", 1) for line in out.split())
    return int(values["X"]), int(values["Y"])


def move_pointer(x, y):
    """Moves the pointer and waits until the server has it there. (xdotool's
    own --sync waits for a motion, so it hangs when the pointer is there
    already.)"""
    if pointer() != (x, y):
        xdotool("mousemove", "--sync", x, y, timeout=20)


def poll(what, condition, timeout, interval=0.1):
    """Calls `condition` until it returns something true; returns that value.
    Raises Abort naming `what` when `timeout` seconds pass first."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Abort("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(interval)


# --------------------------------------------------------------------------
# Screenshots


class Image:
    """An RGB picture: width, height and the rows top-down, 3 bytes a pixel."""

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def matching(self, predicate, step=1):
        """The (x, y) of every `step`-th pixel in both directions whose
        colour satisfies `predicate`."""
        points = []
        for y in range(0, self.height, step):
            base = y * self.width * 3
            for x in range(0, self.width, step):
                i = base + x * 3
                if predicate(self.data[i], self.data[i + 1], self.data[i + 2]):
                    points.append((x, y))
        return points

    def save_ppm(self, path):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height))
            f.write(self.data)


def parse_ppm(raw):
    """Decodes a binary PPM (P6, maxval 255) as ImageMagick writes it."""
    tokens = []
    pos = 0
    while len(tokens) < 4:
        while raw[pos:pos + 1].isspace():
            pos += 1
        if raw[pos:pos + 1] == b"#":
            pos = raw.index(b"\n", pos) + 1
            continue
        end = pos
        while not raw[end:end + 1].isspace():
            end += 1
        tokens.append(raw[pos:end])
        pos = end
    pos += 1  # the single whitespace byte after maxval
    if tokens[0] != b"P6" or tokens[3] != b"255":
        raise Abort("unexpected PPM header %r" % tokens)
    width, height = int(tokens[1]), int(tokens[2])
    data = raw[pos:pos + width * height * 3]
    if len(data) != width * height * 3:
        raise Abort("PPM data too short")
    return Image(width, height, data)


def screenshot(area=None):
    """The whole screen, or the area (x, y, width, height) of it, as `import`
    sees it."""
    crop = ["-crop", "%dx%d+%d+%d" % (area[2], area[3], area[0], area[1]), "+repage"] \
        if area else []
    return parse_ppm(run(["import", "-silent", "-window", "root"] + crop +
                         ["-depth", "8", "ppm:-"], binary=True))


def read_image_file(path):
    """Decodes any image file with ImageMagick (an independent reader)."""
    return parse_ppm(run(["convert", path, "-depth", "8", "ppm:-"], binary=True))


def mean_difference(a, b):
    """Mean absolute difference per channel of two pictures of one size."""
    if (a.width, a.height) != (b.width, b.height):
        return float("inf")
    if a.data == b.data:
        return 0.0
    total = sum(abs(p - q) for p, q in zip(a.data, b.data))
    return total / max(1, len(a.data))


def close_to(colour, expected, tolerance=3):
    return all(abs(c - e) <= tolerance for c, e in zip(colour, expected))


# Broad classes of the sticker colours as the lit faces show them.
def is_whiteish(r, g, b):
    return r > 140 and g > 140 and b > 150 and b >= r and abs(r - g) < 12


def is_green(r, g, b):
    return g > 70 and r < 50 and b < 60 and g > b + 40


def is_red(r, g, b):
    return r > 100 and g < 40 and b < 40


def is_yellow(r, g, b):
    return r > 120 and g > 120 and b < 50


def is_blue(r, g, b):
    return b > 90 and r < 40 and g < 40


def centroid(points):
    if not points:
        return None
    return (sum(p[0] for p in points) / len(points), sum(p[1] for p in points) / len(points))


# --------------------------------------------------------------------------
# BMP files, read independently of the program's own encoder


def bmp_header(raw):
    """The fields of the file header and info header of a BMP file."""
    if len(raw) < 54:
        raise Abort("BMP file of %d bytes has no complete header" % len(raw))
    (sig, file_size, r1, r2, offset, info_size, width, height, planes, bits,
     compression, image_size, xres, yres, used, important) = struct.unpack(
        "<2sIHHIIiiHHIIiiII", raw[:54])
    return dict(signature=sig, file_size=file_size, reserved=(r1, r2), offset=offset,
                info_size=info_size, width=width, height=height, planes=planes, bits=bits,
                compression=compression)


# --------------------------------------------------------------------------
# The program


class Program:
    """One run of the program under test, with its main window."""

    MAIN_TITLE = "Rubik's Cube"

    def __init__(self, test, executable, cwd, args=()):
        self.test = test
        self.cwd = cwd
        env = dict(os.environ)
        env["GSETTINGS_BACKEND"] = "memory"
        env["NO_AT_BRIDGE"] = "1"
        # The program's settings (the personal bests) go to the test's own
        # folder, never the real user's.
        env["XDG_CONFIG_HOME"] = test.settings
        # Its solves database and caches too.
        env["XDG_DATA_HOME"] = test.data
        env["XDG_CACHE_HOME"] = os.path.join(test.tmp, "cache")
        self.log_path = os.path.join(test.tmp, "program-%d.txt" % len(test.programs))
        self.log = open(self.log_path, "wb")
        self.proc = subprocess.Popen([executable] + list(args), cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                                     stdout=self.log, stderr=subprocess.STDOUT)
        test.programs.append(self)
        self.window = None
        self.canvas = None  # (x, y, width, height) on the screen

    @property
    def pid(self):
        return self.proc.pid

    def output(self):
        self.log.flush()
        with open(self.log_path, "rb") as f:
            return f.read().decode(errors="replace")

    def running(self):
        return self.proc.poll() is None

    def windows(self, name_pattern=".", visible=True):
        """Ids of this process's windows whose title matches the pattern."""
        args = ["search", "--all", "--pid", self.pid, "--name", name_pattern]
        if visible:
            args.insert(1, "--onlyvisible")
        out = xdotool(*args, check=False)
        return [int(w) for w in out.split()]

    def window_titles(self):
        return sorted(xdotool("getwindowname", w, check=False).strip()
                      for w in self.windows())

    def wait_for_main_window(self, timeout=30):
        def found():
            if not self.running():
                raise Abort("the program ended during start-up (status %s); output:\n%s"
                            % (self.proc.returncode, self.output()))
            ids = self.windows("^%s$" % re.escape(self.MAIN_TITLE))
            return ids[0] if ids else None
        self.window = poll("the main window", found, timeout)
        self.canvas = self.find_canvas()
        return self.window

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        info = run(["xwininfo", "-id", str(window)])
        values = {}
        for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            m = re.search(r"%s:\s+(-?\d+)" % key, info)
            values[key] = int(m.group(1))
        return (values["Absolute upper-left X"], values["Absolute upper-left Y"],
                values["Width"], values["Height"])

    def find_canvas(self):
        """The GL canvas is the largest child X window of the main window."""
        tree = run(["xwininfo", "-tree", "-id", str(self.window)])
        best = None
        for m in re.finditer(r"^\s+0x[0-9a-f]+ .*?(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+)\s*$",
                             tree, re.M):
            w, h, x, y = (int(v) for v in m.groups())
            if best is None or w * h > best[2] * best[3]:
                best = (x, y, w, h)
        if best is None:
            raise Abort("the main window has no child window for the canvas:\n" + tree)
        return best

    def canvas_shot(self):
        return screenshot(self.canvas)

    def wait_for_view(self, what="the cube drawn on the canvas", timeout=30, changed_from=None):
        """Waits until the canvas shows the background around a cube and the
        picture has stopped changing (no animation or stale dialog pixels);
        with `changed_from`, also until it differs from that picture."""
        previous = [None]

        def settled():
            shot = self.canvas_shot()
            drawn = close_to(shot.pixel(2, 2), BACKGROUND) and \
                close_to(shot.pixel(shot.width - 3, shot.height - 3), BACKGROUND)
            if changed_from is not None and mean_difference(shot, changed_from) < 0.5:
                drawn = False
            if drawn and previous[0] is not None and mean_difference(shot, previous[0]) < 0.05:
                return shot
            previous[0] = shot
            return None
        return poll(what, settled, timeout, interval=0.15)

    def wait_for_picture(self, picture, limit, what, timeout):
        """Reads the canvas until its mean difference from `picture` falls
        below `limit` or `timeout` passes; returns the smallest difference
        seen and the last screenshot."""
        best = [float("inf")]
        last = [None]

        def close():
            last[0] = self.canvas_shot()
            best[0] = min(best[0], mean_difference(last[0], picture))
            return best[0] < limit
        try:
            poll(what, close, timeout, interval=0.2)
        except Abort:
            pass
        return best[0], last[0]

    def canvas_point(self, fx, fy):
        """A screen point at fractions of the canvas's width and height."""
        x, y, w, h = self.canvas
        return (x + int(w * fx), y + int(h * fy))

    def focus(self):
        """Puts the pointer on a background spot of the canvas and gives the
        main window the keyboard focus (no window manager: the pointer's
        place and XSetInputFocus decide)."""
        x, y = self.canvas_point(0.03, 0.03)
        move_pointer(x, y)
        xdotool("windowfocus", "--sync", self.window, timeout=10, check=False)

    def type(self, text, delay_ms=40):
        """Types characters with real key presses, as a person would."""
        self.focus()
        xdotool("type", "--delay", delay_ms, text)

    def key(self, *keys):
        self.focus()
        xdotool("key", "--delay", 60, *keys)

    def wait_for_dialog(self, title, timeout=30):
        def found():
            if not self.running():
                raise Abort("the program ended while a '%s' window was expected" % title)
            ids = self.windows("^%s$" % re.escape(title))
            return ids[0] if ids else None
        return poll("the '%s' window" % title, found, timeout)

    def wait_for_dialog_gone(self, title, timeout=30):
        poll("the '%s' window to close" % title,
             lambda: not self.windows("^%s$" % re.escape(title)), timeout)

    def choose_path(self, shortcut, title, path, replace_name=True):
        """Opens a file dialog with its keyboard shortcut, types a full path
        into it and accepts it with Return. In a save dialog the name field
        holds a proposed name, selected first so the typed path replaces it;
        in an open dialog a typed '/' opens the location field. With no path
        the dialog's proposal is accepted as it stands."""
        self.key(shortcut)
        dialog = self.wait_for_dialog(title)
        xdotool("windowfocus", "--sync", dialog, timeout=10, check=False)
        if path is not None:
            if replace_name:
                xdotool("key", "ctrl+a")
            xdotool("type", "--delay", 25, path)
        # GTK completes a typed location in the background and ignores a
        # Return that comes too early; a Return on a dialog that is still
        # there after a while is sent again.
        time.sleep(0.5)
        for attempt in range(6):
            xdotool("key", "Return")
            try:
                self.wait_for_dialog_gone(title, timeout=4)
                return
            except Abort:
                if not self.running():
                    raise
        raise Abort("the '%s' dialog did not take the typed path %s" % (title, path))

    def save_log(self, path):
        """Saves the log through the dialog and returns the file's bytes.
        With no path, the proposed name is taken, in the folder the dialog
        starts in (the working folder)."""
        self.choose_path("ctrl+s", "Save log as", path)
        return read_when_written(path or os.path.join(self.cwd, "vantor.log"))

    def quit(self, timeout=15):
        """Ctrl-Q; returns the exit status."""
        self.key("ctrl+q")
        return self.wait_for_exit(timeout)

    def wait_for_exit(self, timeout=15):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        if self.running():
            self.proc.kill()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass
        self.log.close()


def read_when_written(path, timeout=30, expected_size=None):
    """The bytes of a file that the program writes, once it exists and its
    size has stopped changing (or reached `expected_size`)."""
    last = [None]

    def complete():
        try:
            size = os.path.getsize(path)
        except OSError:
            return None
        if expected_size is not None:
            return size == expected_size
        if size == last[0]:
            return True
        last[0] = size
        return None
    poll("the file %s" % path, complete, timeout)
    with open(path, "rb") as f:
        return f.read()


# --------------------------------------------------------------------------
# The script frame


class Test:
    def __init__(self, args, tmp):
        self.args = args
        self.tmp = tmp
        self.programs = []
        self.settings = os.path.join(tmp, "settings")  # XDG_CONFIG_HOME of the programs
        self.data = os.path.join(tmp, "data")  # their XDG_DATA_HOME
        self.passed = 0
        self.failed = 0

    def check(self, condition, what, detail="", pictures=None):
        """Records one check. `pictures` (name: Image) are written beside
        the build's test output when the check fails, for a person to see."""
        if condition:
            self.passed += 1
            print("ok   - %s" % what)
        else:
            self.failed += 1
            print("FAIL - %s%s" % (what, (": " + detail) if detail else ""))
            for name, image in (pictures or {}).items():
                if image is not None:
                    print("  %s kept in %s" % (name, self.keep(image, name)))
        sys.stdout.flush()
        return bool(condition)

    def failure_path(self, name):
        folder = os.path.join(self.args.build, "e2e-failures")
        os.makedirs(folder, exist_ok=True)
        script = os.path.splitext(os.path.basename(sys.argv[0]))[0]
        return os.path.join(folder, "%s-%s.png" % (script, name.replace(" ", "-")))

    def keep(self, image, name):
        ppm = self.path("keep.ppm")
        image.save_ppm(ppm)
        target = self.failure_path(name)
        run(["convert", ppm, target])
        return target

    def require(self, condition, what, detail=""):
        if not self.check(condition, what, detail):
            raise Abort("cannot go on after: " + what, counted=True)

    def start(self, cwd=None, executable=None, args=()):
        """Starts the program (by default the built one, in a fresh empty
        folder, with the command-line arguments `args`) and waits for its
        main window."""
        if cwd is None:
            cwd = tempfile.mkdtemp(prefix="cwd-", dir=self.tmp)
        program = Program(self, executable or self.args.program, cwd, args)
        try:
            program.wait_for_main_window()
        except Abort:
            # A busy X server now and then refuses a new client; that is
            # the machine, not the program: try once more.
            if program.running() or "Unable to initialize GTK" not in program.output():
                raise
            print("note: the X server refused the program's connection; starting it again")
            program = Program(self, executable or self.args.program, cwd, args)
            program.wait_for_main_window()
        return program

    def path(self, name):
        return os.path.join(self.tmp, name)


def main(body):
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        print("FAIL - DISPLAY is not set; run under Xvfb (xvfb-run)")
        print("0 passed, 1 failed")
        sys.exit(1)
    for tool in ("xdotool", "import", "convert", "identify", "xwininfo"):
        if shutil.which(tool) is None:
            print("FAIL - %s is not installed" % tool)
            print("0 passed, 1 failed")
            sys.exit(1)

    tmp = tempfile.mkdtemp(prefix="vantor-e2e-")
    test = Test(args, tmp)
    try:
        body(test)
    except Abort as e:
        if e.counted:
            print("  stopped: %s" % e)
        else:
            test.failed += 1
            print("FAIL - %s" % e)
    except Exception:
        test.failed += 1
        print("FAIL - unexpected error:\n%s" % traceback.format_exc())
    finally:
        for program in test.programs:
            if test.failed and program.running():
                try:
                    # Without a window manager a file dialog opens partly
                    # off the screen; bring any open dialog fully into view.
                    for window in program.windows():
                        if window != program.window:
                            xdotool("windowmove", window, 0, 0, check=False)
                            xdotool("windowsize", window, 1000, 700, check=False)
                    time.sleep(0.5)
                    print("  screen at the end kept in %s"
                          % test.keep(screenshot(), "screen"))
                except Exception:
                    pass
            if test.failed:
                out = program.output().strip()
                if out:
                    print("  program output:\n    " + out.replace("\n", "\n    "))
            program.stop()
        shutil.rmtree(tmp, ignore_errors=True)
    print("%d passed, %d failed" % (test.passed, test.failed))
    sys.exit(0 if test.failed == 0 and test.passed > 0 else 1)
