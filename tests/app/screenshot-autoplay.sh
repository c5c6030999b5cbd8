#!/usr/bin/env bash
# The bot plays one level for a screenshot: its level line comes out, the run ends soon after the
# result panel opens (well inside the frame budget), and the picture holds that panel.
set -u
vornly="$1"
budget=5000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb-run -a "$vornly" --autoplay --levels 1 --seed 1 --size 270x480 --frames "$budget" \
  --screenshot "$work/shot.png" >"$work/out" 2>"$work/err"
status=$?
if grep -q "needs a GL context" "$work/err"; then
  echo "needs a GL context: skipped"
  exit 0
fi
cat "$work/out"
if [ "$status" -ne 0 ]; then
  echo "exit status $status"
  tail -5 "$work/err"
  exit 1
fi
python3 - "$work/out" "$budget" <<'PY'
import json, re, sys
lines = open(sys.argv[1]).read().splitlines()
budget = int(sys.argv[2])
faults = []
results = [json.loads(line)["result"] for line in lines if line.startswith("{")]
if results != ["WIN"]:
    faults.append(f"the bot's lines give {results}, not one WIN")
summary = [m for line in lines if (m := re.search(r": \d+x\d+, (\d+) frames, .*\((\d+) shadow, (\d+) interface\)", line))]
if not summary:
    faults.append("no screenshot summary line")
else:
    frames, interface = int(summary[-1].group(1)), int(summary[-1].group(3))
    if frames >= budget:
        faults.append(f"the run took the whole budget of {budget} frames")
    if interface == 0:
        faults.append("no interface drawn in the last frame (the result panel is not in the picture)")
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
PY
