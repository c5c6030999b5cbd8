#!/usr/bin/env bash
# The autoplay bot on data whose player crowd cannot load: the game keeps running on its start
# panel with the data error in the log, and the bot reports the run as stuck and exits 1 instead
# of waiting for ever, saying which seed and level stalled and how to play it again.
set -u
vornly="$1"
data="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"
sed -i 's/"_vibroKill"/"_vibroKillMisspelt"/' "$work/data/templates/crowd/human_player.json"
output=$(timeout 120 "$vornly" --autoplay --levels 2 --headless --seed 1 --data "$work/data" --save-dir "$work/save" 2>&1)
status=$?
echo "$output" | tail -5
if [ "$status" -ne 1 ]; then
  echo "expected exit status 1, got $status"
  exit 1
fi
echo "$output" | grep -q '_vibroKillMisspelt' || { echo "the data error does not name the field"; exit 1; }
echo "$output" | grep -q '"result":"STALLED"' || { echo "no STALLED line"; exit 1; }
echo "$output" | grep -Eq 'stalled at seed 1, level 1 \(play 1\); to play it again: .*vornly --autoplay --headless --seed 1 --policy best --data [^ ]+ --save-dir [^ ]+ --levels 1$' ||
  { echo "no line with the seed, the level and the command that plays it again"; exit 1; }
