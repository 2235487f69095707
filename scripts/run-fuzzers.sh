#!/usr/bin/env bash
# Runs each fuzzer of a build for a fixed number of inputs, one after the other, from the seed
# corpus and dictionary kept in tests/fuzz/. New inputs go to a scratch folder in the build; a
# crash input is written into the target's corpus, so that it is committed with the fix and
# the normal suite replays it from then on.
#   scripts/run-fuzzers.sh BUILD_DIR RUNS
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}
runs=${2:?number of inputs per target}
failed=()
for fuzzer in "$build"/tests/fuzz/*_fuzz; do
  [ -x "$fuzzer" ] || continue
  name=${fuzzer##*/}
  name=${name%_fuzz}
  corpus=tests/fuzz/corpus/$name
  scratch=$build/fuzz-work/$name
  mkdir -p "$scratch"
  start=$SECONDS
  if "$fuzzer" -runs="$runs" -max_len=4096 -timeout=10 -rss_limit_mb=1024 \
      -dict="tests/fuzz/dict/$name.dict" -artifact_prefix="$corpus/crash-" \
      -print_final_stats=0 "$scratch" "$corpus" >"$scratch.log" 2>&1; then
    echo "fuzz $name: $runs inputs, $((SECONDS - start))s"
  else
    echo "fuzz $name: FAILED (the input is kept in $corpus/)"
    tail -40 "$scratch.log"
    failed+=("$name")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz targets that failed: ${failed[*]}"; exit 1; }
