#!/usr/bin/env bash
# The towers demo with one seed: one report line; the crowd of 80 meets the archers, then the tower
# of health 25, which takes exactly 26 hits, each costing one member, and falls; its label read 25
# down to 0 and then 0 again at the fall (and nothing after); the losses by cause add up to the
# crowd's start minus its end; arrows were shot and some killed; nothing is logged as a warning or
# an error (no member falls off the track); a second run prints the same line.
set -u
source "$(dirname "$0")/demo-report.sh"
run() { demo_run towers-demo 3000; }
first=$(run) || { echo "no report line"; exit 1; }
second=$(run) || { echo "no report line on the second run"; exit 1; }
echo "$first"
if grep -q '\[[WE]\]' "$log"; then
  echo "the demo logged warnings or errors:"
  grep '\[[WE]\]' "$log" | head -5
  status=1
fi
demo_same_line_twice "$first" "$second"
python3 - "$first" <<'PY' || status=1
import json, sys
report = json.loads(sys.argv[1].splitlines()[0])
faults = []
if report["player_start"] != 80:
    faults.append(f"the crowd started with {report['player_start']}, not 80")
towers = report["towers"]
if len(towers) != 1:
    faults.append(f"expected one tower, found {len(towers)}")
else:
    tower = towers[0]
    if tower["health"] != 25:
        faults.append(f"the tower started with health {tower['health']}, not 25")
    if tower["hits"] != 26:
        faults.append(f"the tower took {tower['hits']} hits, not 26")
    if not tower["dead"]:
        faults.append("the tower did not fall")
    expected = list(range(25, -1, -1)) + [0]
    if tower["label"] != expected:
        faults.append(f"the label read {tower['label']}, not 25 down to 0 and 0 again")
losses = report["losses"]
if losses.get("tower") != 26:
    faults.append(f"the tower cost {losses.get('tower')} members, not 26")
lost = report["player_start"] - report["player_count"]
if sum(losses.values()) != lost:
    faults.append(f"the losses by cause {losses} add up to {sum(losses.values())}, not the {lost} lost")
if losses.get("other", 0) != 0:
    faults.append(f"{losses['other']} members died of no known cause")
arrows = report["arrows"]
if not arrows["shot"] >= arrows["hit"] >= arrows["killed"] > 0:
    faults.append(f"arrows {arrows}: expected shot >= hit >= killed > 0")
if losses.get("arrow", 0) != arrows["killed"]:
    faults.append(f"the arrows killed {arrows['killed']} but the ledger has {losses.get('arrow', 0)}")
if report["events"].get("TAP_TO_PLAY") != 1:
    faults.append("TAP_TO_PLAY was not emitted once")
if report["events"].get("ALL_HUMAN_IN_CROWD_ENEMY_DESTROY", 0) < 2:
    faults.append("the archers and the tower did not both end")
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
PY
exit $status
