#!/usr/bin/env bash
# A long autoplay run (release build): every level ends with a result (none "STALLED"), the game
# exits cleanly, and the backstops' warnings are counted for the record (a fall below the road, a
# fight without a trade: both should stay at 0), and the lines pass the finale checker.
set -u
vornly="$1"
seed="$2"
policy="$3"
levels="$4"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$(date +%s)
"$vornly" --autoplay --levels "$levels" --headless --seed "$seed" --policy "$policy" >"$work/out" 2>"$work/err"
status=$?
lines=$(grep -c '^{' "$work/out")
wins=$(grep -c '"result":"WIN"' "$work/out")
fallen=$(grep -c 'fell below the road' "$work/err")
stuck=$(grep -c 'made no trade' "$work/err")
echo "seed $seed, $policy: $lines levels, $wins won, $(( $(date +%s) - start )) s;" \
  "members fallen below the road: $fallen, fights without a trade: $stuck"
grep '^autoplay:' "$work/err"
failed=0
if grep -q '"result":"STALLED"' "$work/out"; then
  grep -E 'Autoplay: (stuck|stalled)' "$work/err"
  failed=1
fi
if [ "$status" -ne 0 ] || [ "$lines" -ne "$levels" ]; then
  echo "exit status $status after $lines of $levels levels"
  grep -E '^vornly: SIG' "$work/err"
  tail -5 "$work/err"
  failed=1
fi
python3 "$(dirname "$0")/finale-lines.py" "$(dirname "$0")/../../data/config/tuning.json" <"$work/out" >"$work/finales" ||
  failed=1
tail -8 "$work/finales"
exit $failed
