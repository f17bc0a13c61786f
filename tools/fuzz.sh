#!/usr/bin/env bash
# Runs each libFuzzer target of tests/fuzz briefly from its seeds, built in the
# checking build folder build-check/ (clang, with the sanitizers; the same
# build serves the sanitized test suite of ./test --full). A crash input is
# kept under tests/fuzz/regressions/<target>/, where the ordinary test suite
# runs it (commit it with the fix). Skips with a message where clang or its
# fuzzer runtime is missing.
#
#   tools/fuzz.sh               the short run of ./test --full (about 90 s of fuzzing in all)
#   FUZZ_SECONDS=600 tools/fuzz.sh    a longer run, shared out among the targets
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
set +e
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

FUZZ_CXX=$clang configure_check_build || exit 1
cmake --build build-check --target kolmatrax_fuzz_targets ${FUZZ_JOBS:+-j "$FUZZ_JOBS"} || exit 1

mapfile -t targets < build-check/tests/fuzz/fuzz_targets.txt
seconds=$(( total_seconds / ${#targets[@]} ))
(( seconds < 1 )) && seconds=1
echo "Fuzzing ${#targets[@]} targets for ${seconds} s each"
failed=()
for target in "${targets[@]}"; do
  [ -n "$target" ] || continue
  work=$(mktemp -d)
  mkdir -p "tests/fuzz/regressions/$target"
  # New inputs go to the scratch folder (the first); the checked-in seeds stay as they are.
  if build-check/tests/fuzz/fuzz_"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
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
