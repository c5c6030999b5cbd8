#!/usr/bin/env bash
# The autoplay bot's game dying of a fatal signal (SIGSEGV sent to it mid-run) first writes which
# signal, the seed, where the run was and the command that plays that level again.
set -u
vornly="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$vornly" --autoplay --levels 50 --headless --seed 4 >"$work/out" 2>"$work/err" &
pid=$!
# Once a level line is out the bot is between levels or in the next one.
for _ in $(seq 1 600); do
  grep -q '^{' "$work/out" && break
  sleep 0.05
done
grep -q '^{' "$work/out" || { echo "no level finished"; kill "$pid"; exit 1; }
kill -s SEGV "$pid"
wait "$pid"
status=$?
grep '^vornly: SIGSEGV' "$work/err"
if [ "$status" -eq 0 ]; then
  echo "the game went on after SIGSEGV"
  exit 1
fi
note=$(grep '^vornly: SIGSEGV during autoplay seed 4, ' "$work/err") || { echo "no crash note naming the seed"; exit 1; }
echo "$note" | grep -Eq 'to play it again: .*vornly --autoplay --headless --seed 4 --policy best --levels [0-9]+$' ||
  { echo "the note gives no command that plays the level again"; exit 1; }
