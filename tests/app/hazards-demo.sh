#!/usr/bin/env bash
# The hazards demo with one seed: one report line, every hazard class of the gallery placed and,
# unless it has no behaviour of its own, seen acting (its action started, or it played, swallowed,
# lifted or took a member), no gallery template skipped, the losses counted by kind, and a second
# run prints the same line.
set -u
source "$(dirname "$0")/demo-report.sh"
run() { demo_run hazards-demo 3000; }
first=$(run) || { echo "no report line"; exit 1; }
second=$(run) || { echo "no report line on the second run"; exit 1; }
echo "$first"
demo_same_line_twice "$first" "$second"
python3 - "$first" <<'PY' || status=1
import json, sys
report = json.loads(sys.argv[1].splitlines()[0])
acting = ["Rotor", "Suw", "Swatter", "SwatterSite", "SwatterButton", "SwatterButtonBridge", "SwatterCorner",
          "SwatterOne", "Thorn", "Hammer", "Pit", "Ramp", "FloorKill", "LavaFX"]
passive = ["Wall"]
hazards = report["hazards"]
faults = []
for name in acting:
    entry = hazards.get(name)
    if entry is None:
        faults.append(f"{name}: not in the gallery")
    elif entry.get("acting", 0) < 1:
        faults.append(f"{name}: placed {entry['placed']}, none acted")
for name in passive:
    if name not in hazards:
        faults.append(f"{name}: not in the gallery")
if report["skipped"]:
    faults.append(f"skipped templates: {report['skipped']}")
if report["player_start"] != 120:
    faults.append(f"the crowd started with {report['player_start']}, not 120")
if report["events"].get("TAP_TO_PLAY") != 1:
    faults.append("TAP_TO_PLAY was not emitted once")
losses = report["losses"]
if sum(losses.values()) < 1:
    faults.append("no hazard took a member")
if report["player_count"] + sum(losses.values()) > report["player_start"] + report["refilled"]:
    faults.append("more members left and lost than started and were added")
plates = report["plates"]
if plates["pressed"] != plates["placed"]:
    faults.append(f"plates pressed {plates['pressed']} of {plates['placed']}")
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
PY
exit $status
