#!/usr/bin/env bash
# The packages that docs/building.md lists are the ones scripts/setup-deps.sh installs, no more and
# no fewer: the guide is what a newcomer installs by hand.
set -euo pipefail
root="$1"
script_packages=$(sed -n '/^packages=(/,/^)/p' "$root/scripts/setup-deps.sh" | sed 's/#.*//' |
  tr ' ' '\n' | grep -v -e '^packages=($' -e '^)$' -e '^$' | sort -u)
guide_packages=$(sed -n '/<!-- dependencies -->/,/<!-- end of dependencies -->/p' "$root/docs/building.md" |
  grep -o '`[^`]*`' | tr -d '`' | tr ' ' '\n' | grep -E '^[a-z0-9][a-z0-9.+-]+$' | sort -u)
if [ "$script_packages" != "$guide_packages" ]; then
  echo "docs/building.md and scripts/setup-deps.sh name different packages:"
  diff <(echo "$script_packages") <(echo "$guide_packages") | sed -n 's/^< /  only in setup-deps.sh: /p; s/^> /  only in building.md: /p'
  exit 1
fi
echo "1 passed, 0 failed"
