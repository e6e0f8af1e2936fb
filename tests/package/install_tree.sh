#!/usr/bin/env bash
# `cmake --install` of this build into a DESTDIR, under /usr and under a prefix
# of its own: exactly the expected files (every program of apps/ with its
# manual page, the desktop entry, icons, metainfo, documents), each valid by
# the desktop's own validators, the icons as the program draws them, and the
# installed programs running from the tree.
#
# Usage: install_tree.sh BUILD_DIR SOURCE_DIR. Exits non-zero on any failure.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/checks.sh" install_tree "$@"

# The files an install must hold, relative to the prefix, sorted.
expected_files() {
  local app
  for app in "$source"/apps/*/; do
    app=$(basename "$app")
    echo "bin/$app"
    echo "share/man/man1/$app.1.gz"
  done
  cat << 'EOF'
share/applications/org.example.Coloreador.desktop
share/doc/coloreador/LICENSE
share/doc/coloreador/README.md
share/doc/coloreador/changelog.gz
share/doc/coloreador/copyright
share/doc/coloreador/docs/coloreado.png
share/doc/coloreador/docs/fnc.png
share/doc/coloreador/docs/grafos/dodecaedro.png
share/doc/coloreador/docs/grafos/myciel3.png
share/doc/coloreador/docs/navegador.png
share/doc/coloreador/docs/pantalla.png
share/doc/coloreador/docs/rechazado.png
share/icons/hicolor/128x128/apps/org.example.Coloreador.png
share/icons/hicolor/256x256/apps/org.example.Coloreador.png
share/icons/hicolor/48x48/apps/org.example.Coloreador.png
share/icons/hicolor/scalable/apps/org.example.Coloreador.svg
share/metainfo/org.example.Coloreador.metainfo.xml
share/mime/packages/org.example.Coloreador.xml
EOF
}

check_tree() {
  local prefix=$1 root="$work/dest$1"
  DESTDIR="$work/dest" cmake --install "$build" --prefix "$prefix" > "$work/install.log" ||
    { fail "cmake --install --prefix $prefix: $(cat "$work/install.log")"; return; }
  # Everything under DESTDIR, so that a file put beside the prefix shows too.
  (cd "$work/dest" && find . -type f -printf '%P\n' | LC_ALL=C sort) > "$work/found"
  expected_files | sed "s|^|${prefix#/}/|" | LC_ALL=C sort > "$work/expected"
  diff -u "$work/expected" "$work/found" > "$work/files.diff" ||
    fail "prefix $prefix: the installed files differ from the expected ones:
$(cat "$work/files.diff")"

  desktop-file-validate "$root"/share/applications/*.desktop > "$work/out" 2>&1 ||
    fail "desktop-file-validate: $(cat "$work/out")"
  appstreamcli validate-tree --no-net "$root" > "$work/out" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$work/out")"
  local page
  for page in "$root"/share/man/man1/*.1.gz; do
    zcat "$page" | LC_ALL=C.UTF-8 groff -ww -man -Tutf8 -z > "$work/out" 2>&1
    [ -s "$work/out" ] && fail "$(basename "$page"): groff warns: $(cat "$work/out")"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" > "$work/out" 2> "$work/err" ||
      fail "man -l $(basename "$page") failed: $(cat "$work/err")"
    [ -s "$work/err" ] && fail "man -l $(basename "$page") warns: $(cat "$work/err")"
  done
  # Every picture the installed README shows is there beside it.
  local link
  for link in $(grep -o '](docs/[^)]*)' "$root/share/doc/coloreador/README.md" | tr -d '()]'); do
    [ -f "$root/share/doc/coloreador/$link" ] || fail "the installed README's $link is missing"
  done
  # The desktop knows the drawings by their first line and their extension,
  # and graph files by theirs; the desktop entry offers the program for both.
  mkdir -p "$work/mime"
  cp -r "$root/share/mime" "$work/mime/"
  update-mime-database "$work/mime/mime" > "$work/out" 2>&1 ||
    fail "update-mime-database: $(cat "$work/out")"
  grep -q ':application/x-coloreador-drawing:\*\.coloreador$' "$work/mime/mime/globs2" ||
    fail "no glob for the drawings: $(cat "$work/mime/mime/globs2")"
  grep -q ':text/x-dimacs-graph:\*\.col$' "$work/mime/mime/globs2" ||
    fail "no glob for graph files"
  grep -qa '# Coloreador drawing:' "$work/mime/mime/magic" || fail "no magic for the drawings"
  rm -rf "$work/mime"
  local type
  for type in application/x-coloreador-drawing text/x-dimacs-graph; do
    grep -q "^MimeType=.*$type;" "$root"/share/applications/*.desktop ||
      fail "the desktop entry does not offer the program for $type"
  done
  "$root/bin/coloreador" --version > "$work/out" 2>&1 &&
    grep -qx "coloreador $version" "$work/out" ||
    fail "installed coloreador --version: $(cat "$work/out")"
  rm -rf "$work/dest"
}

check_tree /usr
check_tree /opt/coloreador

# The icons against the frame the program draws for them, by a check of its
# own: 128 the frame's square as it is, 256 each pixel twice, 48 the average.
DESTDIR="$work/dest" cmake --install "$build" --prefix /usr > /dev/null
"$build/bin/coloreador-replay" "$source/data/icon.txt" --dump "$work/icon.dump" ||
  fail "coloreador-replay cannot draw data/icon.txt"
python3 "$here/icons.py" "$work/icon.dump" "$work/dest/usr/share/icons/hicolor" ||
  fail "the icons are not the program's picture"

finish
