#!/usr/bin/env bash
# goalcheck against a fixed run: one case a line, "<want exit> <output pattern> <goal line>".
set -u
check="$1"
results="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failed=0
while IFS='|' read -r want pattern goal; do
  [ -n "$want" ] || continue
  printf '# goals\n\n%b\n' "$goal" > "$tmp/goals.txt"
  out="$("$check" "$tmp/goals.txt" "$results" 2>&1)"
  got=$?
  if [ "$got" -ne "$want" ] || ! grep -qE -- "$pattern" <<< "$out"; then
    echo "goal '$goal': exit $got (want $want), output: $out"
    failed=1
  fi
done <<'CASES'
0|real_time = 5 .*: met|BM_A real_time <= 5
0|: met|BM_A real_time <= 5   # a comment after the goal
0|ratio = 1.4 .*: met|BM_A ratio >= 1.4
1|: MISSED$|BM_A ratio >= 1.5
1|cpu_time = 2 .*: MISSED$|BM_A cpu_time <= 1
1|MISSED \(did not run\)|BM_Missing real_time <= 1
1|MISSED \(no offscreen GL context\)|BM_Err real_time <= 1
1|MISSED \(no figure nofigure\)|BM_A nofigure <= 1
1|MISSED \(no figure label\)|BM_A label <= 1
1|BM_A real_time = 5 .*met.*\n?|BM_A real_time <= 5\nBM_A ratio >= 9
0|real_time = 4 \(median\) .*: met|BM_Rep real_time <= 5
1|real_time = 4 \(median\) .*: MISSED$|BM_Rep real_time <= 3
0|allocs = 0 \(median\) .*: met|BM_Rep allocs <= 0
1|MISSED \(no figure gone\)|BM_Rep gone <= 0
0|real_time = 6 \(median of 3 runs\) .*: met|BM_Runs real_time <= 6
1|MISSED \(no figure x\)|BM_Runs x <= 5
1|MISSED \(ratio is not a number\)|BM_NaN ratio <= 5
0|: met|BM_NaN real_time <= 1
2|expected|BM_A real_time < 5
2|expected|BM_A real_time <= 5 more
2|expected|BM_A real_time <= five
CASES
# Unreadable results and a missing goals file are errors, not misses.
echo '{"benchmarks": [' > "$tmp/bad.json"
printf 'BM_A real_time <= 5\n' > "$tmp/goals.txt"
"$check" "$tmp/goals.txt" "$tmp/bad.json" > /dev/null 2>&1
[ $? -eq 2 ] || { echo "unreadable results: want exit 2"; failed=1; }
"$check" "$tmp/none.txt" "$results" > /dev/null 2>&1
[ $? -eq 2 ] || { echo "missing goals file: want exit 2"; failed=1; }
# Without any results every goal is missed by name.
printf 'BM_A real_time <= 5\nBM_B x >= 1\n' > "$tmp/goals.txt"
out="$("$check" "$tmp/goals.txt" 2>&1)"
[ $? -eq 1 ] && [ "$(grep -c 'MISSED (did not run)' <<< "$out")" -eq 2 ] ||
  { echo "no results: want exit 1 and both goals missed, got: $out"; failed=1; }
exit "$failed"
