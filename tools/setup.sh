# Shared by ./run and ./test: installs the Debian packages the build needs
# (or says how), then configures and builds in build/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

KOLMATRAX_PACKAGES="cmake ninja-build g++ pkg-config libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libcli11-dev librsvg2-bin tmux python3 clang libclang-rt-14-dev valgrind"

install_missing_packages() {
  local missing=()
  for package in $KOLMATRAX_PACKAGES; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null ||
      { apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null; }
  else
    echo "KOLMATRAX needs these packages first; run:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

configure_and_build() {
  local dir=$1
  shift
  local launcher=()
  # ccache, where installed, makes rebuilds in several build folders cheap.
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir"
}
