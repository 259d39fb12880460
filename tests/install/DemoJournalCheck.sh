#!/usr/bin/env bash
# The shipped demo journal is what scripts/demo records with this program and these data.
#   DemoJournalCheck.sh PROGRAM SCRATCH_FILE
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
"$root/scripts/demo" "$1" "$2"
if ! cmp -s "$2" "$root/data/Demo/Demo.journal"; then
  echo "data/Demo/Demo.journal is not what scripts/demo records now: run scripts/demo and commit it"
  diff "$root/data/Demo/Demo.journal" "$2" | head -20
  exit 1
fi
echo PASS
