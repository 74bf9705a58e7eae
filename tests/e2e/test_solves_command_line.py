"""The solves on the command line, as a user runs them with no display:
--import-solves takes a csTimer export and a Twisty Timer backup (and adds
nothing the second time), --stats prints the averages by the competition
rules, --export-solves writes the web timer's CSV, and a malformed file
imports nothing and says where it is wrong, with status 2."""

import csv
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as e2e  # noqa: E402

JAN_2024 = 1704067200  # 2024-01-01 00:00:00 UTC, Unix seconds


def vantor(t, *args):
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    env["XDG_DATA_HOME"] = t.data
    env["TZ"] = "UTC"
    done = subprocess.run([t.args.program] + list(args), stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, timeout=60)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def table(text):
    return [line.split() for line in text.splitlines()]


def body(t):
    # csTimer: 3x3x3 in "Main" (10, 11, 12, 13, 14 s, then a +2 on 9.5 s);
    # 2x2x2 in "Twos" with one DNF among three.
    main = [[[0, 1000 * s], "R U R' U'", "", JAN_2024 + 60 * i] for i, s in enumerate([10, 11, 12, 13, 14])]
    main.append([[2000, 9500], "F2", "plus two", JAN_2024 + 600])
    twos = [[[0, 3000], "R U", "", JAN_2024 + 1000], [[-1, 2500], "U2", "", JAN_2024 + 1060],
            [[0, 4000], "F", "", JAN_2024 + 1120]]
    data = {"1": {"name": "Main", "opt": {}}, "2": {"name": "Twos", "opt": {"scrType": "222so"}}}
    cstimer = t.path("cstimer.json")
    with open(cstimer, "w") as f:
        json.dump({"session1": main, "session2": twos,
                   "properties": {"sessionData": json.dumps(data)}}, f)

    status, out, err = vantor(t, "--import-solves", cstimer)
    t.check(status == 0 and out.startswith("Added 9 solves from ") and err == "",
            "--import-solves adds the nine solves of the csTimer export", repr((status, out, err)))
    status, out, err = vantor(t, "--import-solves", cstimer)
    t.check(status == 0 and out.startswith("Added 0 solves") and "9 already there" in out,
            "importing it again adds nothing", repr((status, out, err)))

    twisty = t.path("twisty.txt")
    with open(twisty, "w") as f:
        f.write("Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n")
        f.write('"333";"Normal";"15000";"%d";"L";"0";"from the phone"\n' % ((JAN_2024 + 900) * 1000))
        f.write('"pyra";"Normal";"4000";"%d";"U";"0";""\n' % ((JAN_2024 + 960) * 1000))
    status, out, err = vantor(t, "--import-solves", twisty)
    t.check(status == 0 and out.startswith("Added 1 solve from ") and "1 of other puzzles skipped" in out,
            "--import-solves takes the Twisty Timer backup's cube solve and skips the pyraminx",
            repr((status, out, err)))

    # 3x3x3 by start: 10 11 12 13 14 11.5 (9.5 + 2) 15. The last five are
    # 12 13 14 11.5 15: without 11.5 and 15, ao5 = 13.00; mo3 of 14 11.5 15
    # = 13.50; best single 10.00. 2x2x2: 3, DNF, 4: mo3 DNF, best 3.00.
    status, out, err = vantor(t, "--stats")
    expected = [["size", "solves", "best", "mo3", "ao5", "ao12", "ao50", "ao100"],
                ["2x2x2", "3", "3.00", "DNF", "-", "-", "-", "-"],
                ["3x3x3", "7", "10.00", "13.50", "13.00", "-", "-", "-"]]
    t.check(status == 0 and table(out) == expected, "--stats prints each size's figures",
            repr((status, out, err)))
    status, out, err = vantor(t, "--stats", "--size", "2")
    t.check(status == 0 and table(out) == expected[:2], "--stats --size 2 prints that size only",
            repr((status, out, err)))

    exported = t.path("twos.csv")
    status, out, err = vantor(t, "--export-solves", exported, "--size", "2")
    t.check(status == 0 and "Wrote 3 solves" in out, "--export-solves writes the session",
            repr((status, out, err)))
    with open(exported, newline="") as f:
        rows = list(csv.reader(f, delimiter=";"))
    t.check(rows == [["No.", "Time", "Comment", "Scramble", "Date", "P.1"],
                     ["1", "3.00", "", "R U", "2024-01-01 00:16:40", "3.00"],
                     ["2", "DNF(2.50)", "", "U2", "2024-01-01 00:17:40", "2.50"],
                     ["3", "4.00", "", "F", "2024-01-01 00:18:40", "4.00"]],
            "the CSV has the web timer's columns and the solves", repr(rows))

    broken = t.path("broken.txt")
    with open(broken, "w") as f:
        f.write("Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n")
        f.write('"333";"Normal";"9000";"1";"R";"0";""\n')
        f.write('"333";"Normal";"nine";"2";"R";"0";""\n')
    status, out, err = vantor(t, "--import-solves", broken)
    t.check(status == 2 and out == "" and err.count("\n") == 1 and err.startswith("vantor: ")
            and "line 3" in err, "a malformed backup: status 2, one line naming line 3",
            repr((status, out, err)))
    status, out, err = vantor(t, "--stats", "--size", "3")
    t.check(table(out)[1][1] == "7", "and none of its solves came in", out)


if __name__ == "__main__":
    e2e.main(body)
