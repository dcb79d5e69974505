#!/usr/bin/env bash
# Runs every fuzz target of a build folder: first each input of its committed
# corpus (fuzz/corpus/<target>/) once, then a fresh run of SECONDS seconds
# from that corpus. New inputs go to <build>/fuzz-work/, never into the
# committed corpus; a crash leaves its input in <build>/fuzz-artifacts/.
# Targets named in fuzz/known_failing.txt are skipped with a note: their
# fault is known and not mended yet.
# With FUZZ_RUNS set (CI), the fresh run is that many inputs from seed 1
# instead of a time, so that it tries the same inputs on every machine.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}
seconds=${2:-20}

known() {
  grep -v '^[[:space:]]*#' fuzz/known_failing.txt 2>/dev/null | awk '{print $1}' | grep -qx "$1"
}

work=$build/fuzz-work
artifacts=$build/fuzz-artifacts
logs=$build/fuzz-logs
mkdir -p "$work" "$artifacts" "$logs"
# Leaks are checked per input; a slow input is a fault too.
if [ -n "${FUZZ_RUNS:-}" ]; then
  fresh=(-seed=1 -runs="$FUZZ_RUNS" -max_len=4096)
else
  fresh=(-max_total_time="$seconds" -max_len=4096)
fi
options=(-timeout=20 -rss_limit_mb=2560 -detect_leaks=1 -print_final_stats=1)
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

pids=()
names=()
for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  binary=$build/fuzz/fuzz_$name
  if known "$name"; then
    echo "fuzz: $name skipped, known fault not mended yet: $(grep -E "^$name([[:space:]]|$)" fuzz/known_failing.txt | sed -E 's/^[^#]*#? *//')"
    continue
  fi
  if [ ! -x "$binary" ]; then
    echo "fuzz: $name: no target $binary" >&2
    exit 1
  fi
  # A counted run starts from the committed corpus alone, as on a fresh
  # clone, so that what passes here passes in CI.
  [ -n "${FUZZ_RUNS:-}" ] && rm -rf "${work:?}/$name"
  mkdir -p "$work/$name"
  (
    "$binary" "${options[@]}" -runs=0 "$corpus" &&
    "$binary" "${options[@]}" "${fresh[@]}" -artifact_prefix="$artifacts/$name-" "$work/$name" "$corpus"
  ) >"$logs/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done

status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz: ${names[$i]} passed ($(grep -ao 'stat::number_of_executed_units: [0-9]*' "$logs/${names[$i]}.log" | tail -1 | awk '{print $2}') runs)"
  else
    echo "fuzz: ${names[$i]} FAILED; the log says:"
    grep -a -E -A40 'ERROR: |runtime error|deadly signal|Test unit written' "$logs/${names[$i]}.log" | head -60
    status=1
  fi
done
exit $status
