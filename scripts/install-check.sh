#!/usr/bin/env bash
# Checks what a user installs: every manual page passes mandoc's lint with
# nothing at WARNING level or above; a build without the tests (so without
# GoogleTest) installs into a temporary DESTDIR under --prefix /usr/local;
# every program, every page, the licence and the samples are where they
# should be, and each installed program answers --version with its own name;
# uninstalling with the install manifest, as the README says, leaves no file.
# Further arguments go to cmake; BUILD_DIR overrides build-install.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
wl_need_packages mandoc man-db
build=${BUILD_DIR:-build-install}

# The programs and pages as the build lists them (the top CMakeLists.txt).
cmake -S . -B "$build" -DWLANDIAG_TESTS=OFF "$@" >/dev/null
mapfile -t programs < <(cut -d' ' -f1 "$build/programs.txt")
mapfile -t pages <"$build/pages.txt"
# Installed beside them, relative to the prefix: the licence and the samples.
data=(share/doc/wlandiag/LICENSE share/wlandiag/samples/dual-closed.dump
  share/wlandiag/samples/dual-open.dump share/wlandiag/samples/v4k.dump
  share/wlandiag/samples/tmpl.dump)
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

echo "== install into a temporary DESTDIR"
cmake --build "$build" -j"$(nproc)" >/dev/null
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest cmake --install "$build" --prefix /usr/local >/dev/null
# Where GNUInstallDirs puts them under /usr/local on this host.
sbindir=sbin
mandir=share/man
root=$dest/usr/local
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")

for p in "${programs[@]}"; do
  bin=$root/$sbindir/$p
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
  cmp -s "$root/$f" "$src" || fail "$f is not installed as a copy of $src"
done
# The pages name the samples where they are installed.
for f in "${data[@]}"; do
  case $f in
    */samples/*) grep -q "/usr/local/$f" man/*.[578] ||
      fail "no page names /usr/local/$f" ;;
  esac
done
# Nothing else: no test or build-machine tool among the installed files.
expected=$(for p in "${programs[@]}"; do echo "$root/$sbindir/$p"; done
  for page in "${pages[@]}"; do echo "$root/$mandir/$page"; done
  for f in "${data[@]}"; do echo "$root/$f"; done)
extra=$(comm -13 <(sort <<<"$expected") <(find "$dest" -type f | sort))
[ -z "$extra" ] || fail "installed but not expected: $extra"

echo "== uninstall with the install manifest"
# The manifest lists every installed file without DESTDIR (never run it bare
# here: it would remove the host's own /usr/local files); with DESTDIR put
# back in front it is the README's command.
[ -s "$build/install_manifest.txt" ] || fail "no install_manifest.txt in $build"
sed "s|^|$dest|" "$build/install_manifest.txt" | xargs rm ||
  fail "xargs rm of install_manifest.txt failed"
left=$(find "$dest" -type f)
[ -z "$left" ] || fail "left after the uninstall: $left"

if [ $status -eq 0 ]; then
  echo "install check passed: ${#programs[@]} programs in $sbindir, ${#pages[@]} pages in $mandir, ${#data[@]} files of data"
fi
exit $status
