#!/bin/sh
# The program links every library of the project together: a function or
# object defined in two of them under one name would leave the linker to take
# either, and the other library would run code that is not its own. Lists
# every external symbol defined by more than one of the libraries given and
# fails when there is any.
set -eu
for lib in "$@"; do
  nm --defined-only --extern-only "$lib" 2>/dev/null | awk 'NF == 3 && $2 ~ /^[TDBR]$/ {print $3}' | sort -u
done | sort | uniq -d > "${TMPDIR:-/tmp}/kv_duplicate_symbols.$$"
if [ -s "${TMPDIR:-/tmp}/kv_duplicate_symbols.$$" ]; then
  echo "Defined in more than one library:"
  c++filt < "${TMPDIR:-/tmp}/kv_duplicate_symbols.$$"
  rm -f "${TMPDIR:-/tmp}/kv_duplicate_symbols.$$"
  exit 1
fi
rm -f "${TMPDIR:-/tmp}/kv_duplicate_symbols.$$"
