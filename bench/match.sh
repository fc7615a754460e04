#!/bin/bash
# bench/match.sh - the standard qmatch runs. Each run fails (and so does the script) when engine 1, ours,
# made a fault: an illegal move, a time loss, a stall, a crash or a garbled reply.
#
#   bench/match.sh random          quendrix --Rnd against stockfish and against itself, standard and Chess960
#   bench/match.sh self A B        two builds (command lines) against each other, A is engine 1
#   bench/match.sh debian          quendrix against stockfish at Skill Level 0, toga2 and glaurung
#
# Environment: ENGINE (default build/quendrix; build/pellwick tests the 32-bit one), GAMES, TC (base+inc in
# ms), CONCURRENCY (default 4), PGN_DIR (write each run's games there).
set -u
cd "$(dirname "$0")/.."

ENGINE=${ENGINE:-build/quendrix}
CONCURRENCY=${CONCURRENCY:-4}
QMATCH=build/bench/match/qmatch
fehler=0

bauen() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null &&
    cmake --build build -j 4 --target quendrix qmatch >/dev/null || { echo "match.sh: build failed" >&2; exit 2; }
  if [ "$ENGINE" = build/pellwick ]; then cmake --build build -j 4 --target pellwick >/dev/null || exit 2; fi
}

# A Debian engine under /usr/games, installed when missing; fails with a clear word when it cannot be had.
debian_engine() {
  local name=$1
  [ -x "/usr/games/$name" ] && return 0
  echo "match.sh: installing $name with apt-get"
  if [ "$(id -u)" -ne 0 ]; then
    echo "match.sh: $name is missing and installing it needs root: apt-get install $name" >&2
    return 1
  fi
  if ! apt-get install -y -q --no-install-recommends "$name" >/dev/null 2>&1 && ! { apt-get update -q >/dev/null 2>&1 && apt-get install -y -q --no-install-recommends "$name" >/dev/null 2>&1; }; then
    echo "match.sh: cannot install $name with apt-get; skipping its runs" >&2
    return 1
  fi
  [ -x "/usr/games/$name" ] || { echo "match.sh: $name installed but /usr/games/$name is missing" >&2; return 1; }
}

# One qmatch run; a name for the log, then qmatch's arguments.
lauf() {
  local name=$1; shift
  local pgn=()
  if [ -n "${PGN_DIR:-}" ]; then mkdir -p "$PGN_DIR" && pgn=(-pgn "$PGN_DIR/$name.pgn"); fi
  echo "=== $name: qmatch $*"
  "$QMATCH" "$@" -concurrency "$CONCURRENCY" "${pgn[@]}"
  local rc=$?
  if [ $rc -ne 0 ]; then
    echo "=== $name: FAILED (engine 1 made a fault or not every game was played)"
    fehler=1
  else
    echo "=== $name: passed"
  fi
}

modus=${1:-}
case "$modus" in
  random)
    bauen
    GAMES=${GAMES:-300}
    TC=${TC:-1000+10}
    debian_engine stockfish || exit 2
    lauf random-stockfish "$ENGINE --Rnd" /usr/games/stockfish -games "$GAMES" -tc "$TC"
    lauf random-stockfish-960 "$ENGINE --Rnd" /usr/games/stockfish -games "$GAMES" -tc "$TC" -variant 960
    lauf random-self "$ENGINE --Rnd" "$ENGINE --Rnd" -games "$GAMES" -tc "$TC"
    lauf random-self-960 "$ENGINE --Rnd" "$ENGINE --Rnd" -games "$GAMES" -tc "$TC" -variant 960
    ;;
  self)
    [ $# -ge 3 ] || { echo "usage: bench/match.sh self ENGINE_A ENGINE_B" >&2; exit 2; }
    bauen
    lauf self "$2" "$3" -games "${GAMES:-200}" -tc "${TC:-10000+100}"
    ;;
  debian)
    bauen
    GAMES=${GAMES:-100}
    TC=${TC:-10000+100}
    if debian_engine stockfish; then
      lauf stockfish-skill0 "$ENGINE" /usr/games/stockfish -o2 "Skill Level=0" -n2 "stockfish skill 0" \
        -games "$GAMES" -tc "$TC"
    else
      fehler=1
    fi
    for gegner in toga2 glaurung; do
      if debian_engine "$gegner"; then
        lauf "$gegner" "$ENGINE" "/usr/games/$gegner" -games "$GAMES" -tc "$TC"
      else
        fehler=1
      fi
    done
    ;;
  *)
    sed -n '2,12s/^# \{0,1\}//p' "$0" >&2
    exit 2
    ;;
esac
exit $fehler
