#!/usr/bin/env bash
# A running game asked to stop by SIGTERM or SIGINT ends its frame, saves and exits with 0.
set -u
vornly="$1"
save_dir="$2"
for signal in TERM INT; do
  rm -rf "$save_dir"
  "$vornly" --headless --save-dir "$save_dir" &
  pid=$!
  # Wait for the game to open its save directory (it is running its loop by then).
  for _ in $(seq 1 100); do
    [ -f "$save_dir/prefs.json" ] || [ -d "$save_dir" ] && break
    sleep 0.05
  done
  sleep 0.3
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "SIG$signal: exit code $status, expected 0"
    exit 1
  fi
  if [ ! -f "$save_dir/prefs.json" ]; then
    echo "SIG$signal: no prefs.json saved in $save_dir"
    exit 1
  fi
  echo "SIG$signal: clean exit, progress saved"
done
