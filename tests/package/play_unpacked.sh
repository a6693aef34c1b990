#!/usr/bin/env bash
# The package unpacked into a temporary root and played from there, as an
# installed game: with HOME and XDG_DATA_HOME in a temporary folder it starts
# without a report, clears a game (the short cut key, two digs, every message
# answered) and keeps its save in XDG_DATA_HOME; a second start loads that
# save and clears again. The unpacked tree never changes. Last, a data folder
# where no folder can be made stops the start with a report naming it.
#   play_unpacked.sh DEB_DIR
set -euo pipefail
deb=$(ls "$1"/mogu3_*.deb)
root=$(mktemp -d)
source "$(dirname "$0")/../e2e/end_process.sh"
cleanup() {
  end_by_pid "${game_pid:-}"
  end_by_pid "${xvfb_pid:-}"
  rm -rf "$root"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; cat "$root/log" >&2 2>/dev/null || true; exit 1; }

tree="$root/tree"
dpkg-deb -x "$deb" "$tree"
inventory() { (cd "$tree" && find . -printf '%M %p\n' | LC_ALL=C sort && find . -type f -print0 | xargs -0 sha256sum | LC_ALL=C sort); }
inventory > "$root/before"

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&3 || fail "Xvfb did not start"
export DISPLAY=":$display"
unset QT_QPA_PLATFORM XDG_DATA_HOME
export HOME="$root/home" SDL_AUDIODRIVER=dummy
mkdir -p "$HOME"

boxes() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
geometry() { xdotool getwindowgeometry "$1" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}'; }
start() {
  XDG_DATA_HOME=$1 "$tree/usr/games/mogu3" >"$root/log" 2>&1 &
  game_pid=$!
}
# Waits until the game has ended, answering each of its message boxes with
# Return; sets code to its exit code and answered to the boxes answered.
finish() {
  answered=0
  for _ in $(seq 300); do
    kill -0 "$game_pid" 2>/dev/null || break
    for b in $(boxes "$1"); do
      read -r bx by < <(geometry "$b")
      xdotool mousemove $((bx + 20)) $((by + 20)) key Return 2>/dev/null || true
      answered=$((answered + 1))
    done
    sleep 0.2
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end"
  wait "$game_pid" && code=0 || code=$?
  game_pid=
}
clears() { sed -n 2p "$1" | tr -d '\r'; }

xdg="$root/data"
save="$xdg/mogu3/my.dat"
for round in 1 2; do
  start "$xdg"
  win=$(timeout 20 xdotool search --sync --onlyvisible --name '^もぐもぐ ３ｒｄＭｉｘ！！！$' | head -1) ||
    fail "round $round: the window did not appear"
  sleep 0.3
  [ -z "$(boxes '^もぐもぐ３$')" ] || fail "round $round: a message box at the start"
  grep -q 'mogu3:' "$root/log" && fail "round $round: a report at the start"
  [ "$(clears "$save")" = $((round - 1)) ] || fail "round $round: the save holds $(clears "$save") clears"
  read -r x y < <(geometry "$win")
  # From b1, Right twice reaches the short cut button (98 digs); two digs clear.
  xdotool mousemove $((x + 100)) $((y + 100)) key Right key Right key Return
  sleep 0.3
  xdotool mousemove $((x + 100)) $((y + 226)) click --repeat 2 --delay 300 1
  finish '^もぐもぐ３$'
  [ "$code" = 0 ] || fail "round $round: exit code $code"
  [ "$answered" -ge 2 ] || fail "round $round: answered $answered boxes, expected the result and the farewell"
  [ "$(clears "$save")" = "$round" ] || fail "round $round: the save holds $(clears "$save") clears"
  [ "$(grep -c $'\r$' "$save")" = 521 ] || fail "round $round: the save is not 521 CR LF lines"
done
[ "$(ls -A "$xdg/mogu3")" = my.dat ] || fail "more than the save in $xdg/mogu3: $(ls -A "$xdg/mogu3")"
[ ! -e "$HOME/.local/share/mogu3" ] || fail "a save folder in HOME although XDG_DATA_HOME was set"
inventory > "$root/after"
cmp -s "$root/before" "$root/after" || fail "the unpacked tree changed:
$(diff "$root/before" "$root/after" || true)"

# A file where the data folder should be: the start ends with a report.
echo "not a folder" > "$root/blocked"
start "$root/blocked"
finish '^ｱﾌﾟﾘｹｰｼｮﾝ ｴﾗｰ$'
[ "$code" = 1 ] || fail "a start without a save folder ended with $code"
[ "$answered" -ge 1 ] || fail "no report for the missing save folder"
grep -qF "mogu3: cannot make the folder for the save file, $root/blocked/mogu3: " "$root/log" ||
  fail "the report does not name $root/blocked/mogu3"
echo "ok: unpacked, cleared twice with the save in XDG_DATA_HOME, tree unchanged, a blocked save folder reported"
