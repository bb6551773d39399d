#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as a packager would: the
# installed program starts on a database named with --database and says what it needs
# without a display, its window's class is the menu entry's, the man pages list every
# option, the menu entry and the AppStream file pass their validators, and CPack makes
# a Debian package that lintian passes; a hardened build's programs are checked with
# readelf.
# usage: install-check.sh BUILD_DIR VERSION PACKAGE_VERSION HARDENED [CMAKE CPACK]
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
package_version=$3
hardened=$4
cmake=${5:-cmake}
cpack=${6:-cpack}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
app_id=si.veltrano.Veltrano

fail() {
  echo "install-check: $*" >&2
  exit 1
}

for tool in desktop-file-validate appstreamcli dpkg-deb lintian readelf xvfb-run xwininfo; do
  command -v "$tool" >/dev/null || fail "$tool is missing; scripts/setup.sh installs it"
done

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"

for file in bin/veltrano bin/vt-newdb bin/vt-gateway share/veltrano/veltrano.HLP \
  share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
  share/icons/hicolor/scalable/apps/veltrano.svg share/icons/hicolor/48x48/apps/veltrano.png \
  share/icons/hicolor/256x256/apps/veltrano.png \
  share/man/man1/veltrano.1.gz share/man/man1/vt-newdb.1.gz share/man/man1/vt-gateway.1.gz \
  share/man/man1/vt-students.1.gz bin/vt-students share/man/man1/vt-db.1.gz bin/vt-db share/doc/veltrano/copyright share/doc/veltrano/changelog.gz \
  share/doc/veltrano/README.md share/doc/veltrano/docs/gateway-protocol.md share/doc/veltrano/docs/main-window.png; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done

# The installed programs, from a working folder that holds no database, with a
# home of their own so that no earlier choice of the user counts.
mkdir -p "$work/home" "$work/school" "$work/elsewhere"
cd "$work/elsewhere"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
"$prefix/bin/vt-newdb" --demo "$work/school/vt.mdb" >/dev/null
[ "$("$prefix/bin/veltrano" --version)" = "Veltrano $version" ] || fail "veltrano --version does not say $version"
if ! QT_QPA_PLATFORM=offscreen timeout 60 "$prefix/bin/veltrano" --start-and-quit --database "$work/school/vt.mdb" \
  >"$work/start.out" 2>"$work/start.err"; then
  cat "$work/start.err" >&2
  fail "the installed veltrano did not start on its database"
fi
grep -q "je začel z bazo $work/school/vt.mdb" "$work/start.out" || fail "unexpected start output: $(cat "$work/start.out")"
# Nothing was made in the user's folders: the named file was used.
[ -z "$(find "$work/home" -name 'vt.mdb')" ] || fail "a database was made in the user's folders"

# Without a display it says so in Slovenian and ends with 1; --version needs none.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/veltrano" --start-and-quit \
  --database "$work/school/vt.mdb" >/dev/null 2>"$work/nodisplay.err" || status=$?
[ "$status" = 1 ] || fail "without a display veltrano ended with $status, not 1"
grep -q "potrebuje grafično namizje" "$work/nodisplay.err" || fail "without a display: $(cat "$work/nodisplay.err")"
grep -q "xvfb-run -a veltrano" "$work/nodisplay.err" || fail "without a display, no word of xvfb-run"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/veltrano" --version)" = "Veltrano $version" ] ||
  fail "veltrano --version does not work without a display"

# On a real X display the window's class is what the menu entry names, so a dock ties them.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$app_id.desktop")
[ "$wm_class" = Veltrano ] || fail "the menu entry's StartupWMClass is '$wm_class'"
env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" --database "$2" >/dev/null 2>&1 &
  program=$!
  for _ in $(seq 150); do
    xwininfo -root -tree >"$3" 2>/dev/null
    grep -q "(\"veltrano\" \"Veltrano\")" "$3" && break
    sleep 0.2
  done
  kill "$program"; wait "$program" 2>/dev/null || true' _ "$prefix/bin/veltrano" "$work/school/vt.mdb" "$work/windows.txt"
grep -q "(\"veltrano\" \"$wm_class\")" "$work/windows.txt" ||
  fail "no window of class $wm_class; the windows were: $(grep -o '("[^"]*" "[^"]*")' "$work/windows.txt" | sort -u | tr '\n' ' ')"

# Every option a program's --help names is in its man page, and the pages name each other.
for program in veltrano vt-newdb vt-db vt-gateway vt-students; do
  page=$(gzip -dc "$prefix/share/man/man1/$program.1.gz")
  for option in $("$prefix/bin/$program" --help 2>&1 | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$(printf '%s' "$option" | sed 's/-/\\-/g')" <<<"$page" || fail "man $program lacks $option"
  done
  for other in veltrano vt-newdb vt-db vt-gateway vt-students; do
    [ "$other" = "$program" ] && continue
    grep -qF ".BR $(printf '%s' "$other" | sed 's/-/\\-/g') (1)" <<<"$page" || fail "man $program does not refer to $other(1)"
  done
done

desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli does not accept the metainfo file"; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" ||
  { cat "$work/cpack.log" >&2; fail "cpack could not make the package"; }
package=$work/package/veltrano_${package_version}_$(dpkg --print-architecture).deb
[ -f "$package" ] || fail "no package at $package"
[ "$(dpkg-deb -f "$package" Package)" = veltrano ] || fail "the package is not named veltrano"
[ "$(dpkg-deb -f "$package" Version)" = "$package_version" ] || fail "the package's version is not $package_version"
# The release of the same number must be an upgrade from this one.
dpkg --compare-versions "$package_version" lt "${version%%[a-z]*}" ||
  fail "the package's version $package_version does not sort below the release ${version%%[a-z]*}"
grep -q "fonts-dejavu-core" <<<"$(dpkg-deb -f "$package" Recommends)" || fail "the package does not recommend fonts-dejavu-core"
dpkg-deb -c "$package" >"$work/contents"
for file in ./usr/bin/veltrano ./usr/share/applications/$app_id.desktop ./usr/share/veltrano/veltrano.HLP \
  ./usr/share/doc/veltrano/changelog.gz ./usr/share/man/man1/veltrano.1.gz; do
  grep -q " $file\$" "$work/contents" || fail "the package lacks $file"
done
dpkg-deb -x "$package" "$work/unpacked"
# The man page names the help page where the package puts it.
grep -qxF ".I /usr/share/veltrano/veltrano.HLP" <<<"$(gzip -dc "$work/unpacked/usr/share/man/man1/veltrano.1.gz")" ||
  fail "man veltrano does not name /usr/share/veltrano/veltrano.HLP"

if [ "$hardened" != ON ]; then
  echo "install-check: installed, started, validated and packaged $package_version (not a hardened build: no lintian or readelf check)"
  exit 0
fi

# lintian, as strict as it goes: any error or warning fails, and so does its note of
# a program that calls a function unfortified where a fortified one exists.
lintian -EvIL +pedantic "$package" >"$work/lintian.txt" 2>"$work/lintian.err" ||
  { cat "$work/lintian.txt" "$work/lintian.err" >&2; fail "lintian did not run through"; }
if grep -E "^[EW]: |^I: .* hardening-" "$work/lintian.txt" >&2; then fail "lintian found the faults above"; fi
if [ -s "$work/lintian.txt" ]; then cat "$work/lintian.txt"; else echo "install-check: lintian -EvIL +pedantic reports nothing"; fi

# Debian's hardening in every shipped program: RELRO bound at start, PIE, the stack
# protector; fortified functions where a program calls one (vt-newdb prints with them).
# Read into files first: grep -q would end readelf early, which pipefail counts.
for program in veltrano vt-newdb vt-db vt-gateway vt-students; do
  readelf -hldW --dyn-syms "$work/unpacked/usr/bin/$program" >"$work/$program.elf"
  grep -q "GNU_RELRO" "$work/$program.elf" || fail "$program has no RELRO"
  grep -qE "BIND_NOW|Flags: .*NOW" "$work/$program.elf" || fail "$program is not bound at start (-z now)"
  grep -qE "Type: +DYN" "$work/$program.elf" || fail "$program is not position independent"
  grep -q " __stack_chk_fail@" "$work/$program.elf" || fail "$program has no stack protector"
done
grep -q " __printf_chk@" "$work/vt-newdb.elf" || fail "vt-newdb calls no fortified printf"
echo "install-check: readelf finds RELRO, BIND_NOW, PIE and the stack protector in veltrano, vt-newdb, vt-db, vt-gateway and vt-students, and __printf_chk in vt-newdb"
echo "install-check: installed, started, validated, packaged, lintian-clean and hardened $package_version"
