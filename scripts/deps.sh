# Sourced by the other scripts: makes sure the build tools are here.
# As root, missing Debian packages are installed; otherwise it says what to
# install and stops.

# The tools the end-to-end tests run beside the programs: an XML checker
# (xmllint) and an SVG renderer (rsvg-convert) for nvplot's pictures.
WL_TEST_TOOLS="libxml2-utils librsvg2-bin"
wl_need_packages() {
  local missing=()
  command -v cmake >/dev/null 2>&1 || missing+=(cmake)
  command -v g++ >/dev/null 2>&1 || missing+=(g++)
  command -v make >/dev/null 2>&1 || missing+=(make)
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "installing: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >/dev/null &&
      apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
      { echo "apt-get install ${missing[*]} failed" >&2; exit 1; }
  else
    echo "missing Debian packages: ${missing[*]}" >&2
    echo "install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

# Makes sure the kernel starts foreign programs through qemu-user, one entry
# per qemu name given (mipsel, mips): the emulated end-to-end tests start the
# built programs themselves. As root, mounts binfmt_misc when needed and
# registers the entries of /usr/lib/binfmt.d/ (package qemu-user-binfmt).
wl_need_binfmt() {
  local dir=/proc/sys/fs/binfmt_misc name
  for name in "$@"; do
    if [ -e "$dir/qemu-$name" ]; then
      grep -q '^enabled' "$dir/qemu-$name" && continue
    fi
    if [ "$(id -u)" != 0 ]; then
      echo "binfmt_misc does not start qemu-$name programs; as root run:" >&2
      echo "  mount -t binfmt_misc binfmt_misc $dir  (if $dir/register is missing)" >&2
      echo "  cat /usr/lib/binfmt.d/qemu-$name.conf > $dir/register" >&2
      exit 1
    fi
    [ -e "$dir/register" ] || mount -t binfmt_misc binfmt_misc "$dir" ||
      { echo "cannot mount binfmt_misc on $dir" >&2; exit 1; }
    if [ -e "$dir/qemu-$name" ]; then
      echo 1 > "$dir/qemu-$name"
    else
      cat "/usr/lib/binfmt.d/qemu-$name.conf" > "$dir/register" ||
        { echo "cannot register qemu-$name with binfmt_misc" >&2; exit 1; }
    fi
  done
}

# Configures the build directory $1 for the programs, with further arguments
# for cmake. build/ is shared by the demo and the tests: a new directory is
# configured without the tests (no GoogleTest needed), and an existing one
# keeps its own settings, so the tests that scripts/test.sh set up there stay.
wl_configure_programs() {
  local dir=$1
  shift
  if [ -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" "$@" >/dev/null
  else
    cmake -S . -B "$dir" -DWLANDIAG_TESTS=OFF "$@" >/dev/null
  fi
}
