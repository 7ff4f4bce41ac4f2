#!/usr/bin/env bash
# The installed copy, away from its checkout (CTest install_firstday):
#   1. cmake --install into a temporary prefix; the programs, share/q5tav/, the desktop
#      entry and the icon are there, and no installed program names the
#      checkout's or the build folder's share/;
#   2. the first-day test, copied into <prefix>/bin beside the installed programs, runs from
#      another working folder with a bare environment: it finds <prefix>/share/q5tav/ and the
#      installed q5_ftp and q5_autosender, and <prefix>/bin has no share/ to fall back to;
#   3. the installed q5tav starts on a new data folder and copies its shipped files from
#      <prefix>/share/q5tav/ (a file put only there reaches the new folder).
# Usage: install_check.sh <cmake> <build folder> <test_firstday> <checkout>
set -euo pipefail

cmake=$1
build=$2
firstday=$3
checkout=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/q5tav-install.XXXXXX")
q5tav_pid=
cleanup() {
  if [ -n "$q5tav_pid" ]; then kill "$q5tav_pid" 2>/dev/null || true; wait "$q5tav_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "install_check: $*" >&2; exit 1; }

prefix=$work/prefix
mkdir -p "$work/run" "$work/home" "$work/tmp"
mkdir -m 700 "$work/runtime"

# A bare environment: nothing of the checkout or the build folder, its own temporary folder.
bare_env=(env -i "HOME=$work/home" "PATH=/usr/local/bin:/usr/bin:/bin" "LANG=C.UTF-8" "TMPDIR=$work/tmp"
  "XDG_RUNTIME_DIR=$work/runtime" "QT_QPA_PLATFORM=offscreen")

# ---- 1. the installation ----
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }
for p in q5tav q5_ftp q5_stepmail q5_eachsender q5_autosender; do
  [ -x "$prefix/bin/$p" ] || fail "bin/$p not installed"
done
for f in share/q5tav/system/dbconfig.ini share/q5tav/Html share/applications/q5tav.desktop \
         share/icons/hicolor/scalable/apps/q5tav.svg; do
  [ -e "$prefix/$f" ] || fail "$f not installed"
done
[ ! -e "$prefix/share/q5tav/applications" ] && [ ! -e "$prefix/share/q5tav/q5tav.desktop" ] ||
  fail "the desktop entry must not be among the shipped files of a new data folder"
links=$(find "$prefix" -type l)
[ -z "$links" ] || fail "links in the installation (they may reach the checkout): $links"
for p in "$prefix"/bin/*; do
  for shipped in "$checkout/share" "$build/share"; do
    if grep -qF "$shipped" "$p"; then fail "$p names $shipped"; fi
  done
done

# ---- 2. the first-day test against the installed copy ----
cp "$firstday" "$prefix/bin/test_firstday"
[ ! -e "$prefix/bin/share" ] || fail "bin/share exists"
(cd "$work/run" && "${bare_env[@]}" "$prefix/bin/test_firstday") || fail "the first-day test failed on the installed copy"

# ---- 3. the installed program's first start on a new data folder ----
# It copies share/q5tav/, makes its databases, then asks for the first user and waits for an
# answer nobody gives: the main database appearing means the copy is over; then it ends.
marker=installed_copy_check.txt
echo "from $prefix/share/q5tav" >"$prefix/share/q5tav/$marker"
data=$work/data
(cd "$work/run" && exec "${bare_env[@]}" "Q5TAV_FOLDER=$data" "$prefix/bin/q5tav" >"$work/q5tav.log" 2>&1) &
q5tav_pid=$!
for _ in $(seq 1 1200); do
  [ -f "$data/db/Q5TavDB.mdb" ] && break
  kill -0 "$q5tav_pid" 2>/dev/null || { cat "$work/q5tav.log"; fail "q5tav ended before it made its databases"; }
  sleep 0.1
done
[ -f "$data/db/Q5TavDB.mdb" ] || { cat "$work/q5tav.log"; fail "q5tav made no databases in the new data folder"; }
kill "$q5tav_pid" 2>/dev/null || true
wait "$q5tav_pid" 2>/dev/null || true
q5tav_pid=
cmp -s "$prefix/share/q5tav/system/dbconfig.ini" "$data/system/dbconfig.ini" ||
  fail "the new data folder has no system/dbconfig.ini from the installed share/"
[ -f "$data/$marker" ] || fail "the new data folder's files did not come from the installed share/"
echo "install_check: the installed copy passed"
