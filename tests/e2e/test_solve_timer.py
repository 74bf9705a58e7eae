"""The solve clock through real key presses: 's' scrambles, the scramble is
read back from a saved log, and typing its inverse twist by twist is a
counted solve whose best lands in the settings file. A second run of the
program reads that best at start-up, so a slower solve stores nothing. A
settings file that is damaged, unreadable or in the way neither stops the
program from starting nor brings up any window but the main one."""

import os
import re
import sys
import time

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

INVERSE = {"j": "u", "k": "i", "l": "o", "u": "j", "i": "k", "o": "l"}
BEST = re.compile(rb"^Bests=3 (\d+) (\d+)\\n$", re.M)


def twists_of_log(log):
    """The (layer digits, letter) of each twist of a log, read as the command
    language reads it: a blank selects every layer, a run of digits selects
    those layers, a letter twists the selection."""
    lines = log.decode().split("\n", 1)
    size = int(lines[0][0])
    every = "".join(str(k) for k in range(1, size + 1))
    selection, digit_run, twists = every, False, []
    for ch in lines[1]:
        if ch == " ":
            selection, digit_run = every, False
        elif ch.isdigit():
            selection = (selection if digit_run else "") + ch
            digit_run = True
        elif ch in INVERSE:
            twists.append((selection, ch))
            digit_run = False
    return twists


def inverse_keys(twists):
    return "".join(layers + INVERSE[letter] for layers, letter in reversed(twists))


def scramble(t, program, name):
    """Types 's', waits for the 50 twists and returns the keys that undo
    them as twists of the user's own."""
    program.type("s")
    time.sleep(3)
    program.wait_for_view("the scramble to end")
    twists = twists_of_log(program.save_log(t.path(name + ".log")))
    t.check(len(twists) == 50, "%s: the log holds the 50 twists of the scramble" % name,
            "%d twists" % len(twists))
    return inverse_keys(twists)


def counted_solve(t, settings_file):
    program = t.start()
    solved = program.wait_for_view()
    program.type("*" * 8)  # quick twists: the solve is timed by the keys
    keys = scramble(t, program, "first")
    t.check(not os.path.exists(settings_file), "nothing is stored before a solve")

    started = time.monotonic()
    program.type(keys, delay_ms=25)
    stored = e2e.read_when_written(settings_file, timeout=30)
    elapsed_ms = (time.monotonic() - started) * 1000
    best = BEST.search(stored)
    t.check(best is not None, "the solve's best is stored under [Solves]", repr(stored))
    if best:
        millis, moves = int(best.group(1)), int(best.group(2))
        t.check(moves == 50, "the best counts the 50 typed twists", "%d moves" % moves)
        t.check(0 < millis <= elapsed_ms + 500,
                "the best time lies within the time the keys took",
                "%d ms stored, %.0f ms of typing" % (millis, elapsed_ms))
    final = program.wait_for_view()
    t.check(e2e.mean_difference(final, solved) < 0.5, "the typed inverse solved the cube",
            pictures={"solved": solved, "after": final})
    t.check(program.quit() == 0, "Ctrl-Q ends the first run")
    return stored


def slower_solve_keeps_the_best(t, settings_file, stored):
    """A new run starts from the stored bests: a solve slower than the best
    and no shorter improves nothing, so nothing is written."""
    first_millis = int(BEST.search(stored).group(1))
    program = t.start()
    solved = program.wait_for_view()
    program.type("*" * 8)
    keys = scramble(t, program, "second")
    before = os.stat(settings_file).st_mtime_ns
    first_twist = re.match(r"\d+[a-z]", keys).group(0)
    program.type(first_twist)
    time.sleep(first_millis / 1000 + 1.5)
    program.type(keys[len(first_twist):], delay_ms=25)
    final = program.wait_for_view("the second solve to end")
    t.check(e2e.mean_difference(final, solved) < 0.5, "the second solve solved the cube",
            pictures={"solved": solved, "after": final})
    time.sleep(1)
    with open(settings_file, "rb") as f:
        t.check(f.read() == stored and os.stat(settings_file).st_mtime_ns == before,
                "a slower solve of as many moves leaves the stored best alone "
                "(the bests were read at start-up)")
    t.check(program.quit() == 0, "Ctrl-Q ends the second run")


# Settings files that must not keep the program from starting. Each makes
# the file at `path`.
def write(data):
    def make(path):
        with open(path, "wb") as f:
            f.write(data)
    return make


DAMAGED = [
    ("garbage bytes", write(bytes((i * 7919 + 13) % 256 for i in range(3000)))),
    ("an entry the toolkit's parser asserts on", write(b"[Solves]\n=x\n")),
    ("a UTF-32 byte order mark", write(b"\xff\xfe\x00\x00[Solves]\nBests=3 1 1\\n\n")),
    ("a folder in its place", lambda path: os.mkdir(path)),
    ("a read error", lambda path: os.symlink("/proc/self/mem", path)),
    ("a pipe in its place", lambda path: os.mkfifo(path)),
]


def damaged_settings_start(t):
    for index, (name, make) in enumerate(DAMAGED):
        t.settings = t.path("damaged-%d" % index)
        os.makedirs(t.settings)
        path = os.path.join(t.settings, "vantor.conf")
        make(path)
        before = os.lstat(path)
        program = t.start()
        program.wait_for_view()
        time.sleep(1)  # a message box would come at the next idle time
        t.check(program.window_titles() == ["Rubik's Cube"],
                "with %s as settings the program starts with no other window" % name,
                str(program.window_titles()))
        after = os.lstat(path)
        t.check((after.st_mode, after.st_size, after.st_mtime_ns) ==
                (before.st_mode, before.st_size, before.st_mtime_ns),
                "with %s as settings nothing is written without a solve" % name)
        t.check(program.quit() == 0, "with %s as settings Ctrl-Q ends it" % name)


def body(t):
    settings_file = os.path.join(t.settings, "vantor.conf")
    stored = counted_solve(t, settings_file)
    if BEST.search(stored):
        slower_solve_keeps_the_best(t, settings_file, stored)
    damaged_settings_start(t)


if __name__ == "__main__":
    e2e.main(body)
