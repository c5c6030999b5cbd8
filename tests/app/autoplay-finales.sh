#!/usr/bin/env bash
# The bot plays ten levels headless: the run exits 0, and its lines pass the finale checker (a
# boss on every fifth level, the stair elsewhere, the coins of each finale, a lost boss resumed).
set -u
vornly="$1"
data="$2"
levels="${3:-10}"
seed="${4:-1}"
policy="${5:-best}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$vornly" --autoplay --levels "$levels" --headless --seed "$seed" --policy "$policy" >"$work/out" 2>"$work/err"
status=$?
grep '^{' "$work/out"
if [ "$status" -ne 0 ]; then
  echo "exit status $status"
  tail -5 "$work/err"
  exit 1
fi
python3 "$(dirname "$0")/finale-lines.py" "$data/config/tuning.json" <"$work/out"
