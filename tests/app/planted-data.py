#!/usr/bin/env python3
"""Planted data faults: each case copies data/ to a temporary directory, plants one fault, and
checks that `vornly --validate-data` names it (the file and the JSON pointer) and that a short
headless bot run on that data exits by itself, without hanging, crashing or a sanitizer report.

usage: planted-data.py VORNLY DATA_DIR [CASE...]
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

# name, file under data/, the key whose first occurrence gets the value (or a JSON pointer), value,
# and optionally the pointer the report names when it is not the planted one (a fault inside it).
CASES = [
    ("crowd difficulty zero", "templates/crowd/crowd_enemy_line.json", "_difficulty", 0),
    ("crowd difficulty negative", "templates/crowd/crowd_enemy_hexagon.json", "_difficulty", -2),
    ("collider radius 1e30", "templates/crowd/human_enemy.json", "radius", 1e30),
    ("collider radius 1e10", "templates/crowd/human_player.json", "radius", 1e10),
    ("collider radius negative", "templates/crowd/human_enemy.json", "radius", -1),
    ("body mass zero", "templates/crowd/human_player.json", "mass", 0),
    ("empty tuning curve", "config/tuning.json", "/_maxPlayerSolder", []),
    ("empty gate pool", "config/tuning.json", "/_dataGatesOne", []),
    ("palette cadence zero", "config/tuning.json", "/_changePalitraEachLevels", 0),
    ("gate without sides", "config/gates/one/add5.json", "/values", []),
    ("empty build list", "build.json", "/scenes", []),
    ("empty scripted obstacle list", "templates/level/level_0.json", "/components/0/_configObstacles", [[]],
     "/components/0/_configObstacles/0"),
]

# A debug (sanitizer) run of three levels takes a few seconds; this only catches a hang.
RUN_TIMEOUT = 240


def find_key(node, key, pointer=""):
    """The JSON pointer of the first member named `key`, depth first, or None."""
    if isinstance(node, dict):
        for name, value in node.items():
            here = pointer + "/" + name.replace("~", "~0").replace("/", "~1")
            if name == key:
                return here
            found = find_key(value, key, here)
            if found is not None:
                return found
    elif isinstance(node, list):
        for index, value in enumerate(node):
            found = find_key(value, key, pointer + "/" + str(index))
            if found is not None:
                return found
    return None


def set_at(document, pointer, value):
    parts = [p.replace("~1", "/").replace("~0", "~") for p in pointer.split("/")[1:]]
    node = document
    for part in parts[:-1]:
        node = node[int(part)] if isinstance(node, list) else node[part]
    last = parts[-1]
    if isinstance(node, list):
        node[int(last)] = value
    else:
        node[last] = value


def sanitizer_report(text):
    return "Sanitizer" in text or "runtime error:" in text


def run_case(vornly, data, case, work):
    name, relative, where, value = case[:4]
    copy = os.path.join(work, "data")
    shutil.copytree(data, copy)
    path = os.path.join(copy, relative)
    with open(path, encoding="utf-8") as f:
        document = json.load(f)
    pointer = where if where.startswith("/") else find_key(document, where)
    if pointer is None:
        return f"{relative} has no '{where}' to plant a fault in"
    set_at(document, pointer, value)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, indent=2)

    validate = subprocess.run([vornly, "--validate-data", "--data", copy], capture_output=True, text=True,
                              timeout=RUN_TIMEOUT)
    reported = case[4] if len(case) > 4 else pointer
    expected = f"{relative}: {reported}: "
    named = [line for line in validate.stdout.splitlines() if expected in line]
    if validate.returncode == 0 or not named:
        return (f"--validate-data did not name {relative} at {reported} (exit {validate.returncode}):\n"
                + validate.stdout[-2000:])
    print(f"  validate: {named[0]}")

    try:
        run = subprocess.run([vornly, "--autoplay", "--levels", "3", "--headless", "--seed", "1", "--data", copy,
                              "--save-dir", os.path.join(work, "save")], capture_output=True, text=True,
                             timeout=RUN_TIMEOUT)
    except subprocess.TimeoutExpired:
        return f"the bot did not exit within {RUN_TIMEOUT} s"
    output = run.stdout + run.stderr
    # 0: the levels were played; 1: the bot reports the run stuck (and says so). Anything else is
    # a crash (a signal, an abort) or a sanitizer report.
    if run.returncode not in (0, 1) or sanitizer_report(output):
        return f"the bot run ended with status {run.returncode}:\n" + output[-3000:]
    if run.returncode == 1 and '"result":"STALLED"' not in output:
        return "the bot run failed without reporting the run stuck:\n" + output[-3000:]
    print(f"  autoplay: exit {run.returncode}: " + (output.strip().splitlines() or [""])[-1])
    return None


def main():
    vornly, data = sys.argv[1], sys.argv[2]
    wanted = set(sys.argv[3:])
    failures = []
    for case in CASES:
        if wanted and case[0] not in wanted:
            continue
        print(f"{case[0]}:")
        with tempfile.TemporaryDirectory(prefix="vornly-planted-") as work:
            problem = run_case(vornly, data, case, work)
        if problem:
            print(f"  FAILED: {problem}")
            failures.append(case[0])
    if failures:
        print("failed: " + ", ".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
