#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as a packager would: the
# installed program starts on a database named with --database, the menu entry and
# the AppStream file pass their validators, and CPack makes the Debian package.
# usage: install-check.sh BUILD_DIR VERSION [CMAKE CPACK]
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
cmake=${3:-cmake}
cpack=${4:-cpack}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
app_id=si.veltrano.Veltrano

fail() {
  echo "install-check: $*" >&2
  exit 1
}

for tool in desktop-file-validate appstreamcli dpkg-deb; do
  command -v "$tool" >/dev/null || fail "$tool is missing; scripts/setup.sh installs it"
done

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"

for file in bin/veltrano bin/vt-newdb bin/vt-gateway share/veltrano/veltrano.HLP \
  share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
  share/icons/hicolor/scalable/apps/veltrano.svg share/icons/hicolor/48x48/apps/veltrano.png \
  share/icons/hicolor/256x256/apps/veltrano.png \
  share/man/man1/veltrano.1 share/man/man1/vt-newdb.1 share/man/man1/vt-gateway.1 share/man/man1/vt-students.1 bin/vt-students share/doc/veltrano/copyright; do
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

desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli does not accept the metainfo file"; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" ||
  { cat "$work/cpack.log" >&2; fail "cpack could not make the package"; }
package=$work/package/veltrano_${version}_$(dpkg --print-architecture).deb
[ -f "$package" ] || fail "no package at $package"
[ "$(dpkg-deb -f "$package" Package)" = veltrano ] || fail "the package is not named veltrano"
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "the package's version is not $version"
dpkg-deb -c "$package" >"$work/contents"
for file in ./usr/bin/veltrano ./usr/share/applications/$app_id.desktop ./usr/share/veltrano/veltrano.HLP; do
  grep -q " $file\$" "$work/contents" || fail "the package lacks $file"
done
echo "install-check: installed, started, validated and packaged $version"
