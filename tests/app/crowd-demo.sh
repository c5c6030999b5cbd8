#!/usr/bin/env bash
# The crowd demo with one seed: the fight trades one for one (60 against 40 leaves 20), the enemy
# crowd's end is announced exactly once, the player's never, and a second run prints the same line.
# The scene plays on the game's tuning record, as a level does.
set -u
vornly="$1"
save_dir="$2"
log="$save_dir.log"
mkdir -p "$(dirname "$save_dir")"
run() {
  rm -rf "$save_dir"
  "$vornly" --headless --scene crowd-demo --frames 1800 --seed 1 --save-dir "$save_dir" 2>"$log" | grep '^{"'
}
first=$(run) || { echo "no report line"; exit 1; }
status=0
if grep -q 'no tuning record' "$log"; then
  grep 'no tuning record' "$log"
  status=1
fi
second=$(run) || { echo "no report line on the second run"; exit 1; }
echo "$first"
expect() {
  if ! grep -q -- "$1" <<<"$first"; then
    echo "expected $1"
    status=1
  fi
}
expect '"enemy_count":0[,}]'
expect '"player_count":20[,}]'
expect '"player_losses":40[,}]'
expect '"enemy_losses":40[,}]'
expect '"ALL_HUMAN_IN_CROWD_ENEMY_DESTROY":1[,}]'
if grep -q 'ALL_HUMAN_IN_CROWD_PALYER_DESTROY' <<<"$first"; then
  echo "the player's crowd was announced gone"
  status=1
fi
if [ "$(grep -c '^{"' <<<"$first")" -ne 1 ]; then
  echo "expected exactly one report line"
  status=1
fi
if [ "$first" != "$second" ]; then
  echo "a second run with the same seed printed: $second"
  status=1
fi
exit $status
