# Shared by the demo scene checks (sourced): the arguments are the game and a save directory.
#   demo_run SCENE FRAMES [ARGS...]   plays the scene headless with seed 1 (and ARGS) in a fresh
#                           save directory and prints its report line; the run's log goes to $log.
#   demo_same_line_twice FIRST SECOND   says so, and sets status=1, when the first run printed
#                           other than exactly one line or the second run printed another.
vornly="$1"
save_dir="$2"
log="$save_dir.log"
status=0
mkdir -p "$(dirname "$save_dir")"
demo_run() {
  rm -rf "$save_dir"
  "$vornly" --headless --scene "$1" --frames "$2" --seed 1 --save-dir "$save_dir" "${@:3}" 2>"$log" | grep '^{"'
}
demo_same_line_twice() {
  if [ "$(grep -c '^{"' <<<"$1")" -ne 1 ]; then
    echo "expected exactly one report line"
    status=1
  fi
  if [ "$1" != "$2" ]; then
    echo "a second run with the same seed printed: $2"
    status=1
  fi
}
