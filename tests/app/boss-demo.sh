#!/usr/bin/env bash
# The boss demo with one seed. A won fight: 60 members against a fresh boss of 20 — the boss dies
# (its saved health 0 or less), the level's coins are the boss reward, WIN is emitted once, and a
# second run prints the same line. A fight lost twice on one save: 15 members against a boss of
# 50 — the first run leaves it alive with its health saved; the second run resumes that boss
# (boss_hp_before is the first run's boss_hp_after, the start health and equipment the same) and
# leaves it lower still. Nothing is logged as an error.
set -u
source "$(dirname "$0")/demo-report.sh"
won() {
  rm -rf "$save_dir"
  "$vornly" --headless --scene boss-demo --members 60 --boss-hp 20 --frames 2500 --seed 1 --save-dir "$save_dir" \
    2>"$log" | grep '^{"'
}
first=$(won) || { echo "no report line"; exit 1; }
second=$(won) || { echo "no report line on the second run"; exit 1; }
echo "$first"
demo_same_line_twice "$first" "$second"
if grep -q '\[E\]' "$log"; then
  echo "the demo logged errors:"
  grep '\[E\]' "$log" | head -5
  status=1
fi
rm -rf "$save_dir"
lost() { "$vornly" --headless --scene boss-demo --members 15 --boss-hp 50 --frames 2500 --seed 1 \
           --save-dir "$save_dir" 2>"$log" | grep '^{"'; }
lost1=$(lost) || { echo "no report line for the first lost fight"; exit 1; }
lost2=$(lost) || { echo "no report line for the second lost fight"; exit 1; }
echo "$lost1"
echo "$lost2"
python3 - "$first" "$lost1" "$lost2" <<'PY' || status=1
import json, sys
won, lost1, lost2 = (json.loads(arg.splitlines()[0]) for arg in sys.argv[1:])
faults = []
if won["finale"] != "boss":
    faults.append(f"finale {won['finale']!r}, not 'boss'")
if won["events"].get("WIN") != 1 or won["boss_hp_after"] > 0:
    faults.append(f"the boss of 20 did not die: {won}")
if won["boss_hp_start"] != 20 or won["boss_hp_before"] != 20:
    faults.append(f"the fresh boss did not start at 20: {won}")
if won["coins"] != 200:
    faults.append(f"a killed boss paid {won['coins']}, not the boss reward 200")
for name, run in (("first", lost1), ("second", lost2)):
    if run["events"].get("ALL_HUMAN_IN_CROWD_PALYER_DESTROY") != 1 or run["events"].get("WIN"):
        faults.append(f"the {name} lost fight did not end with the player's crowd: {run}")
    if run["coins"] != 60:
        faults.append(f"the {name} lost fight paid {run['coins']}, not the loser's reward 60")
if lost1["boss_hp_before"] != 50 or not 0 < lost1["boss_hp_after"] < 50:
    faults.append(f"the first lost fight: {lost1['boss_hp_before']} -> {lost1['boss_hp_after']}")
if lost2["boss_hp_before"] != lost1["boss_hp_after"]:
    faults.append(f"the retry started at {lost2['boss_hp_before']}, not at {lost1['boss_hp_after']}")
if lost2["boss_hp_start"] != 50 or lost2["boss_equip"] != lost1["boss_equip"]:
    faults.append(f"the retry is another boss: start {lost2['boss_hp_start']}, equipment {lost2['boss_equip']}")
if not lost2["boss_hp_after"] < lost2["boss_hp_before"]:
    faults.append(f"the retry cost the boss nothing: {lost2['boss_hp_before']} -> {lost2['boss_hp_after']}")
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
PY
exit $status
