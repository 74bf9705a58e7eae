"""Without its sounds the program still runs normally: a copy of the program
in a folder of its own, started in an empty folder, finds no twist.wav or
reset.wav anywhere; started in a folder whose sound files are not sound at
all, it cannot use them. Either way no message box appears, keys twist the
cube and Ctrl-Q ends the program with status 0."""

import os
import shutil
import sys
import time

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402


def only_main_window_for(t, program, seconds, what):
    """Watches the program's windows for a while: a message box shows up
    at the toolkit's next idle time, so one look is not enough."""
    seen = set()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        seen.update(program.window_titles())
        time.sleep(0.2)
    t.check(seen == {"Rubik's Cube"}, "%s: no window but the main one appears" % what,
            "windows seen: %s" % sorted(seen))


def run_without_sounds(t, executable, cwd, what):
    program = t.start(cwd=cwd, executable=executable)
    solved = program.wait_for_view()
    only_main_window_for(t, program, 1.5, what + ", at start-up")

    program.type("*****1j")
    program.wait_for_view("a typed twist to change the picture", changed_from=solved)
    t.check(True, "%s: a typed twist turns the cube" % what)
    only_main_window_for(t, program, 1.0, what + ", after a twist")

    status = program.quit()
    t.check(status == 0, "%s: Ctrl-Q ends the program with status 0" % what,
            "status %s" % status)


def body(t):
    folder = t.path("alone")
    os.mkdir(folder)
    executable = os.path.join(folder, "vantor")
    shutil.copy2(t.args.program, executable)

    empty = t.path("empty")
    os.mkdir(empty)
    t.require(not any(name.endswith(".wav") for name in os.listdir(folder) + os.listdir(empty)),
              "neither the program's folder nor the working folder holds a sound")
    run_without_sounds(t, executable, empty, "no sound files")

    broken = t.path("broken")
    os.mkdir(broken)
    for name in ("twist.wav", "reset.wav"):
        with open(os.path.join(broken, name), "wb") as f:
            f.write(b"RIFF this is not a sound at all\n")
    run_without_sounds(t, executable, broken, "sound files that are not sounds")


if __name__ == "__main__":
    e2e.main(body)
