#!/usr/bin/env bash
# The autoplay bot, headless, a few levels with one seed: every line is one JSON object with the
# fields of a level (its obstacles, the members the hazards took among them, what the shooters and
# towers did), the counts after each gate follow the gate's arithmetic, and a second run with the
# same seed prints the same lines.
set -u
vornly="$1"
levels="${2:-4}"
run() {
  "$vornly" --autoplay --levels "$levels" --headless --seed 1 --policy "$1" 2>/dev/null | grep '^{'
}
first=$(run best) || { echo "no level lines"; exit 1; }
second=$(run best) || { echo "no level lines on the second run"; exit 1; }
worst=$(run worst) || { echo "no level lines with the worst policy"; exit 1; }
echo "$first"
echo "$worst"
status=0
if [ "$first" != "$second" ]; then
  echo "a second run with the same seed printed other lines:"
  echo "$second"
  status=1
fi
python3 - "$levels" <<PYTHON || status=1
import json, sys
levels = int(sys.argv[1])
failed = False
for policy, text in (("best", """$first"""), ("worst", """$worst""")):
    lines = [line for line in text.splitlines() if line.strip()]
    if len(lines) != levels:
        print(f"{policy}: expected {levels} lines, found {len(lines)}")
        failed = True
    for line in lines:
        level = json.loads(line)
        for key in ("level", "template", "chunks", "obstacles", "tags", "obstacleNames", "gates", "fights",
                    "lost", "arrows", "towers", "result", "seconds"):
            if key not in level:
                print(f"{policy}: no {key} in {line}")
                failed = True
        if level.get("obstacles") not in ("scripted", "tags"):
            print(f"{policy}: unknown obstacle mode in {line}")
            failed = True
        names = level.get("obstacleNames", [])
        if len(names) != level.get("chunks") or not all(isinstance(n, list) for n in names):
            print(f"{policy}: obstacleNames is not one list per chunk in {line}")
            failed = True
        lost = level.get("lost", {})
        if not isinstance(lost, dict) or not all(isinstance(v, int) and v > 0 for v in lost.values()):
            print(f"{policy}: lost is not a count per kind in {line}")
            failed = True
        arrows = level.get("arrows", {})
        if not all(isinstance(arrows.get(k), int) for k in ("shot", "hit", "killed")) or not (
                arrows["shot"] >= arrows["hit"] >= arrows["killed"] >= lost.get("arrow", 0)):
            print(f"{policy}: the arrows are not shot >= hit >= killed >= lost to arrows in {line}")
            failed = True
        for tower in level.get("towers", []):
            # A tower takes at most one hit past its health: the one that fells it.
            if not (isinstance(tower.get("health"), int) and 0 <= tower.get("hits", -1) <= tower["health"] + 1):
                print(f"{policy}: a tower's hits do not fit its health in {line}")
                failed = True
        if level.get("result") not in ("WIN", "LOSE", "LOSE_BOSS"):  # a stuck run says STALLED
            print(f"{policy}: unknown result in {line}")
            failed = True
        for gate in level.get("gates", []):
            side = gate["sides"][gate["taken"]]
            value = int(side[1:])
            expected = gate["before"] + value if side[0] == "+" else gate["before"] * value
            if "after" in gate and gate["after"] != expected:
                print(f"{policy}: level {level['level']}: {side} on {gate['before']} gave {gate['after']}, not {expected}")
                failed = True
sys.exit(1 if failed else 0)
PYTHON
exit $status
