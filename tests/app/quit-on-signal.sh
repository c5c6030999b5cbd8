#!/usr/bin/env bash
# A running game asked to stop by SIGTERM or SIGINT ends its frame, saves and exits cleanly.
#
# The game writes its save file at start-up and whenever a value changes, so the file alone proves
# nothing about the save at exit. The bot plays until it has reported two levels and the third has
# started (the tap that starts a level is saved to LevelCountTapToPlay; nothing is saved while the
# run goes on); the save directory is then removed, so that only the save at exit can bring the
# progress back, and the signal is sent. The file must then hold at least the taps seen. A plain
# run (no bot) must also exit with 0 on either signal.
set -u
vornly="$1"
save_dir="$2"
out="$save_dir.out"
err="$save_dir.err"
mkdir -p "$(dirname "$save_dir")"

saved_int() {
  sed -n "s/.*\"$1\": {\"int\": *\([0-9-]*\)}.*/\1/p" "$save_dir/prefs.json" 2>/dev/null
}

sanitizer_report() {
  grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$err"
}

for signal in TERM INT; do
  # --- the bot: progress made during the run survives the signal ---
  rm -rf "$save_dir"
  "$vornly" --headless --autoplay --levels 100000 --seed 1 --save-dir "$save_dir" >"$out" 2>"$err" &
  pid=$!
  played=0
  taps=0
  for _ in $(seq 1 1200); do # polls for up to two minutes
    played=$(grep -c '^{' "$out")
    taps=$(saved_int LevelCountTapToPlay)
    [ "$played" -ge 2 ] && [ "${taps:-0}" -gt "$played" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ "$played" -lt 2 ] || [ "${taps:-0}" -le "$played" ]; then
    echo "SIG$signal: gave up waiting: the bot reported $played levels, LevelCountTapToPlay '${taps}'"
    tail -20 "$err"
    kill -KILL "$pid" 2>/dev/null
    exit 1
  fi
  seen=$taps
  rm -rf "$save_dir"
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  # An interrupted bot run did not play the levels asked, so it reports failure (1), after its
  # summary line; a crash or a sanitizer report is not a clean exit.
  if [ "$status" -ne 1 ] || ! grep -q '^autoplay: ' "$err" || sanitizer_report; then
    echo "SIG$signal: the bot exited with $status without a clean summary:"
    tail -20 "$err"
    exit 1
  fi
  taps=$(saved_int LevelCountTapToPlay)
  if [ -z "$taps" ] || [ "$taps" -lt "$seen" ]; then
    echo "SIG$signal: the save at exit lost the run: LevelCountTapToPlay '${taps}', $seen before the signal"
    cat "$save_dir/prefs.json" 2>/dev/null || echo "(no prefs.json in $save_dir)"
    exit 1
  fi
  echo "SIG$signal: the bot's progress saved at exit (LevelCountTapToPlay $taps after $played levels)"

  # --- a plain run: a clean exit with 0 ---
  rm -rf "$save_dir"
  "$vornly" --headless --save-dir "$save_dir" 2>"$err" &
  pid=$!
  # The signal handlers are set before the save file is first written.
  for _ in $(seq 1 1200); do
    [ -f "$save_dir/prefs.json" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  if [ "$status" -ne 0 ] || [ ! -f "$save_dir/prefs.json" ]; then
    echo "SIG$signal: plain run exit code $status (expected 0), prefs.json present: $([ -f "$save_dir/prefs.json" ] && echo yes || echo no)"
    tail -20 "$err"
    exit 1
  fi
  echo "SIG$signal: plain run, clean exit"
done
