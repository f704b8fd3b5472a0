#!/usr/bin/env bash
# scripts/setup.sh while another package install holds the package manager's lock: it says so
# once, runs apt-get only once the lock is free (asking apt-get to wait for the dpkg lock too),
# and gives up with an error past its wait. Nothing is installed: apt-get, dpkg-query, id and
# sudo are fakes on PATH, and the lock is a file of the test's own, held with flock(1).
# Usage: setup_lock_test.sh <source folder>
set -euo pipefail
SOURCE="$1"
WORK=$(mktemp -d)
trap 'touch "$WORK/release"; wait 2>/dev/null; rm -rf "$WORK"' EXIT
LOCK="$WORK/lock-frontend"
touch "$LOCK"

fail() {
  echo "FAIL: $*" >&2
  for f in "$WORK"/out "$WORK"/err "$WORK"/apt.log; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done >&2
  exit 1
}

# The fakes: every package missing, a user who is not root, sudo that runs the command, and an
# apt-get that writes down its arguments and whether the lock was free when it ran.
mkdir "$WORK/bin"
cat >"$WORK/bin/dpkg-query" <<'EOF'
#!/bin/sh
exit 1
EOF
cat >"$WORK/bin/id" <<'EOF'
#!/bin/sh
echo 1000
EOF
cat >"$WORK/bin/sudo" <<'EOF'
#!/bin/sh
exec "$@"
EOF
cat >"$WORK/bin/apt-get" <<EOF
#!/bin/sh
if flock -n "$LOCK" true; then state=free; else state=held; fi
echo "\$state \$*" >>"$WORK/apt.log"
EOF
chmod +x "$WORK"/bin/*

# Holds the lock until the test lets it go; returns once it is held.
hold_lock() {
  rm -f "$WORK/held" "$WORK/release"
  flock "$LOCK" sh -c "touch '$WORK/held'; while [ ! -e '$WORK/release' ]; do sleep 0.1; done" &
  while [ ! -e "$WORK/held" ]; do sleep 0.1; done
}

run_setup() {
  rm -f "$WORK/apt.log"
  PATH="$WORK/bin:$PATH" VT_APT_LOCKS="$WORK/none $LOCK" VT_APT_LOCK_WAIT="$1" \
    bash "$SOURCE/scripts/setup.sh" >"$WORK/out" 2>"$WORK/err"
}

# 1. The lock is held, then let go: setup waits, saying so once, then installs.
hold_lock
run_setup 600 &
setup=$!
for _ in $(seq 600); do
  grep -q "waiting for it to finish" "$WORK/out" 2>/dev/null && break
  sleep 0.1
done
grep -q "waiting for it to finish" "$WORK/out" || fail "setup.sh did not say it waits"
[ ! -e "$WORK/apt.log" ] || fail "apt-get ran while the lock was held"
kill -0 "$setup" 2>/dev/null || fail "setup.sh ended while the lock was held"
touch "$WORK/release"
wait "$setup" || fail "setup.sh failed once the lock was free"
[ "$(grep -c "waiting for it to finish" "$WORK/out")" -eq 1 ] || fail "the wait was told more than once"
grep -q "$LOCK, process [0-9]*, " "$WORK/out" || fail "the wait does not name the lock and its holder"
[ "$(grep -c '^free .*DPkg::Lock::Timeout=600 update' "$WORK/apt.log")" -eq 1 ] ||
  fail "apt-get update did not run once with the lock free"
[ "$(grep -c '^free .*DPkg::Lock::Timeout=600 install' "$WORK/apt.log")" -eq 1 ] ||
  fail "apt-get install did not run once with the lock free"
! grep -q '^held' "$WORK/apt.log" || fail "apt-get ran while the lock was held"

# 2. The lock is not let go: setup gives up past its wait, with an error, and installs nothing.
hold_lock
if run_setup 1; then fail "setup.sh succeeded while the lock was held"; fi
grep -q "still held by process" "$WORK/err" || fail "setup.sh did not say why it gave up"
[ ! -e "$WORK/apt.log" ] || fail "apt-get ran while the lock was held"
touch "$WORK/release"
wait

# 3. Nothing holds the lock: setup installs at once, saying nothing of a wait.
run_setup 600 || fail "setup.sh failed with the lock free"
! grep -q "waiting" "$WORK/out" || fail "setup.sh told of a wait with the lock free"
[ "$(grep -c '^free' "$WORK/apt.log")" -eq 2 ] || fail "apt-get did not run twice"
echo "setup.sh waits for the package manager's lock"
