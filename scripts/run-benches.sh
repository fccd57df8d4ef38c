#!/usr/bin/env bash
# Runs every native benchmark program of a bench build folder.
set -euo pipefail
dir=$1
for b in "$dir"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true
done
