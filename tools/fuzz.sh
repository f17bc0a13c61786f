#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in build-fuzz/ and runs
# each one briefly from its seeds. A crash input is kept under
# tests/fuzz/regressions/<target>/, where the ordinary test suite runs it
# (commit it with the fix). Skips with a message where clang or its fuzzer
# runtime is missing.
#
#   tools/fuzz.sh               the short run of ./test (about 90 s of fuzzing in all)
#   FUZZ_SECONDS=600 tools/fuzz.sh    a longer run, shared out among the targets
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)

total_seconds=${FUZZ_SECONDS:-90}
clang=${FUZZ_CXX:-clang++}

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/probe.cpp"
if ! command -v "$clang" >/dev/null ||
   ! "$clang" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  echo "Fuzzing skipped: clang with its libFuzzer runtime is missing (apt-get install clang libclang-rt-14-dev)."
  exit 0
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-fuzz -G Ninja "${launcher[@]}" -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKOLMATRAX_FUZZ=ON -DKOLMATRAX_TESTS=OFF -DKOLMATRAX_BENCH=OFF >/dev/null || exit 1
cmake --build build-fuzz --target kolmatrax_fuzz_targets ${FUZZ_JOBS:+-j "$FUZZ_JOBS"} || exit 1

mapfile -t targets < build-fuzz/tests/fuzz/fuzz_targets.txt
seconds=$(( total_seconds / ${#targets[@]} ))
(( seconds < 1 )) && seconds=1
echo "Fuzzing ${#targets[@]} targets for ${seconds} s each"
failed=()
for target in "${targets[@]}"; do
  [ -n "$target" ] || continue
  work=$(mktemp -d)
  mkdir -p "tests/fuzz/regressions/$target"
  # New inputs go to the scratch folder (the first); the checked-in seeds stay as they are.
  if build-fuzz/tests/fuzz/fuzz_"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
       -print_final_stats=1 -artifact_prefix="$root/tests/fuzz/regressions/$target/" \
       "$work" "$root/tests/fuzz/corpus/$target" >"$work.log" 2>&1; then
    echo "  $target: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work.log" | grep -o '[0-9]*$') runs, no fault"
  else
    echo "  $target: FAULT, input kept under tests/fuzz/regressions/$target/"
    grep -E 'ERROR|SUMMARY|^fuzz|load_' "$work.log" | head -5 | sed 's/^/    /'
    failed+=("$target")
  fi
  rm -rf "$work" "$work.log"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}"
  exit 1
fi
