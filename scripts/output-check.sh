#!/usr/bin/env bash
# Checks that a change leaves the decoders' output as it was: builds the
# programs of BASE (a git revision, default origin/main or else HEAD~1) and of
# the working tree, then runs nvdual, nvsolo and nvtmpl of both over every
# bundled sample and COUNT (default 400) random dumps, and compares standard
# output, standard error and exit status byte for byte.
#
#   bash scripts/output-check.sh [BASE [COUNT]]
#
# The random dumps are those of `mksample --random N` for N from 0 (the same
# dumps every run; samples/gen_random.cc says what they hold).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
wl_need_packages
base=${1:-$(git rev-parse -q --verify origin/main || git rev-parse HEAD~1)}
count=${2:-400}
work=$(mktemp -d)
trap 'git worktree remove --force "$work/base" 2>/dev/null || true; rm -rf "$work"' EXIT

git worktree add -q --detach "$work/base" "$base"
for side in base new; do
  src=$work/base
  [ "$side" = new ] && src=.
  cmake -S "$src" -B "$work/build-$side" -DWLANDIAG_TESTS=OFF >/dev/null
  cmake --build "$work/build-$side" -j"$(nproc)" --target nvdual nvsolo nvtmpl >/dev/null
done

# The random dumps come from the working tree's sample generator.
cmake --build "$work/build-new" -j"$(nproc)" --target mksample >/dev/null
mkdir "$work/dumps"
for ((i = 0; i < count; i++)); do
  "$work/build-new/samples/mksample" --random "$i" >"$(printf '%s/dumps/r%03d.dump' "$work" "$i")"
done

runs=0
differ=0
for d in samples/*.dump "$work"/dumps/*.dump /dev/null; do
  for p in nvdual nvsolo nvtmpl; do
    for side in base new; do
      set +e
      "$work/build-$side/$p/$p" "$d" >"$work/$side.out" 2>"$work/$side.err"
      echo $? >>"$work/$side.out"
      set -e
    done
    runs=$((runs + 1))
    if ! cmp -s "$work/base.out" "$work/new.out" || ! cmp -s "$work/base.err" "$work/new.err"; then
      differ=$((differ + 1))
      echo "differs: $p $(basename "$d")"
    fi
  done
done
echo "$runs runs of the decoders, $differ differ (base $(git rev-parse --short "$base"))"
[ "$differ" -eq 0 ]
