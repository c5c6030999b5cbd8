#!/usr/bin/env bash
# The stair demo with one seed: a crowd of 250 arrives, 200 climb (the trim), every one of them is
# left on a step, the highest step is the one the 200's pyramid reaches (28 rows: step 27), the
# coins are that step's pay (1 + 0.2 (n - 1)) x EarnedStairs on a fresh save (no income upgrade),
# the crowd's end wins once; a crowd of one takes step 0 for 0.8 x and logs the confetti error;
# a second run prints the same line.
set -u
source "$(dirname "$0")/demo-report.sh"
earned=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['_earnedStair'])" \
  "$(dirname "$0")/../../data/config/tuning.json")
check() {
  python3 - "$1" "$2" "$3" "$earned" <<'PY'
import json, math, sys
report = json.loads(sys.argv[1].splitlines()[0])
members, step, earned = int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
faults = []
if report["finale"] != "stair":
    faults.append(f"finale {report['finale']}, not stair")
if report["stair_members"] != members:
    faults.append(f"{report['stair_members']} members on the stair, not {members}")
if report["stair_step"] != step:
    faults.append(f"highest step {report['stair_step']}, not {step}")
pay = math.trunc((10 + 2 * (report["stair_step"] - 1)) * earned / 10)
if report["coins"] != pay:
    faults.append(f"coins {report['coins']}, not {pay} for step {report['stair_step']}")
events = report["events"]
if events.get("STAIRS_STEP_COLLISION") != members:
    faults.append(f"{events.get('STAIRS_STEP_COLLISION')} step touches, not one per member ({members})")
for name in ("WIN", "ON_FINISH_STAIR", "ALL_HUMAN_IN_CROWD_PALYER_DESTROY", "TAP_TO_PLAY"):
    if events.get(name) != 1:
        faults.append(f"{name} emitted {events.get(name, 0)} times, not once")
if events.get("CAMERA_NEW_STATE", 0) < 1:
    faults.append("the camera was never sent to the stair pose")
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
PY
}
first=$(demo_run stair-demo 1200 --members 250) || { echo "no report line"; exit 1; }
second=$(demo_run stair-demo 1200 --members 250) || { echo "no report line on the second run"; exit 1; }
echo "$first"
demo_same_line_twice "$first" "$second"
check "$first" 200 27 || status=1
one=$(demo_run stair-demo 900 --members 1) || { echo "no report line for a crowd of one"; exit 1; }
echo "$one"
check "$one" 1 0 || status=1
grep -q "Error Confetty 0" "$log" || { echo "a crowd of one did not log the confetti error"; status=1; }
exit $status
