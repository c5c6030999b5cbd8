#!/usr/bin/env bash
# The bot's options that change the run: --start-level L begins on level L + 1 of a fresh save and
# is refused, touching nothing, on a save directory that already holds a save; --hazards ignore
# plays; the summary line adds the members lost to hazards.
set -u
vornly="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
status=0
line=$("$vornly" --autoplay --levels 1 --headless --seed 1 --start-level 7 2>"$work/err" | grep '^{')
if ! echo "$line" | grep -q '"level":8,'; then
  echo "--start-level 7 did not play level 8: $line"
  status=1
fi
if ! grep -q "members lost to hazards" "$work/err"; then
  echo "the summary line does not tell the members lost to hazards:"
  cat "$work/err"
  status=1
fi
"$vornly" --autoplay --levels 1 --headless --seed 1 --hazards ignore 2>/dev/null | grep -q '^{"level":1,' || {
  echo "--hazards ignore played no level"
  status=1
}
# A save that exists is never overwritten by --start-level.
"$vornly" --autoplay --levels 1 --headless --seed 1 --save-dir "$work/save" >/dev/null 2>&1
before=$(cat "$work/save/prefs.json")
if "$vornly" --autoplay --levels 1 --headless --seed 1 --save-dir "$work/save" --start-level 40 >/dev/null 2>"$work/refused"; then
  echo "--start-level on an existing save was accepted"
  status=1
fi
grep -q -- "--start-level wants a fresh save" "$work/refused" || {
  echo "the refusal does not name --start-level:"
  cat "$work/refused"
  status=1
}
[ "$before" = "$(cat "$work/save/prefs.json")" ] || { echo "the refused run changed the save"; status=1; }
# A fresh --save-dir takes it.
"$vornly" --autoplay --levels 1 --headless --seed 1 --save-dir "$work/fresh" --start-level 2 2>/dev/null |
  grep -q '^{"level":3,' || { echo "--start-level 2 on a fresh --save-dir did not play level 3"; status=1; }
exit $status
