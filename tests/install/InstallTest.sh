#!/usr/bin/env bash
# Installs the build into a staging folder as a packager would
# (DESTDIR=STAGE cmake --install BUILD) and checks what lands there: the file
# list against the expected one, the Skins link of the plug-in folder, the
# SONAMEs, RUNPATHs and exported symbols of the libraries, and the installed
# apps, run from the staging folder in a clean environment (no source tree,
# no build tree, a home of their own) against the installed plug-in, skins and
# examples. Usage: InstallTest.sh install.conf (written by CMake).
set -euo pipefail
# shellcheck source=/dev/null
source "$1"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs an installed app with a clean environment from the work folder:
# run NAME STATUS_FILE OUT_FILE ERR_FILE ARGS...
run() {
  local app=$1 status=$2 out=$3 err=$4
  shift 4
  local code=0
  (cd "$work/cwd" && env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_CONFIG_DIRS="$work/xdg" TUNEBEACON_REGISTRY="$work/registry.ini" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    "$stage$bindir/$app" "$@" >"$out" 2>"$err") || code=$?
  echo "$code" >"$status"
}

# expect_run STATUS NAME ARGS...: runs and checks the exit status; the output
# is in $work/out and $work/err afterwards.
expect_run() {
  local want=$1
  shift
  run "$1" "$work/status" "$work/out" "$work/err" "${@:2}"
  local got
  got=$(cat "$work/status")
  if [ "$got" != "$want" ]; then
    fail "$* exited $got, not $want"
    sed 's/^/  stdout: /' "$work/out" >&2
    sed 's/^/  stderr: /' "$work/err" >&2
  fi
}

expect_in() {
  local file=$1 text=$2 what=$3
  grep -qF -- "$text" "$file" || fail "$what: no '$text' in $(head -c 600 "$file")"
}

mkdir -p "$work/cwd" "$work/home" "$work/xdg"

# --- The installation itself.
DESTDIR=$stage cmake --install "$build" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  fail "cmake --install failed"
  exit 1
}

# --- The file list: the expected files, and the skins and examples as they
# are in the source tree.
{
  cat "$expected"
  (cd "$source/skins" && find . -type f ! -name CMakeLists.txt | sed "s|^\.|$skinsdir|")
  (cd "$source/examples" && find . -type f ! -name CMakeLists.txt | sed "s|^\.|$examplesdir|")
} | sort >"$work/expected"
(cd "$stage" && find . ! -type d | sed 's|^\.||') | sort >"$work/installed"
if ! diff -u "$work/expected" "$work/installed" >"$work/files.diff"; then
  fail "the installed files differ from the expected list (- expected, + installed):"
  cat "$work/files.diff" >&2
fi

# --- The plug-in folder finds the skins through its link.
link=$stage$plugindir/Skins
if [ "$(readlink "$link" || true)" != "$skins_from_plugin" ]; then
  fail "$plugindir/Skins does not link to $skins_from_plugin"
fi
[ -f "$link/Adaptive/Config.INI" ] || fail "the Skins link does not lead to the skins"

# --- SONAMEs and RUNPATHs.
dynamic() { readelf -d "$1" | sed -n "s/.*($2).*\[\(.*\)\]/\1/p"; }
for lib in libtunebeacon libtb_desktop libtb_ftp; do
  [ "$(dynamic "$stage$plugindir/$lib.so.$version" SONAME)" = "$lib.so.$major" ] ||
    fail "the SONAME of $lib.so.$version is not $lib.so.$major"
done
[ "$(dynamic "$stage$plugindir/libtunebeacon.so.$version" RUNPATH)" = "\$ORIGIN" ] ||
  fail "the plug-in's RUNPATH is not \$ORIGIN"
for app in tunebeacon-host tunebeacon-render; do
  [ "$(dynamic "$stage$bindir/$app" RUNPATH)" = "\$ORIGIN/$plugin_from_bin" ] ||
    fail "the RUNPATH of $app is not \$ORIGIN/$plugin_from_bin"
done

# --- Exports: the plug-in its four entry points, the desktop and FTP
# libraries their own namespace and nothing of the code linked into them.
plugin_exports=$(nm -D --defined-only "$stage$plugindir/libtunebeacon.so.$version" | awk '{print $3}' | sort | tr '\n' ' ')
[ "$plugin_exports" = "DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer " ] ||
  fail "the plug-in exports $plugin_exports"
for pair in libtb_desktop:desktop libtb_ftp:ftp; do
  lib=${pair%%:*} space=${pair#*:}
  nm -DC --defined-only "$stage$plugindir/$lib.so.$version" | cut -d' ' -f3- >"$work/exports"
  grep -Ev "^(|typeinfo for |typeinfo name for |vtable for )$space::" "$work/exports" >"$work/foreign" || true
  if [ -s "$work/foreign" ]; then
    fail "$lib exports more than its namespace $space:"
    head -20 "$work/foreign" >&2
  fi
  grep -q "^$space::" "$work/exports" || fail "$lib exports nothing of its namespace $space"
done

# --- The installed host.
expect_run 0 tunebeacon-host --version
[ "$(head -2 "$work/out" | tr '\n' ' ')" = "Tune Beacon Version $version " ] ||
  fail "tunebeacon-host --version says $(cat "$work/out")"
expect_in "$work/out" "Skins folder: $stage$plugindir/Skins/" "tunebeacon-host --version"
expect_run 0 tunebeacon-host --help
expect_in "$work/out" "usage: tunebeacon-host" "tunebeacon-host --help"
expect_run 2 tunebeacon-host --frobnicate
expect_in "$work/err" "unexpected argument '--frobnicate'" "tunebeacon-host --frobnicate"
expect_in "$work/err" "usage: tunebeacon-host" "tunebeacon-host --frobnicate"
# Not registered yet: the message names the installed plug-in.
expect_run 2 tunebeacon-host --seconds 1
expect_in "$work/err" "--register $stage$plugindir/libtunebeacon.so" "an unregistered run"
expect_run 0 tunebeacon-host --register "$stage$plugindir/libtunebeacon.so"
# A plain run plays the installed example library with the installed skins.
expect_run 0 tunebeacon-host --seconds 20 --speed max --events "$work/events.jsonl" --frames "$work/frames"
expect_in "$work/events.jsonl" '"event":"track"' "the host's events"
expect_in "$work/events.jsonl" '"state":"Shown"' "the host's events"
if grep -q '"event":"message"' "$work/events.jsonl"; then
  fail "the installed host showed a message box: $(grep '"event":"message"' "$work/events.jsonl")"
fi
[ -f "$work/frames/frame-0001.png" ] || fail "the installed host wrote no frame"

# --- The installed preview tool, on every installed skin, with the installed
# example library by default.
expect_run 0 tunebeacon-render --version
[ "$(head -2 "$work/out" | tr '\n' ' ')" = "Tune Beacon Version $version " ] ||
  fail "tunebeacon-render --version says $(cat "$work/out")"
expect_run 0 tunebeacon-render --help
expect_in "$work/out" "usage: tunebeacon-render" "tunebeacon-render --help"
for skin in "$stage$skinsdir"/*/; do
  name=$(basename "$skin")
  expect_run 0 tunebeacon-render "$skin" --out "$work/$name.png"
  expect_in "$work/out" "size " "tunebeacon-render $name"
  [ -s "$work/err" ] && fail "tunebeacon-render $name reported: $(cat "$work/err")"
  [ -s "$work/$name.png" ] || fail "tunebeacon-render $name wrote no picture"
done
expect_run 2 tunebeacon-render "$stage$skinsdir/Adaptive" --out "$work/adaptive.jpg"
expect_in "$work/err" "--out needs a file name ending in .png" "tunebeacon-render --out adaptive.jpg"
expect_in "$work/err" "usage: tunebeacon-render" "tunebeacon-render --out adaptive.jpg"
expect_run 3 tunebeacon-render "$stage$skinsdir/Adaptive" --out "$work/missing/adaptive.png"

# --- The manual pages are roff pages of the installed version.
for page in man1/tunebeacon-host.1 man1/tunebeacon-render.1 man5/tunebeacon-skin.5; do
  file=$(find "$stage" -path "*/man/$page")
  grep -q "^\.TH .*\"Tune Beacon $version\"" "$file" || fail "$page has no .TH line of version $version"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures checks of the installed tree failed" >&2
  exit 1
fi
echo "the staged installation has every expected file and runs"
