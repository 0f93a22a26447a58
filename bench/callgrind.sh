# Sourced by the bench scripts: callgrind_count CMD... prints the instructions
# one run of CMD spends, its output thrown away. Needs $tmp, a scratch
# directory.
command -v valgrind >/dev/null || { echo "needs valgrind (apt-get install valgrind)" >&2; exit 1; }

callgrind_count() {
  valgrind --tool=callgrind --callgrind-out-file="$tmp/cg.out" "$@" \
    >/dev/null 2>"$tmp/cg.err"
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$tmp/cg.err"
}
