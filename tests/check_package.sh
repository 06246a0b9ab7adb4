#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it as a teacher's lab machine meets
# it: exactly the files it should hold, dependencies worked out from the program's libraries,
# nothing lintian finds fault with, a valid desktop entry and AppStream metainfo in English and
# German, with release notes from the changelog, that `appstreamcli compose` (which builds a
# software centre's catalogue) takes without a hint, no link to a placeholder host (PLACEHOLDERS:
# the build's pattern of them) in any file it ships, and, unpacked into a scratch root, a program
# that starts under Xvfb and shows its window.
#   check_package.sh BUILD_DIR VERSION PLACEHOLDERS
set -euo pipefail
build=$1 version=$2 placeholders=$3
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
./usr/share/applications/org.example.ostrel.desktop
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
./usr/share/icons/hicolor/64x64/
./usr/share/icons/hicolor/64x64/apps/
./usr/share/icons/hicolor/64x64/apps/ostrel.png
./usr/share/icons/hicolor/128x128/
./usr/share/icons/hicolor/128x128/apps/
./usr/share/icons/hicolor/128x128/apps/ostrel.png
./usr/share/icons/hicolor/scalable/
./usr/share/icons/hicolor/scalable/apps/
./usr/share/icons/hicolor/scalable/apps/ostrel.svg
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
desktop="$root/usr/share/applications/org.example.ostrel.desktop"
metainfo="$root/usr/share/metainfo/org.example.ostrel.metainfo.xml"
desktop-file-validate "$desktop"
appstreamcli validate --pedantic --explain "$metainfo" ||
  { echo "appstreamcli validate finds fault with the metainfo"; exit 1; }

# The metainfo's releases are the changelog's entries, the newest first, each with its items as
# its notes; its id names the desktop entry; its developer stands in both forms.
zcat "$root/usr/share/doc/ostrel/changelog.gz" >"$work/changelog"
python3 - "$metainfo" "$work/changelog" "$version" <<'PY'
import re, sys, xml.etree.ElementTree as tree
metainfo, changelog, version = sys.argv[1:]
component = tree.parse(metainfo).getroot()
entries = []  # (version, [items]) of each changelog entry
for line in open(changelog, encoding="utf-8"):
    if m := re.match(r"^\S+ \(([^)]+)\)", line):
        entries.append((m[1], []))
    elif m := re.match(r"^  \* (.*)", line):
        entries[-1][1].append(m[1].strip())
    elif m := re.match(r"^    +(.*)", line):
        entries[-1][1][-1] += " " + m[1].strip()
releases = [
    (r.get("version"), [" ".join(li.text.split()) for li in r.findall("description/ul/li")])
    for r in component.findall("releases/release")
]
assert releases == entries, f"the metainfo's releases {releases} are not the changelog's {entries}"
assert releases[0][0] == version, f"the newest release is {releases[0][0]}, not {version}"
cid = component.findtext("id")
launchable = component.findtext("launchable")
assert launchable == cid + ".desktop", f"the id {cid} does not name the desktop entry {launchable}"
names = [component.findtext("developer_name"), component.findtext("developer/name")]
assert all(names) and names[0] == names[1], f"the developer in both forms: {names}"
assert component.find("developer").get("id"), "the developer has an id"
print(f"metainfo: {len(releases)} release(s) with their notes, id {cid}, developer {names[0]}")
PY
[ -f "$root/usr/share/applications/$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo").desktop" ] ||
  { echo "no desktop entry is named as the metainfo's id"; exit 1; }

# A software centre's catalogue from the unpacked package: not one hint, but for the developer in
# AppStream 1.0's form, a tag the AppStream before 1.0 (Debian 12's) does not know yet.
appstreamcli compose --no-color --print-report=full --result-root="$work/catalogue" \
  --origin=ostrel "$root" >"$work/compose" 2>&1 || true
cat "$work/compose"
hints=$(python3 - "$work/compose" "$(appstreamcli --version)" <<'PY'
import re, sys
report, version = open(sys.argv[1], encoding="utf-8").read(), sys.argv[2]
report = re.sub(r"\x1b\[[0-9;]*m", "", report)  # its colours, which --no-color leaves
before_1_0 = re.search(r"version: 0\.", version) is not None
hints = re.findall(r"^\s*([EWI]): (\S+)\n\s*(.*)", report, re.M)
for severity, tag, detail in hints:
    if not (before_1_0 and severity == "I" and tag == "asv-unknown-tag" and detail.endswith(" developer")):
        print(f"{severity}: {tag} {detail}")
PY
)
if [ -n "$hints" ] || ! grep -q '^Success' "$work/compose" ||
  ! zcat "$work/catalogue/usr/share/swcatalog/xml/ostrel.xml.gz" | grep -q '<id>org.example.ostrel</id>'; then
  echo "appstreamcli compose does not take the package cleanly"
  exit 1
fi

# No link the package ships, in any of its files or its control fields, leads to a placeholder
# host: where the project's web address is one, the build leaves it out.
links=$( { dpkg-deb -f "$deb"; find "$root" -type f ! -path "$root/usr/bin/*" -print0 |
  xargs -0 -n1 sh -c 'case "$0" in *.gz) zcat "$0";; *.png) ;; *) cat "$0";; esac'; } |
  grep -aoE 'https?://[^/[:space:]"<>)]+' | sort -u)
for link in $links; do
  host=${link#*://}
  if grep -qE "$placeholders" <<<"$host"; then
    echo "the package ships a link to the placeholder host $host:"
    grep -rl "$host" "$root" || true
    exit 1
  fi
done
echo "links the package ships: $(echo $links)"

for key in 'Name\[de\]' 'Comment\[de\]' 'Keywords\[de\]'; do
  grep -q "^$key=" "$desktop" ||
    { echo "the desktop entry has no $key"; exit 1; }
done
for element in name summary; do
  grep -q "<$element xml:lang=\"de\">" "$metainfo" ||
    { echo "the metainfo has no German $element"; exit 1; }
done
zcat "$root/usr/share/man/man1/ostrel.1.gz" | grep -q "^ostrel \\\\- teaching simulator" ||
  { echo "the manual page does not name the program"; exit 1; }
# The icons at their sizes, each with a transparent background: no corner painted.
for size in 48 64 128 256; do
  file "$root/usr/share/icons/hicolor/${size}x${size}/apps/ostrel.png" | grep -q "$size x $size" ||
    { echo "the ${size}x${size} icon is not that size"; exit 1; }
done
python3 - "$root/usr/share/icons/hicolor" <<'PY'
import glob, struct, sys, zlib, xml.etree.ElementTree as tree
def corners(path):  # the alpha of each corner of an 8-bit RGBA PNG, undoing each row's filter
    data = open(path, "rb").read()
    chunks, at = {}, 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at : at + 8])
        chunks[kind] = chunks.get(kind, b"") + data[at + 8 : at + 8 + length]
        at += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    assert (depth, colour) == (8, 6), f"{path} is not 8-bit RGBA"
    raw, stride, rows, previous = zlib.decompress(chunks[b"IDAT"]), 4 * width, [], bytearray(4 * width)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = previous[i], previous[i - 4] if i >= 4 else 0
            p = a + b - c
            nearest = a if abs(p - a) <= min(abs(p - b), abs(p - c)) else b if abs(p - b) <= abs(p - c) else c
            line[i] = (line[i] + [0, a, b, (a + b) // 2, nearest][kind]) & 255
        rows.append(line)
        previous = line
    return [rows[y][4 * x + 3] for y in (0, height - 1) for x in (0, width - 1)]
for path in glob.glob(sys.argv[1] + "/*/apps/ostrel.png"):
    assert corners(path) == [0, 0, 0, 0], f"{path} has a painted corner: {corners(path)}"
svg = tree.parse(sys.argv[1] + "/scalable/apps/ostrel.svg").getroot()
assert svg.get("viewBox"), "the scalable icon has no viewBox"
rects = svg.findall("{http://www.w3.org/2000/svg}rect")
assert rects and not any(r.get("x") == "0" and r.get("y") == "0" for r in rects), \
    "the scalable icon paints its corner"
print(f"icons: every corner transparent, the scalable one of {len(rects)} squares")
PY

# Built with Debian's hardening: the stack guarded, the relocations read-only and bound at start.
# (Each read whole before it is searched: grep -q ending the pipe early fails the reader.)
symbols=$(readelf --dyn-syms -W "$root/usr/bin/ostrel")
grep -q __stack_chk_fail <<<"$symbols" ||
  { echo "the program is built without the stack protector"; exit 1; }
dynamic=$(readelf -d "$root/usr/bin/ostrel") segments=$(readelf -l "$root/usr/bin/ostrel")
grep -q BIND_NOW <<<"$dynamic" && grep -q GNU_RELRO <<<"$segments" ||
  { echo "the program is not bound at start-up with read-only relocations"; exit 1; }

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
