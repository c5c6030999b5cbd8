#!/usr/bin/env bash
# The crowd demo with one seed: the fight trades one for one (60 against 40 leaves 20), the enemy
# crowd's end is announced exactly once, the player's never, and a second run prints the same line.
set -u
vornly="$1"
save_dir="$2"
run() {
  rm -rf "$save_dir"
  "$vornly" --headless --scene crowd-demo --frames 1800 --seed 1 --save-dir "$save_dir" | grep '^{"'
}
first=$(run) || { echo "no report line"; exit 1; }
second=$(run) || { echo "no report line on the second run"; exit 1; }
echo "$first"
status=0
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
