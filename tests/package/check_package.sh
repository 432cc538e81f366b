#!/usr/bin/env bash
# Builds the Debian package from a built build folder and checks it as a user
# and a distribution meet it: what it holds, that lintian finds no error and
# no warning in it, that apt can meet its dependencies, and that both
# programs, unpacked into a scratch root, start under Xvfb, show a window with
# an icon, open «График и сходимость» after a press, and end with exit code 0
# when the main window is closed, and that each presses from a terminal with
# no display. Last, that
# `cmake --install` installs the same files but the package's own.
#   tests/package/check_package.sh build/release
# The package is left in BUILD_DIR/package.
set -euo pipefail

programs=(fracquad trigquad)
sizes=(16 22 24 32 48 64 128 256)
app_id_prefix=org.mcquad.
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
estimate_window="График и сходимость"
# The windows beside the main one in Russian, whatever the locale of the run.
export LANGUAGE=ru

fail() {
  echo "check_package: $*" >&2
  exit 1
}

# Starts each program from the unpacked root, presses once, opens its
# estimate window and closes the main window; runs under xvfb-run.
show_windows() {
  local root="$1" program pid window icon status estimate owner
  for program in "${programs[@]}"; do
    # What the windows remember is kept in the scratch root.
    XDG_DATA_DIRS="$root/usr/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" XDG_CONFIG_HOME="$root/config" \
      "$root/usr/bin/$program" >"$root/$program.log" 2>&1 &
    pid=$!
    window="$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)" || true
    if [ -z "$window" ]; then
      kill "$pid" 2>/dev/null || true
      cat "$root/$program.log" >&2
      fail "$program showed no window"
    fi
    echo "$program: window \"$(xdotool getwindowname "$window")\", class $(xprop -id "$window" WM_CLASS | cut -d= -f2)"
    icon="$(xprop -id "$window" _NET_WM_ICON)"
    [[ "$icon" == *"Icon ("* ]] || fail "the window of $program has no icon"
    "$here/press_and_open.py" "$window" "$pid" --form "$source_dir/tests/forms/$program.json" \
      --layout "$source_dir/$program/Unit1.ui" || fail "$program could not be pressed"
    # xdotool matches the Cyrillic title in a UTF-8 locale.
    # Named after the program as well.
    estimate_title="$estimate_window — $program"
    estimate="$(LC_ALL=C.UTF-8 timeout 30 xdotool search --sync --onlyvisible --name "^$estimate_title\$" 2>/dev/null |
      head -n 1)" || true
    [ -n "$estimate" ] || fail "$program opened no window \"$estimate_title\" on Ctrl+G"
    owner="$(xprop -id "$estimate" _NET_WM_PID | awk '{ print $3 }')"
    [ "$owner" = "$pid" ] || fail "the window \"$estimate_title\" is process $owner's, not $program's ($pid)"
    echo "$program: window \"$estimate_title\" of the same process after a press"
    # Left open: closing the main window ends the program all the same.
    "$here/close_window.py" "$window"
    for _ in $(seq 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid"
      fail "$program did not end when its window was closed"
    fi
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { cat "$root/$program.log" >&2; fail "$program ended with exit code $status"; }
  done
}

if [ "${1:-}" = --show-windows ]; then
  show_windows "$2"
  exit 0
fi

build="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

echo "== building the package"
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$build"/package/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb="${debs[0]}"
echo "$deb"

# The Depends line: ours, and what dpkg-shlibdeps read off the binaries.
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
names="$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")"
for package in fonts-liberation qt6-qpa-plugins libqt6charts6 libqt6svg6 libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -qxF "$package" <<<"$names" || fail "Depends lacks $package"
done
# Qt's Russian texts, which the windows do without.
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-translations-l10n ] || fail "Recommends is not qt6-translations-l10n"

echo "== contents"
# The files every install holds, under PREFIX.
installed_files() {
  local prefix="$1" program size
  for program in "${programs[@]}"; do
    echo "$prefix/bin/$program"
    echo "$prefix/share/applications/$app_id_prefix$program.desktop"
    echo "$prefix/share/metainfo/$app_id_prefix$program.metainfo.xml"
    echo "$prefix/share/icons/hicolor/scalable/apps/$program.svg"
    for size in "${sizes[@]}"; do echo "$prefix/share/icons/hicolor/${size}x$size/apps/$program.png"; done
    echo "$prefix/share/man/man1/$program.1.gz"
    echo "$prefix/share/man/ru/man1/$program.1.gz"
  done
  # The estimate window's module, loaded from ../lib/mcquad beside bin.
  echo "$prefix/lib/mcquad/mcquad-plots.so"
  echo "$prefix/share/doc/mcquad/copyright"
}
{
  installed_files /usr
  # Only the package's: its changelog and its lintian overrides.
  echo /usr/share/doc/mcquad/changelog.Debian.gz
  echo /usr/share/lintian/overrides/mcquad
} | sort >"$scratch/expected"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort >"$scratch/actual"
diff -u "$scratch/expected" "$scratch/actual" || fail "the package holds other files than expected (- missing, + extra)"
echo "$(wc -l <"$scratch/actual") files"

echo "== lintian"
# Errors and warnings fail; info tags are shown. An override in the package
# must say why (desktop/debian/lintian-overrides).
status=0
lintian --display-info --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
grep -v "^running with root privileges" "$scratch/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian found errors or warnings (exit code $status)"

echo "== dependencies"
apt-get install --simulate "$deb" >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log" >&2; fail "apt cannot install the package"; }

echo "== unpacking"
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for program in "${programs[@]}"; do
  entry="$root/usr/share/applications/$app_id_prefix$program.desktop"
  grep -qx "Exec=$program" "$entry" || fail "$entry does not start $program"
  grep -qx "Icon=$program" "$entry" || fail "$entry does not show the icon $program"
  for size in "${sizes[@]}"; do
    png="$root/usr/share/icons/hicolor/${size}x$size/apps/$program.png"
    [[ "$(file -b "$png")" == "PNG image data, $size x $size,"* ]] || fail "$png is not a $size px PNG"
  done
done

echo "== pressing from a terminal, with no display"
# A quick press of each, whose answer the samples do not change.
declare -A quick=([fracquad]="A=1 B=1 N=100 K1=2 K2=0 M=0 function=cos" [trigquad]="N=100 A=1 B=1 K=0 M=1 function=cos")
for program in "${programs[@]}"; do
  # shellcheck disable=SC2086 # the words of the press
  answer="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/$program" --press ${quick[$program]})" ||
    fail "$program --press failed"
  [ "$answer" = 0 ] || fail "$program --press answered $answer, not 0"
  echo "$program --press: $answer"
done

echo "== starting the installed programs"
xvfb-run -a "$0" --show-windows "$root"

echo "== cmake --install"
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
installed_files "$prefix" | sort >"$scratch/expected"
find "$prefix" -type f | sort >"$scratch/actual"
diff -u "$scratch/expected" "$scratch/actual" || fail "cmake --install put other files than expected (- missing, + extra)"
echo "$(wc -l <"$scratch/actual") files"
echo "package ok: $deb"
