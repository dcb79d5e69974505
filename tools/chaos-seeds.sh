#!/usr/bin/env bash
# Plays seeded chaos days on this machine, each audited, spread over the
# processors: tools/chaos-seeds.sh FIRST-LAST [STEPS]. Needs a build
# (make build). A failing seed prints its seed and first finding, and
# leaves its scenario (replay: build/tools/fyx-sim/fyx-sim --play-on FILE)
# and transcript in the temporary folder it names.
set -euo pipefail
cd "$(dirname "$0")/.."
range=${1:?usage: tools/chaos-seeds.sh FIRST-LAST [STEPS]}
steps=${2:-}
bin=build/tests/tests_tools_chaos
[ -x "$bin" ] || { echo "no $bin: run make build first" >&2; exit 2; }
shards=${JOBS:-$(nproc)}
out=$(mktemp -d)
export FYX_CHAOS_SEEDS=$range GTEST_TOTAL_SHARDS=$shards
[ -n "$steps" ] && export FYX_CHAOS_STEPS=$steps
pids=()
for ((i = 0; i < shards; i++)); do
  GTEST_SHARD_INDEX=$i "$bin" >"$out/$i.txt" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done
failed=$(cat "$out"/*.txt | grep '^seed [0-9]*:' | sort -t: -k1,1 -u || true)
rm -rf "$out"
if [ -n "$failed" ]; then
  echo "$failed"
  echo "chaos: $(echo "$failed" | wc -l) seed(s) of $range failed"
  exit 1
fi
echo "chaos: every seed of $range passed"
