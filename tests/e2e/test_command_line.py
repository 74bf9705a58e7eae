"""The command line of the real program on a display: `--size 5` starts
with the cube that typing 5N makes, a script FILE and `--moves` play from
the start to the picture their turns make when typed as keys, and a FILE
that cannot be opened or notation that cannot be read ends the program with
status 2 and one line on standard error, before any window opens."""

import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402


def script_keys(path):
    """The key characters of a script: comments and line ends dropped."""
    keys = []
    with open(path) as f:
        for line in f:
            keys.append(line.split("#", 1)[0].rstrip("\n"))
    return "".join(keys)


def wait_until_still(program, seconds, timeout):
    """The canvas once it has not changed for `seconds`: a script has
    short pauses between its twists, but none this long."""
    last = program.canvas_shot()
    since = time.monotonic()
    deadline = since + timeout
    while time.monotonic() < deadline:
        time.sleep(0.3)
        shot = program.canvas_shot()
        if e2e.mean_difference(shot, last) >= 0.05:
            last, since = shot, time.monotonic()
        elif time.monotonic() - since >= seconds:
            return shot
    raise e2e.Abort("the picture kept changing for %d s" % timeout)


def compare(t, started, typed, what):
    difference = e2e.mean_difference(started, typed)
    t.check(difference < 0.5, what, "mean difference %.2f" % difference,
            pictures={"started": started, "typed": typed})


def body(t):
    # A cube of five, from the command line and by hand.
    program = t.start(args=["--size", "5"])
    started = program.wait_for_view()
    t.check(program.quit() == 0, "--size 5: Ctrl-Q ends the program with status 0")
    program = t.start()
    solved = program.wait_for_view()
    program.type("5N")
    typed = program.wait_for_view("5N to draw a cube of five", changed_from=solved)
    compare(t, started, typed, "--size 5 starts with the cube that 5N makes")
    program.quit()

    # The superflip demo, played from the command line and typed by hand.
    demo = os.path.join(t.args.source, "assets", "superflip.dem")
    program = t.start(args=[demo])
    program.wait_for_view("the first picture")
    played = wait_until_still(program, 2.0, timeout=120)
    program.quit()
    program = t.start()
    program.wait_for_view()
    program.type(script_keys(demo))
    best, last = program.wait_for_picture(played, 0.5, "the typed demo to reach the picture",
                                          timeout=120)
    t.check(best < 0.5, "the demo FILE plays from the start to the picture its keys make",
            "mean difference %.2f" % best, pictures={"played": played, "typed": last})
    program.quit()

    # Moves in standard notation against the same turns typed as keys: on a
    # 3x3x3, R turns layer 3 about y the other way (i), U layer 3 about z
    # the other way (o); R' and U' turn them back (k, l).
    program = t.start(args=["--moves", "R U R' U'"])
    program.wait_for_view("the first picture")
    played = wait_until_still(program, 2.0, timeout=60)
    program.quit()
    program = t.start()
    solved = program.wait_for_view()
    program.type("3i3o3k3l")
    typed = program.wait_for_view("the typed turns", changed_from=solved)
    typed = wait_until_still(program, 2.0, timeout=60)
    compare(t, played, typed, "--moves \"R U R' U'\" shows the cube that 3i3o3k3l makes")
    program.quit()

    # A file that cannot be opened: status 2, one line, no window.
    missing = t.path("missing.dem")
    done = subprocess.run([t.args.program, missing], stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
    err = done.stderr.decode(errors="replace")
    t.check(done.returncode == 2, "a missing FILE ends the program with status 2",
            "status %d" % done.returncode)
    t.check(re.fullmatch(r"vantor: [^\n]*missing\.dem[^\n]*\n", err) is not None,
            "one line on standard error names the file", repr(err))
    t.check(done.stdout == b"", "nothing on standard output", repr(done.stdout))

    done = subprocess.run([t.args.program, "--moves", "R Q"], stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
    err = done.stderr.decode(errors="replace")
    t.check(done.returncode == 2 and re.fullmatch(r"vantor: --moves: line 1, column 3: [^\n]*\n",
                                                  err) is not None,
            "bad notation ends the program with status 2 and says where",
            "status %d, %r" % (done.returncode, err))


if __name__ == "__main__":
    e2e.main(body)
