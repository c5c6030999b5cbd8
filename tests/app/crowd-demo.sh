#!/usr/bin/env bash
# The crowd demo with one seed: the fight trades one for one (60 against 40 leaves 20), the enemy
# crowd's end is announced exactly once, the player's never, and a second run prints the same line.
# The scene plays on the game's tuning record, as a level does.
set -u
source "$(dirname "$0")/demo-report.sh"
run() { demo_run crowd-demo 1800; }
first=$(run) || { echo "no report line"; exit 1; }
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
demo_same_line_twice "$first" "$second"
exit $status
