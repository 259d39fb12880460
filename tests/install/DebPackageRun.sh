#!/usr/bin/env bash
# The Debian package as a user gets it: cpack builds it from the build tree, dpkg -x unpacks it
# into a scratch root, and the unpacked program runs from a folder of its own, finding its data
# in the unpacked share/volantor rather than in the source or build tree it was built from.
# Usage: DebPackageRun.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB"; }
deb="$(ls "$scratch"/pkg/*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libsdl2 libpng libc6 libstdc++; do
  [[ "$depends" == *"$lib"* ]] || fail "the package does not depend on $lib: $depends"
done

dpkg -x "$deb" "$scratch/unpacked"
# Moved after unpacking: the program must find its data wherever the tree lies.
mv "$scratch/unpacked" "$scratch/moved"
root="$scratch/moved/usr"
for f in bin/volantor share/volantor/Def/General.def share/applications/org.example.volantor.desktop \
         share/icons/hicolor/128x128/apps/volantor.png share/man/man6/volantor.6.gz \
         share/metainfo/org.example.volantor.metainfo.xml \
         share/doc/volantor/README.md share/doc/volantor/copyright share/doc/volantor/changelog.gz; do
  [ -e "$root/$f" ] || fail "the package lacks $f"
done
# The doc folder: the pilot's manual the man page names, a machine-readable copyright, a changelog
# of this version.
cmp -s "$root/share/doc/volantor/README.md" "$(dirname "$0")/../../README.md" || fail "the packaged README is not the README"
head -1 "$root/share/doc/volantor/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "the copyright file is not in the machine-readable format"
version="$(dpkg-deb -f "$deb" Version)"
gzip -dc "$root/share/doc/volantor/changelog.gz" | head -1 | grep -q "^volantor ($version) " ||
  fail "the changelog does not begin with version $version"
gzip -dc "$root/share/man/man6/volantor.6.gz" | grep -q 'share/doc/volantor' || fail "the man page does not name the doc folder"
# The program stripped: no symbol table, no debugging information.
if readelf -S "$root/bin/volantor" | grep -qE '\.(symtab|debug_info)'; then
  fail "the packaged program is not stripped"
fi
# lintian finds no error (its warnings may stand; the test prints them).
if command -v lintian >/dev/null; then
  lintian "$deb" >"$scratch/lintian.log" 2>&1 || true
  grep -E '^[EW]: ' "$scratch/lintian.log" >&2 || true
  if grep -q '^E: ' "$scratch/lintian.log"; then fail "lintian finds errors in the package"; fi
fi
grep -q '^Exec=volantor --error-box$' "$root/share/applications/org.example.volantor.desktop" ||
  fail "the desktop entry does not start the program with --error-box"

if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/share/metainfo/org.example.volantor.metainfo.xml" >"$scratch/as.log" 2>&1 ||
    { cat "$scratch/as.log" >&2; fail "the AppStream file does not validate"; }
fi

mkdir -p "$scratch/home"
run() {
  (cd "$scratch/home" && env HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config" \
     "$root/bin/volantor" --headless --frames 30 >"$scratch/out.txt" 2>&1)
}
run || { cat "$scratch/out.txt" >&2; fail "the unpacked program did not run"; }
grep -q "See you soon" "$scratch/out.txt" || fail "no farewell from the unpacked program"

# With the unpacked trainer damaged the run must fail: the data read is the unpacked copy, not
# the intact one of the source tree compiled into the program.
cp "$root/share/volantor/Def/Trainer.def" "$scratch/Trainer.def"
echo "Mass.fMass = not-a-number {" >"$root/share/volantor/Def/Trainer.def"
if run; then
  cat "$scratch/out.txt" >&2
  fail "the unpacked program ran with its data damaged: it read data from elsewhere"
fi
cp "$scratch/Trainer.def" "$root/share/volantor/Def/Trainer.def"
echo "PASS: $(basename "$deb") unpacked, ran from $root"
