#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it as a teacher's lab machine meets
# it: exactly the files it should hold, dependencies worked out from the program's libraries,
# nothing lintian finds fault with, a valid desktop entry and AppStream metainfo in English and
# German, and, unpacked into a scratch root, a program that starts under Xvfb and shows its window.
#   check_package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
work=$(mktemp -d)
source "$(dirname "$0")/../tools/xvfb_display.sh"
trap 'stop_display; rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
deb="$work/out/ostrel_${version}_amd64.deb"
[ -f "$deb" ] || { echo "no package $deb"; ls "$work/out"; exit 1; }

expected="./usr/
./usr/bin/
./usr/bin/ostrel
./usr/share/
./usr/share/applications/
./usr/share/applications/ostrel.desktop
./usr/share/doc/
./usr/share/doc/ostrel/
./usr/share/doc/ostrel/changelog.gz
./usr/share/doc/ostrel/copyright
./usr/share/icons/
./usr/share/icons/hicolor/
./usr/share/icons/hicolor/256x256/
./usr/share/icons/hicolor/256x256/apps/
./usr/share/icons/hicolor/256x256/apps/ostrel.png
./usr/share/icons/hicolor/48x48/
./usr/share/icons/hicolor/48x48/apps/
./usr/share/icons/hicolor/48x48/apps/ostrel.png
./usr/share/man/
./usr/share/man/man1/
./usr/share/man/man1/ostrel.1.gz
./usr/share/metainfo/
./usr/share/metainfo/org.example.ostrel.metainfo.xml"
actual=$(dpkg-deb -c "$deb" | awk '{print $6}' | sort)
if [ "$actual" != "$(sort <<<"$expected")" ]; then
  echo "the package holds other files than it should:"
  diff <(sort <<<"$expected") <(echo "$actual") || true
  exit 1
fi

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
  grep -q "$library" <<<"$depends" || { echo "Depends lacks $library: $depends"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || { echo "wrong version"; exit 1; }

# Debian's own checker, at its most pedantic: not one tag, of any severity.
if ! tags=$(lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" 2>&1); then
  echo "lintian finds fault with the package:"
  echo "$tags"
  exit 1
fi

root="$work/root"
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/ostrel.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.ostrel.metainfo.xml" >/dev/null
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/org.example.ostrel.metainfo.xml"
for key in 'Name\[de\]' 'Comment\[de\]' 'Keywords\[de\]'; do
  grep -q "^$key=" "$root/usr/share/applications/ostrel.desktop" ||
    { echo "the desktop entry has no $key"; exit 1; }
done
for element in name summary; do
  grep -q "<$element xml:lang=\"de\">" "$root/usr/share/metainfo/org.example.ostrel.metainfo.xml" ||
    { echo "the metainfo has no German $element"; exit 1; }
done
zcat "$root/usr/share/man/man1/ostrel.1.gz" | grep -q "^ostrel \\\\- teaching simulator" ||
  { echo "the manual page does not name the program"; exit 1; }
for size in 48 256; do
  file "$root/usr/share/icons/hicolor/${size}x${size}/apps/ostrel.png" | grep -q "$size x $size" ||
    { echo "the ${size}x${size} icon is not that size"; exit 1; }
done

start_xvfb 1280x1024x24 || exit 1
start_openbox || exit 1
"$root/usr/bin/ostrel" >"$work/program.log" 2>&1 &
app=$!
shown=no
wait_until 60 eval 'xdotool search --onlyvisible --name "Tavorin Ostrel" >/dev/null 2>&1' && shown=yes
kill $app 2>/dev/null || true
wait $app 2>/dev/null || true
if [ $shown = no ]; then
  echo "the unpacked program showed no window within 60 s; it said:"
  cat "$work/program.log"
  helper_output
  exit 1
fi
echo "package $(basename "$deb"): $(wc -c <"$deb") bytes, $(wc -l <<<"$actual") entries; Depends: $depends"
