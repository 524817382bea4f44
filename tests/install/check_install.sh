#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and checks the tree with the tools a desktop and
# a shell use to read it.
#   check_install.sh CMAKE BUILD_DIR SCRATCH_DIR PREFIX
set -euo pipefail
cmake=$1 build=$2 scratch=$3 prefix=$4
id=org.kestrelbrookline.Converter

rm -rf "$scratch"
DESTDIR="$scratch" "$cmake" --install "$build" >/dev/null
root=$scratch$prefix
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The desktop entry names a program and an icon that are installed.
desktop=$root/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/bin/$program" ] || fail "the desktop entry starts $program, which is not in bin"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$root/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the desktop entry's icon $icon is not installed"
# Only the statement type: listing text/plain would make the converter the default for every .txt file.
mimetypes=$(sed -n 's/^MimeType=//p' "$desktop")
[ "$mimetypes" = "application/x-mt940;" ] || fail "the desktop entry lists the types $mimetypes"
[ -x "$root/bin/kestrelbrookline-batch" ] || fail "kestrelbrookline-batch is not in bin"

report=$(appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" 2>&1) ||
  fail "appstreamcli validate --no-net $id.metainfo.xml:"$'\n'"$report"

mime=$root/share/mime/packages/$id.xml
xmllint --noout "$mime" || fail "xmllint $mime"

# Each page in English and, where man looks for them by LANG, in German and Dutch.
for folder in man1 de/man1 nl/man1; do
  for page in "$root"/share/man/$folder/kestrelbrookline-{converter,batch,inbox}.1.gz; do
    [ -f "$page" ] || { fail "$page is not installed"; continue; }
    warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man -l $page"
    [ -z "$warnings" ] || fail "man --warnings -l $page:"$'\n'"$warnings"
  done
done
for language in de nl; do
  for key in Name Comment Keywords; do
    grep -q "^$key\[$language\]=" "$desktop" || fail "the desktop entry has no $key[$language]"
  done
done

# A non-interactive bash loads the completion from the installed tree, as an interactive one
# does at the first Tab; "--for" then gives --format-text.
completed=$(env -i PATH=/usr/bin:/bin XDG_DATA_DIRS="$root/share" bash --norc --noprofile -c '
  source /usr/share/bash-completion/bash_completion || exit 1
  _completion_loader kestrelbrookline-batch
  function=$(complete -p kestrelbrookline-batch | sed -n "s/.* -F \([^ ]*\) .*/\1/p")
  COMP_WORDS=(kestrelbrookline-batch --for) COMP_CWORD=1 COMP_LINE="kestrelbrookline-batch --for"
  COMP_POINT=${#COMP_LINE}
  "$function" kestrelbrookline-batch --for kestrelbrookline-batch
  echo "${COMPREPLY[*]}"') || fail "bash cannot load the completion for kestrelbrookline-batch"
[ "$completed" = "--format-text" ] || fail "bash completes --for to '$completed', not --format-text"

# The inbox's units, as systemd reads them, with their program where it was installed here.
[ -x "$root/bin/kestrelbrookline-inbox" ] || fail "kestrelbrookline-inbox is not in bin"
units=$scratch/units
mkdir -p "$units/run"
chmod 700 "$units/run"
for unit in user/kestrelbrookline-inbox.service system/kestrelbrookline-inbox@.service; do
  [ -f "$root/lib/systemd/$unit" ] || { fail "$unit is not installed"; continue; }
  sed "s|$prefix/bin/|$root/bin/|" "$root/lib/systemd/$unit" >"$units/${unit#*/}"
done
if command -v systemd-analyze >/dev/null; then
  report=$(systemd-analyze verify --man=no "$units/kestrelbrookline-inbox@.service" 2>&1) ||
    fail "systemd-analyze verify kestrelbrookline-inbox@.service:"$'\n'"$report"
  report=$(XDG_RUNTIME_DIR=$units/run systemd-analyze verify --user --man=no "$units/kestrelbrookline-inbox.service" 2>&1) ||
    fail "systemd-analyze verify --user kestrelbrookline-inbox.service:"$'\n'"$report"
else
  echo "systemd-analyze is not installed: the units are not verified"
fi

[ "$failures" -eq 0 ] || exit 1
echo "install tree under $root checked"
