#!/usr/bin/env bash
# Builds the Debian package from a build folder (reusing its build) and checks what it holds:
# the five programs, the desktop entries (desktop-file-validate, and that each starts an
# installed program and opens its files), the icons, manual pages, manual and samples; the
# dependencies dpkg-shlibdeps found; that apt would install it on this system; and that every
# program answers --help from the unpacked package.
set -euo pipefail
build="${1:?usage: check_package.sh BUILD_DIR}"
build="$(cd "$build" && pwd)"
fail() { echo "check_package: $*" >&2; exit 1; }

rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null) || fail "cpack could not build the package"
debs=("$build"/package/gridwell_*.deb)
[ -f "${debs[0]}" ] || fail "no gridwell_*.deb in $build/package"
deb="${debs[0]}"
echo "check_package: $(basename "$deb"), $(du -h "$deb" | cut -f1)"

unpacked="$build/package/unpacked"
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked"

# Files.
programs=(gridwell gridwell-cli gridwell-cad gridwell-sheet gridwell-word)
# gridwell-office comes with the office bridge (built when LibreOffice's development files are).
[ -x "$build/tools/office/gridwell-office" ] && programs+=(gridwell-office)
expected=()
for p in "${programs[@]}"; do
  expected+=("usr/bin/$p" "usr/share/man/man1/$p.1.gz")
done
for p in gridwell gridwell-cad gridwell-sheet gridwell-word; do
  expected+=("usr/share/applications/$p.desktop" "usr/share/icons/hicolor/scalable/apps/$p.svg")
done
expected+=(usr/share/doc/gridwell/gridwell-manual.html usr/share/doc/gridwell/gridwell-manual.doc
  usr/share/doc/gridwell/README.md usr/share/gridwell/samples/materials.xlsx
  usr/share/gridwell/samples/site-notes.docx usr/share/gridwell/samples/site-notes.txt
  usr/share/gridwell/samples/survey.dxf)
for f in "${expected[@]}"; do
  [ -f "$unpacked/$f" ] || fail "the package has no /$f"
done
for p in "${programs[@]}"; do
  [ -x "$unpacked/usr/bin/$p" ] || fail "/usr/bin/$p is not executable"
done
outside="$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./usr/\(bin\|share\)/' | grep -v '^\./\(usr/\)\?$' || true)"
[ -z "$outside" ] || fail "files outside /usr/bin and /usr/share: $outside"

# Desktop entries.
for entry in "$unpacked"/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry" || fail "$(basename "$entry") does not validate"
  exec_program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
  [ -x "$unpacked/usr/bin/$exec_program" ] || fail "$(basename "$entry") starts $exec_program, which is not installed"
done
check_opens() {  # entry, MIME types it must name
  local entry="$unpacked/usr/share/applications/$1.desktop"; shift
  grep -q '^Exec=.* %f$' "$entry" || fail "$1.desktop takes no file (%f)"
  for mime in "$@"; do
    grep -q "^MimeType=.*$mime;" "$entry" || fail "$(basename "$entry") does not open $mime"
  done
}
check_opens gridwell-cad image/vnd.dxf
check_opens gridwell-sheet application/vnd.openxmlformats-officedocument.spreadsheetml.sheet
check_opens gridwell-word text/plain application/vnd.openxmlformats-officedocument.wordprocessingml.document

# Dependencies.
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libzip4 \
               libpugixml1v5 zlib1g; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends misses $library: $depends"
done
echo "check_package: Depends: $depends"
apt-get install --simulate --no-install-recommends "$deb" >"$build/package/apt-simulate.log" 2>&1 ||
  { cat "$build/package/apt-simulate.log" >&2; fail "apt-get would not install the package"; }

# Every program answers --help from the unpacked package, without a display.
for p in "${programs[@]}"; do
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY "$unpacked/usr/bin/$p" --help)" ||
    fail "$p --help failed"
  grep -q "^$p" <<<"$out" || fail "$p --help does not say what it is: $(head -1 <<<"$out")"
done
echo "check_package: all checks passed"
