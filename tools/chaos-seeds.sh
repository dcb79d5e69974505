#!/usr/bin/env bash
# Plays seeded chaos days on this machine, each audited, spread over the
# processors: tools/chaos-seeds.sh FIRST-LAST [STEPS]. Needs a build
# (make build). A failing seed prints its seed and first finding, and
# where its scenario (replay: build/tools/fyx-sim/fyx-sim --play-on FILE)
# and transcript were kept. A shard that does not finish as passed (a
# crash, a hang cut short, a failure without a seed line) fails the run
# and keeps its output.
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
  GTEST_SHARD_INDEX=$i "$bin" --gtest_filter='seeds/chaos_day.*' >"$out/$i.txt" 2>&1 &
  pids+=($!)
done
# Each shard's own status: one that crashed or failed is not "passed",
# whatever its output says.
bad=()
for ((i = 0; i < shards; i++)); do
  status=0
  wait "${pids[$i]}" || status=$?
  # A shard ends passed only with its status 0 and gtest's own last word.
  if [ "$status" != 0 ] || ! grep -q '^\[  PASSED  \]' "$out/$i.txt" || grep -q '^\[  FAILED  \]' "$out/$i.txt"; then
    bad+=("$i:$status")
  fi
done
failed=$(cat "$out"/*.txt | grep -E '^seed [0-9]+:' | sort -t: -k1,1 -u || true)
kept=$(cat "$out"/*.txt | grep -oE 'scenario [^ ,]+\.scn, transcript [^ ]+\.txt' | sort -u || true)
if [ ${#bad[@]} = 0 ] && [ -z "$failed" ]; then
  rm -rf "$out"
  echo "chaos: every seed of $range passed"
  exit 0
fi
[ -n "$failed" ] && echo "$failed"
[ -n "$kept" ] && echo "$kept" | sed 's/^/kept: /'
for b in "${bad[@]}"; do
  i=${b%%:*}
  echo "chaos: shard $i ended with status ${b#*:}; its last lines ($out/$i.txt):"
  # The seed it was playing when it stopped: its scenario is kept before
  # the play.
  running=$(grep -E '^\[ RUN      \]' "$out/$i.txt" | tail -n 1 | grep -oE '[0-9]+$' || true)
  if [ -n "$running" ] && ! grep -qE "^\[       OK \] .*/$running( |\$)" "$out/$i.txt"; then
    echo "  seed $running did not finish: scenario ${TMPDIR:-/tmp}/fyx-chaos-$running.scn"
  fi
  tail -n 15 "$out/$i.txt" | sed 's/^/  /'
done
echo "chaos: $(echo -n "$failed" | grep -c '^seed' || true) seed(s) of $range failed, ${#bad[@]} shard(s) did not pass; output kept in $out"
exit 1
