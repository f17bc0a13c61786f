#!/bin/sh
# Runs a command under valgrind's memcheck: any invalid access, use of an
# undefined value or leak fails it. Skipped (status 77) where valgrind is
# missing.
if ! command -v valgrind >/dev/null 2>&1; then
  echo "valgrind is missing: memory check skipped (apt-get install valgrind)"
  exit 77
fi
exec valgrind --quiet --suppressions="$(dirname "$0")/memcheck.supp" --error-exitcode=1 --leak-check=full --show-leak-kinds=definite,indirect,possible \
  --errors-for-leak-kinds=definite,indirect,possible --track-origins=yes "$@"
