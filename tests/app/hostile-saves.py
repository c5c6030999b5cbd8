#!/usr/bin/env python3
"""Hostile saves through the real game: each case plants files in a fresh save directory (a file
of tests/app/hostile-saves/ or one made here), runs `vornly --autoplay --levels 1` on it headless
and checks the outcome: the game starts and plays, what was kept aside, what was restored from the
backup, which values survive on disk, and that every log line is short and escaped.

usage: hostile-saves.py VORNLY CASES_DIR WORK_DIR [DATA_DIR]
"""
import json
import os
import shutil
import subprocess
import sys
import threading
import time

VORNLY, CASES, WORK = sys.argv[1], sys.argv[2], sys.argv[3]
DATA = ["--data", sys.argv[4]] if len(sys.argv) > 4 else []
INT_MIN, INT_MAX = -(2**31), 2**31 - 1
MAX_MEMBERS = 1000  # HumanCreator::MAX_MEMBERS
LONGEST_LINE = 400

# Every integer key of the save catalogue with the range the game accepts; outside it, the default.
INT_KEYS = {
    "PrivacyPolicy": (0, 1, 0), "SoundSetting": (0, 1, 1), "VibrationSetting": (0, 1, 1),
    "SoftCurrency": (0, INT_MAX, 0), "HardCurrency": (0, INT_MAX, 0), "Level": (0, INT_MAX, 0),
    "ChestKeys": (0, INT_MAX, 0), "ChestPremiumItemOpenedKeys": (0, INT_MAX, 0),
    "COUNT_RANDOM_COLOR": (0, INT_MAX, 0), "ATT_VIEW": (0, 1, 0), "FORCE_REWARDED_ADS": (0, 1, 0),
    "START_HP_BOSS": (0, INT_MAX, 0), "LAST_HP_BOSS": (0, INT_MAX, 0),
    "LAST_BOSS_DATA_EQUIPMENTS": (0, INT_MAX, 0), "CURRENT_LEVEl": (0, INT_MAX, 0),
    "LEVEL_COMPLETE_SUM": (0, INT_MAX - 1, 0), "LevelCountTapToPlay": (0, INT_MAX, 0),
    "DID_RATE_US": (0, 1, 0), "PALITRA_DID_START": (0, 1, 0),
    "LEVEL_UPGRADE_HUMANS": (1, 100000, 1), "LEVEL_UPGRADE_INCOME": (1, 100000, 1),
    "DID_UPGRADE_THIS_LEVEL": (0, 1, 0), "SELECT_RANDOM_SKIN_COLOR": (0, INT_MAX, 0),
}


def case_file(name):
    with open(os.path.join(CASES, name), "rb") as f:
        return f.read()


def deep_nested():
    return (b'{"version":1,"values":{"a":{"int":' + b"[" * 100000 + b"]" * 100000 + b"}}}")


def too_large():
    return b'{"version":1,"values":{"Pad":{"string":"' + b"x" * (2 << 20) + b'"}}}'


def stored(directory, name="prefs.json"):
    with open(os.path.join(directory, name), encoding="utf-8") as f:
        return json.load(f)["values"]


def names(directory, prefix):
    return sorted(n for n in os.listdir(directory) if n.startswith(prefix))


def run(directory, timeout=240):
    start = time.monotonic()
    done = subprocess.run([VORNLY, "--autoplay", "--levels", "1", "--headless", "--seed", "1",
                           "--save-dir", directory] + DATA, capture_output=True, timeout=timeout)
    levels = [json.loads(line) for line in done.stdout.decode("utf-8", "replace").splitlines()
              if line.startswith("{")]
    return done, levels, time.monotonic() - start


class Checks:
    def __init__(self, name):
        self.name, self.failures, self.table = name, [], []

    def expect(self, condition, what):
        if not condition:
            self.failures.append(what)


def check_log(checks, done):
    """The log (stderr; stdout carries the bot's level lines) is UTF-8, escaped and short."""
    for stream in (done.stdout, done.stderr):
        try:
            text = stream.decode("utf-8")
        except UnicodeDecodeError as error:
            checks.expect(False, f"a line carries raw bytes ({error})")
            continue
        if stream is done.stdout:
            continue
        for line in text.splitlines():
            checks.expect(len(line) <= LONGEST_LINE, f"a log line of {len(line)} characters: {line[:120]}...")
            checks.expect("\x1b" not in line, f"a raw escape byte in: {line[:120]}")
    checks.expect(b"runtime error" not in done.stderr and b"AddressSanitizer" not in done.stderr,
                  "the sanitizers reported a fault")


def check_played(checks, done, levels):
    checks.expect(done.returncode == 0, f"exit status {done.returncode}")
    checks.expect(len(levels) == 1 and levels[0].get("result") in ("WIN", "LOSE", "LOSE_BOSS"),
                  f"no level played: {levels}")


def plant(directory, main=None, backup=None):
    os.makedirs(directory)
    if main is not None:
        with open(os.path.join(directory, "prefs.json"), "wb") as f:
            f.write(main)
    if backup is not None:
        with open(os.path.join(directory, "prefs.json.bak"), "wb") as f:
            f.write(backup)


def restored_case(name, main):
    """An unreadable main file beside a good backup: kept aside, the backup's 40 wins restored."""
    def body(checks, directory):
        if callable(main):
            os.makedirs(directory)
            main(os.path.join(directory, "prefs.json"))
            plant_backup = case_file("good-backup.json")
            with open(os.path.join(directory, "prefs.json.bak"), "wb") as f:
                f.write(plant_backup)
        else:
            plant(directory, main, case_file("good-backup.json"))
        done, levels, seconds = run(directory)
        check_played(checks, done, levels)
        check_log(checks, done)
        checks.expect(b"restored the last good save" in done.stderr, "no line says the backup was restored")
        checks.expect(len(names(directory, "prefs.json.corrupt-")) == 1, "the bad file was not kept aside")
        checks.expect(levels and levels[0]["level"] == 41, f"did not play level 41: {levels}")
        checks.expect(stored(directory)["LEVEL_COMPLETE_SUM"]["int"] >= 40, "the 40 wins were lost")
        checks.expect(stored(directory, "prefs.json.bak") == stored(directory), "the backup is not the last save")
    return name, body


def every_int(value):
    def body(checks, directory):
        plant(directory, case_file("every-int-at-min.json" if value == INT_MIN else "every-int-at-max.json"))
        done, levels, _ = run(directory)
        check_played(checks, done, levels)
        check_log(checks, done)
        log = done.stderr.decode("utf-8", "replace")
        table = []
        for key, (low, high, default) in INT_KEYS.items():
            used = value if low <= value <= high else default
            if used != value:
                checks.expect(f"Saves: {key} = {value} is outside" in log, f"no warning names {key}")
            table.append((key, value, used))
        if levels:
            checks.expect(1 <= levels[0]["level"] <= INT_MAX, f"level label {levels[0]['level']}")
        after = stored(directory)
        coins = after["SoftCurrency"]["int"]
        # The balance the game used is 0 or more; a stored INT_MIN stays until coins are earned.
        checks.expect(0 <= coins <= INT_MAX or coins == value, f"coins {coins}")
        if value == INT_MAX:
            checks.expect(coins == INT_MAX, f"the balance did not saturate: {coins}")
        # Fallbacks stay in memory: keys the level did not change keep their stored value.
        for key in ("HardCurrency", "ChestKeys", "LEVEL_UPGRADE_INCOME", "START_HP_BOSS"):
            checks.expect(after[key]["int"] == value, f"{key} was written over: {after[key]}")
        checks.table = [f"  {'key':28} {'stored':>12} {'used':>12}"]
        checks.table += [f"  {key:28} {was:>12} {used:>12}" for key, was, used in table]
    return f"every int key at {value}", body


def wrong_kind(checks, directory):
    plant(directory, case_file("wrong-kind.json"))
    done, levels, _ = run(directory)
    check_played(checks, done, levels)
    check_log(checks, done)
    checks.expect(levels and levels[0]["level"] == 41, f"the 40 wins were not read: {levels}")
    after = stored(directory)
    checks.expect(after["LEVEL_COMPLETE_SUM"]["int"] >= 40, f"the 40 wins were lost: {after['LEVEL_COMPLETE_SUM']}")
    checks.expect(after["SoftCurrency"]["int"] >= 120, f"the coins written as text were lost: {after['SoftCurrency']}")
    kept = names(directory, "prefs.json.kept-")
    checks.expect(len(kept) == 1, "the file with a dropped key was not kept aside")
    if kept:
        checks.expect(case_file("wrong-kind.json") == open(os.path.join(directory, kept[0]), "rb").read(),
                      "the copy kept aside is not the original")


def newer_format(checks, directory):
    original = case_file("newer-format.json")
    plant(directory, original)
    done, levels, _ = run(directory)
    check_played(checks, done, levels)
    check_log(checks, done)
    checks.expect(b"does not save progress" in done.stderr, "no line says progress is not saved")
    checks.expect(open(os.path.join(directory, "prefs.json"), "rb").read() == original, "the newer file changed")
    checks.expect(names(directory, "prefs.json.") == [], f"files written beside it: {names(directory, 'prefs.json.')}")


def unknown_skin(checks, directory):
    plant(directory, case_file("unknown-skin.json"))
    done, levels, _ = run(directory)
    check_played(checks, done, levels)
    check_log(checks, done)
    checks.expect(b"unknown skin" in done.stderr, "no line names the unknown skin")
    after = stored(directory)
    checks.expect(after["SelectedStoreItem"]["string"] == "SkinFromANewerCatalogue", "the skin id was written over")
    checks.expect(after["SelectedStoreItemColor"]["string"] == "ColourFromANewerCatalogue",
                  "the colour id was written over")


def upgrade(level):
    def body(checks, directory):
        plant(directory, case_file(f"upgrade-{level}.json"))
        done, levels, _ = run(directory)
        check_played(checks, done, levels)
        check_log(checks, done)
        if levels and levels[0]["gates"]:
            first = levels[0]["gates"][0]
            starting = min(level, MAX_MEMBERS)
            checks.expect(first["before"] == starting, f"{first['before']} members at the first gate, not {starting}")
            # The first gate's batch ran (it is not dropped behind the starting batch).
            checks.expect("after" in first and first["after"] >= first["before"], f"first gate: {first}")
            if first["before"] < MAX_MEMBERS:
                side = first["sides"][first["taken"]]
                value = int(side[1:])
                grown = first["before"] + value if side[0] == "+" else first["before"] * value
                checks.expect(first["after"] == min(grown, MAX_MEMBERS), f"first gate: {first}")
        else:
            checks.expect(False, f"no gate passed: {levels}")
    return f"upgrade level {level}", body


def raw_bytes(checks, directory):
    plant(directory, case_file("raw-bytes.json"), case_file("good-backup.json"))
    done, levels, _ = run(directory)
    check_played(checks, done, levels)
    check_log(checks, done)
    checks.expect(len(names(directory, "prefs.json.corrupt-")) == 1, "the bad file was not kept aside")


def second_game(checks, directory):
    plant(directory, case_file("good-backup.json"))
    holder = subprocess.Popen([VORNLY, "--headless", "--save-dir", directory] + DATA,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(3)  # the first game has started and holds the directory
        done, _, seconds = run(directory, timeout=60)
        message = [line for line in done.stderr.decode("utf-8", "replace").splitlines() if "another game" in line]
        checks.expect(done.returncode != 0, "the second game did not exit non-zero")
        checks.expect(len(message) == 1, f"not one line saying so: {done.stderr[-400:]}")
        checks.expect(seconds < 30, f"took {seconds:.1f} s to give up")
    finally:
        holder.terminate()
        holder.wait(timeout=30)
    # The bot's default temporary directories never meet: two bots at once both finish.
    runs = [subprocess.Popen([VORNLY, "--autoplay", "--levels", "1", "--headless", "--seed", "1"] + DATA,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) for _ in range(2)]
    checks.expect([p.wait(timeout=240) for p in runs] == [0, 0], "two bots on temporary directories clashed")


def fifo_main(path):
    os.mkfifo(path)


CASES_TABLE = [
    restored_case("nested 100,000 deep: restored from the backup", deep_nested()),
    restored_case("larger than the cap: restored from the backup", too_large()),
    restored_case("a FIFO in place of the file: restored from the backup", fifo_main),
    ("raw bytes and a cut-off file: kept aside, escaped lines", raw_bytes),
    every_int(INT_MIN),
    every_int(INT_MAX),
    ("wrong kinds: the 40 wins kept", wrong_kind),
    ("newer format: left untouched, not saved", newer_format),
    ("unknown skin ids: the defaults worn, the ids kept", unknown_skin),
    upgrade(3),
    upgrade(1500),
    ("a second game on the same directory", second_game),
]


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    results = [None] * len(CASES_TABLE)

    def run_case(index):
        name, body = CASES_TABLE[index]
        checks = Checks(name)
        try:
            body(checks, os.path.join(WORK, f"case{index}"))
        except Exception as error:  # a hang (timeout) or a missing file is a failure of the case
            checks.expect(False, f"{type(error).__name__}: {error}")
        results[index] = checks

    # A few at a time: each run is a whole game under the sanitizers.
    for batch in range(0, len(CASES_TABLE), 4):
        threads = [threading.Thread(target=run_case, args=(i,))
                   for i in range(batch, min(batch + 4, len(CASES_TABLE)))]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
    failed = 0
    for checks in results:
        print(f"{'ok  ' if not checks.failures else 'FAIL'} {checks.name}")
        for failure in checks.failures:
            print(f"       {failure}")
        for line in checks.table:
            print(line)
        failed += 1 if checks.failures else 0
    print(f"{len(results) - failed} of {len(results)} hostile saves handled")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
