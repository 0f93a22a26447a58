#!/usr/bin/env bash
# Checks what a user installs: every manual page passes mandoc's lint with
# nothing at WARNING level or above; a build without the tests (so without
# GoogleTest) installs into a temporary DESTDIR under --prefix /usr/local;
# every program (in bin or sbin, as programs-installed.txt says), every page,
# the licence and the samples are where they should be, and each installed
# program answers --version with its own name; uninstalling as the README
# and wlandiag(7) say (the same two lines in both: the install manifest,
# then install_dirs.txt) leaves no file and no
# directory the install created, and keeps one that was there before. Then
# the same install and uninstall with blanks in DESTDIR and in the prefix,
# run from a directory holding the pieces a path split at its blanks would
# name: the uninstall must leave every one of them. Then a relative prefix,
# which both lists give as absolute paths; and a prefix or DESTDIR holding a
# ';', refused before anything is installed. Neither list holds a relative
# path or a path twice.
# Further arguments go to cmake; BUILD_DIR overrides build-install.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
wl_need_packages mandoc man-db
build=${BUILD_DIR:-build-install}

# The programs and pages as the build lists them (the top CMakeLists.txt).
cmake -S . -B "$build" -DWLANDIAG_TESTS=OFF "$@" >/dev/null
build=$(cd "$build" && pwd)
top=$(pwd)
mapfile -t programs < <(cut -d' ' -f1 "$build/programs.txt")
mapfile -t pages <"$build/pages.txt"
mapfile -t installed <"$build/programs-installed.txt"
# Installed beside them, relative to the prefix: the licence and the samples.
data=(share/doc/wlandiag/LICENSE share/wlandiag/samples/dual-closed.dump
  share/wlandiag/samples/dual-open.dump share/wlandiag/samples/v4k.dump
  share/wlandiag/samples/tmpl.dump share/wlandiag/samples/faulty.dump
  share/wlandiag/samples/partition.bin)
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

echo "== mandoc -Tlint"
for page in "${pages[@]}"; do
  src=man/${page#*/}
  [ -f "$src" ] || { fail "$src is missing"; continue; }
  # -Wwarning: report, and fail on, warnings and anything worse.
  mandoc -Tlint -Wwarning "$src" || fail "$src: mandoc -Tlint reports warnings"
done

echo "== the uninstall lines of the README and of wlandiag(7)"
# The same two commands in both, the ones install_round runs.
uninstall_lines() {
  sed -n 's/^ *\(xargs .* < build\/install_\(manifest\|dirs\)\.txt\)$/\1/p' "$@"
}
readme_lines=$(uninstall_lines README.md)
page_lines=$(uninstall_lines man/wlandiag.7 | sed 's/\\e/\\/g')
[ "$(wc -l <<<"$readme_lines")" = 2 ] || fail "README: not two uninstall lines: $readme_lines"
[ "$readme_lines" = "$page_lines" ] ||
  fail "wlandiag(7)'s uninstall lines differ from the README's: $page_lines"

echo "== install into a temporary DESTDIR"
cmake --build "$build" -j"$(nproc)" >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mandir=share/man
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")

# The lines of a list the install wrote (paths without DESTDIR), each with
# DESTDIR $1 in front: the README's uninstall commands for a staged install.
staged() {
  local line
  # (The manifest's last line has no newline.)
  while IFS= read -r line || [ -n "$line" ]; do
    printf '%s\n' "$1$line"
  done
}

# install_round DESTDIR PREFIX: installs, checks every file, uninstalls. A
# relative PREFIX is taken from the current directory, as cmake --install
# takes it.
install_round() {
  local dest=$1 prefix=$2 root=$1$2
  case $prefix in
    /*) ;;
    *) root=$dest$(realpath -m "$prefix") ;;
  esac
  mkdir -p "$dest"
  DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >/dev/null
  # Both lists: absolute paths, each once.
  local list
  for list in install_manifest.txt install_dirs.txt; do
    [ -z "$(grep -v '^/' "$build/$list")" ] || fail "$list holds a relative path"
    [ -z "$(sort "$build/$list" | uniq -d)" ] || fail "$list holds a path twice"
  done
  local i p bin page file f src
  for i in "${!programs[@]}"; do
    p=${programs[$i]}
    bin=$root/${installed[$i]}
    if [ ! -x "$bin" ]; then
      fail "$p is not installed as $bin"
      continue
    fi
    want="$p (wlandiag) $version"
    got=$(env -u WLANDIAG_ROUTE_FD -u WLANDIAG_SIMDIR timeout 10 "$bin" --version \
      </dev/null 2>&1) || fail "$p --version exits $?"
    [ "$got" = "$want" ] || fail "$p --version says '$got', not '$want'"
  done
  for page in "${pages[@]}"; do
    file=$root/$mandir/$page
    if [ ! -f "$file" ]; then
      fail "page $page is not installed in $root/$mandir"
      continue
    fi
    # man renders it, without a complaint.
    out=$(MANWIDTH=80 MANPAGER=cat man -l "$file" 2>&1 >/dev/null) &&
      [ -z "$out" ] || fail "man -l $page: ${out:-failed}"
  done
  for f in "${data[@]}"; do
    src=${f##*/}
    [ "$src" = LICENSE ] || src=samples/$src
    cmp -s "$root/$f" "$top/$src" || fail "$f is not installed as a copy of $src"
  done
  # Nothing else: no test or build-machine tool among the installed files.
  expected=$(for f in "${installed[@]}"; do echo "$root/$f"; done
    for page in "${pages[@]}"; do echo "$root/$mandir/$page"; done
    for f in "${data[@]}"; do echo "$root/$f"; done)
  extra=$(comm -13 <(sort <<<"$expected") <(find "$dest" -type f | sort))
  [ -z "$extra" ] || fail "installed but not expected: $extra"

  # The manifest lists every installed file without DESTDIR (never run it
  # bare here: it would remove the host's own files); with DESTDIR put back
  # in front these are the README's commands.
  [ -s "$build/install_manifest.txt" ] || fail "no install_manifest.txt in $build"
  [ -f "$build/install_dirs.txt" ] || fail "no install_dirs.txt in $build"
  staged "$dest" <"$build/install_manifest.txt" | xargs -d '\n' rm -- ||
    fail "xargs rm of install_manifest.txt failed"
  staged "$dest" <"$build/install_dirs.txt" |
    xargs -d '\n' rmdir --ignore-fail-on-non-empty -- ||
    fail "xargs rmdir of install_dirs.txt failed"
  left=$(find "$dest" -type f)
  [ -z "$left" ] || fail "left after the uninstall: $left"
}

echo "== install under /usr/local, bin kept as it was there before"
dest=$scratch/stage
mkdir -p "$dest/usr/local/bin"
install_round "$dest" /usr/local
# The pages name the samples where they are installed.
for f in "${data[@]}"; do
  case $f in
    */samples/*) grep -q "/usr/local/$f" man/*.[578] ||
      fail "no page names /usr/local/$f" ;;
  esac
done
dirs=$(cd "$dest" && find . -mindepth 1 -type d | sort | tr '\n' ' ')
[ "$dirs" = "./usr ./usr/local ./usr/local/bin " ] ||
  fail "directories after the uninstall: $dirs (expected ./usr/local/bin and its parents)"

echo "== install with blanks in DESTDIR and the prefix"
dest="$scratch/de st"
decoys=$scratch/cwd
mkdir -p "$decoys"
# The pieces of each installed path split at its blanks, made as files
# below the directory the uninstall runs in.
DESTDIR=$dest cmake --install "$build" --prefix "/pre fix" >/dev/null
while IFS= read -r line || [ -n "$line" ]; do
  read -r -a pieces <<<"$dest$line"
  for piece in "${pieces[@]:1}"; do
    mkdir -p "$decoys/$(dirname "$piece")" && echo decoy >"$decoys/$piece"
  done
done <"$build/install_manifest.txt"
rm -rf "$dest"
ndecoys=$(find "$decoys" -type f | wc -l)
[ "$ndecoys" -gt 0 ] || fail "no decoys made"
# In this shell, not a subshell, so that a failure of the round counts.
cd "$decoys"
install_round "$dest" "/pre fix"
cd "$top"
left=$(find "$dest" -mindepth 1)
[ -z "$left" ] || fail "left after the uninstall: $left"
[ "$(find "$decoys" -type f -exec cat {} + | grep -c '^decoy$')" = "$ndecoys" ] ||
  fail "the uninstall touched files outside the install"

echo "== install with a relative prefix"
mkdir -p "$scratch/relcwd"
cd "$scratch/relcwd"
install_round "$scratch/rel stage" "usr/../opt/wl"
cd "$top"
left=$(find "$scratch/rel stage" -mindepth 1 -type f)
[ -z "$left" ] || fail "left after the uninstall: $left"

echo "== a ';' in the prefix or in DESTDIR is refused, nothing installed"
for round in "prefix" "DESTDIR"; do
  rm -f "$build/install_manifest.txt"
  if [ $round = prefix ]; then
    out=$(DESTDIR="$scratch/semi" cmake --install "$build" --prefix "/pre;fix" 2>&1) &&
      fail "an install under the prefix /pre;fix succeeded"
  else
    out=$(DESTDIR="$scratch/se;mi" cmake --install "$build" --prefix /usr/local 2>&1) &&
      fail "an install under the DESTDIR se;mi succeeded"
  fi
  grep -q "install $round .* holds a ';'" <<<"$out" ||
    fail "no message naming the ';' in the $round: $out"
  made=$(find "$scratch" -path "$scratch/se*" -o -path "$scratch/semi*" | head -n 3)
  [ -z "$made" ] || fail "the refused install made $made"
  [ ! -s "$build/install_manifest.txt" ] || fail "the refused install wrote a manifest"
done

if [ $status -eq 0 ]; then
  echo "install check passed: ${#programs[@]} programs in bin and sbin, ${#pages[@]} pages in $mandir, ${#data[@]} files of data, three times"
fi
exit $status
