#!/usr/bin/env bash
# The Windows benchmarks under Wine, in one run: the start-up against a bare Qt window built with
# the same Qt, then one watermark job against the same ffmpeg command by hand. Ratios only, for
# docs/benchmarks.md. Needs scripts/build-windows.sh to have run.
#
#   bash bench/windows/run.sh [start-up rounds] [watermark rounds]      (default 7 and 3)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
echo "Wine $(wine --version 2> /dev/null), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
bash "$here/startup.sh" "${1:-7}"
bash "$here/watermark.sh" "${2:-3}"
