#!/usr/bin/env bash
# Checks that a change leaves the decoders' output as it was: builds the
# programs of BASE (a git revision, default origin/main or else HEAD~1) and of
# the working tree, then runs nvdual, nvsolo and nvtmpl of both over every
# bundled sample and COUNT (default 400) random dumps, and compares standard
# output, standard error and exit status byte for byte.
#
#   bash scripts/output-check.sh [BASE [COUNT]]
#
# The random dumps are made with a fixed seed (the same dumps every run):
# whole images of random words, images rich in the bytes that steer the
# decoders (0xff channel bytes, 0 and 0xff CTL indices, eeNumCtls around and
# far past the edge table, the calibration form byte), short dumps, and dumps
# cut in the middle of a line.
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

mkdir "$work/dumps"
awk -v n="$count" -v dir="$work/dumps" '
  function byte(marker,   r) {
    r = rand()
    if (marker)
      return r < 0.35 ? 255 : (r < 0.45 ? 0 : int(rand() * 256))
    if (r < 0.15) return 255
    if (r < 0.25) return 0
    if (r < 0.35) return picks[int(rand() * 8)]
    return int(rand() * 256)
  }
  # Byte ranges that hold channel, index and marker bytes in the layouts.
  function is_marker(k) {
    return (k >= 336 && k < 348) || (k >= 1788 && k < 2103) ||
           (k >= 120 && k < 123) || (k >= 183 && k < 279)
  }
  BEGIN {
    srand(11)
    split("127 128 63 64 192 197 1 254", t, " ")
    for (i = 0; i < 8; i++) picks[i] = t[i + 1] + 0
    split("0 1 2 3 12 13 24 25 77 78 122 123 124 65535", counts, " ")
    for (f = 0; f < n; f++) {
      kind = f % 5
      for (k = 0; k < 8192; k++) {
        if (kind == 0) b[k] = int(rand() * 256)
        else if (kind == 4 && k > 4800) b[k] = 0
        else b[k] = byte(is_marker(k))
      }
      # eeNumCtls of both layouts, and the calibration form byte.
      split("3256 376", ctl, " ")
      for (c = 1; c <= 2; c++) {
        v = rand() < 0.7 ? counts[int(rand() * 14) + 1] : int(rand() * 65536)
        b[ctl[c]] = v % 256; b[ctl[c] + 1] = int(v / 256)
      }
      if (kind != 0) b[36] = rand() < 0.5 ? 0 : (rand() < 0.5 ? 1 : int(rand() * 256))
      lines = kind == 2 ? int(rand() * 600) : 2048
      text = ""
      for (l = 0; l < lines; l++) {
        text = text sprintf("%.4x:", l * 8)
        for (w = l * 8; w < l * 8 + 8; w++)
          text = text sprintf(" %.4x", w < 4096 ? b[2 * w] + 256 * b[2 * w + 1] : 0)
        text = text "\n"
      }
      text = text "\n"
      if (kind == 3) text = substr(text, 1, int(rand() * 46 * 600))
      file = sprintf("%s/r%03d.dump", dir, f)
      printf "%s", text > file
      close(file)
    }
  }'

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
