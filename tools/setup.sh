# Shared by ./run, ./test and tools/fuzz.sh: installs the Debian packages the
# build needs (or says how), configures and builds a build folder, runs the
# test suite of one.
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

configure() {
  local dir=$1
  shift
  local launcher=()
  # ccache, where installed, makes rebuilds in several build folders cheap.
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
}

configure_and_build() {
  configure "$@"
  cmake --build "$1"
}

# The checking build of ./test --full and tools/fuzz.sh, in build-check/: clang
# with AddressSanitizer and UndefinedBehaviorSanitizer everywhere and the
# fuzzer's coverage, so that one build serves both the sanitized test suite and
# the fuzz targets. -O1 keeps the sanitized suite and the fuzzing quick; line
# tables are all the sanitizers' reports need.
configure_check_build() {
  configure build-check -DCMAKE_CXX_COMPILER="${FUZZ_CXX:-clang++}" -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" -DKOLMATRAX_SANITIZE=ON -DKOLMATRAX_FUZZ=ON -DKOLMATRAX_BENCH=OFF
}

# The suite of one build folder. Most of its time is spent waiting on real
# terminals and clocks rather than computing, so it runs more tests at once
# than there are cores; the longest start first (their COST in the tests'
# CMakeLists, until ctest has timed them itself).
run_suite() {
  ctest --test-dir "$1" --output-on-failure -j "$(( $(nproc) * 2 + 2 ))"
}
