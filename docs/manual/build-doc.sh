#!/usr/bin/env bash
# Regenerates gridwell-manual.doc, the legacy binary Word document the program carries, from
# gridwell-manual.html. Needs LibreOffice Writer (apt-get install libreoffice-writer-nogui);
# the build itself does not, since the .doc is kept beside its source.
set -euo pipefail
cd "$(dirname "$0")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

soffice --headless --norestore "-env:UserInstallation=file://$work/profile" \
  --infilter="HTML (StarWriter)" --convert-to 'doc:MS Word 97' \
  --outdir "$work" gridwell-manual.html >/dev/null

# A compound file begins with D0 CF 11 E0 A1 B1 1A E1.
signature=$(head -c 8 "$work/gridwell-manual.doc" | od -An -tx1 | tr -d ' \n')
if [ "$signature" != "d0cf11e0a1b11ae1" ]; then
  echo "build-doc: the converted file is no legacy Word document ($signature)" >&2
  exit 1
fi
mv "$work/gridwell-manual.doc" gridwell-manual.doc
echo "build-doc: gridwell-manual.doc, $(stat -c %s gridwell-manual.doc) bytes"
