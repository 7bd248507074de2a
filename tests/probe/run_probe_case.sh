#!/usr/bin/env bash
# Runs one tolvin-probe case and compares its output with the expected lines.
#   run_probe_case.sh PROBE CASE_DIR
# CASE_DIR holds: args (the command line, one word per line; @INI@ stands for a scratch copy of
# the case's file.ini, or a new file when there is none; @CASE@ for CASE_DIR itself, for the
# case's own input files), stdin, expected (one line per output line; a line "?" accepts any
# output line), and optionally status (the exit status, default 0), expected.ini (the INI file's
# bytes after the run) and stderr-prefix (the start of the error line).
set -u
probe="$1"
case_dir="$2"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

ini="$scratch/file.ini"
if [ -f "$case_dir/file.ini" ]; then
  cp "$case_dir/file.ini" "$ini"
fi
args=()
while IFS= read -r word || [ -n "$word" ]; do
  word="${word//@CASE@/$case_dir}"
  args+=("${word//@INI@/$ini}")
done <"$case_dir/args"

stdin_file=/dev/null
[ -f "$case_dir/stdin" ] && stdin_file="$case_dir/stdin"
"$probe" "${args[@]}" <"$stdin_file" >"$scratch/out" 2>"$scratch/err"
status=$?

failed=0
expected_status=0
[ -f "$case_dir/status" ] && expected_status=$(cat "$case_dir/status")
if [ "$status" != "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"
  failed=1
fi

mapfile -t actual <"$scratch/out"
mapfile -t wanted <"$case_dir/expected"
if [ "${#actual[@]}" != "${#wanted[@]}" ]; then
  echo "got ${#actual[@]} lines, expected ${#wanted[@]}"
  failed=1
fi
for i in "${!wanted[@]}"; do
  if [ "${wanted[$i]}" != "?" ] && [ "${wanted[$i]}" != "${actual[$i]:-}" ]; then
    echo "line $((i + 1)): got      ${actual[$i]:-<none>}"
    echo "line $((i + 1)): expected ${wanted[$i]}"
    failed=1
  fi
done

if [ -f "$case_dir/expected.ini" ] && ! cmp -s "$case_dir/expected.ini" "$ini"; then
  echo "INI file differs:"
  diff "$case_dir/expected.ini" "$ini" | head -20
  failed=1
fi

if [ -f "$case_dir/stderr-prefix" ]; then
  prefix=$(cat "$case_dir/stderr-prefix")
  first=$(head -n 1 "$scratch/err")
  if [ "${first#"$prefix"}" = "$first" ] || [ "$(wc -l <"$scratch/err")" != 1 ]; then
    echo "stderr: $(cat "$scratch/err")"
    echo "expected one line starting with: $prefix"
    failed=1
  fi
fi
exit $failed
