#!/usr/bin/env bash
# Prints every sound of a WAV folder with its duration, peak and RMS level,
# measured by sox.  Usage: tools/sfx/report.sh BUILD/assets/sfx
set -euo pipefail

dir=${1:-}
if [[ -z $dir || ! -d $dir ]]; then
  echo "usage: $0 WAV_FOLDER" >&2
  exit 2
fi
command -v sox >/dev/null || { echo "$0: sox is not installed" >&2; exit 1; }

shopt -s nullglob
files=("$dir"/*.wav)
if ((${#files[@]} == 0)); then
  echo "$0: no .wav files in $dir" >&2
  exit 1
fi

printf '%-18s %9s %9s %9s\n' sound seconds 'peak dB' 'RMS dB'
for f in "${files[@]}"; do
  seconds=$(sox --i -D "$f")
  # `stat` reports on stderr: amplitudes are linear, full scale = 1.
  sox "$f" -n stat 2>&1 | awk -v name="$(basename "$f" .wav)" -v secs="$seconds" '
    function db(x) { return x > 0 ? 20 * log(x) / log(10) : -999 }
    /^Maximum amplitude/ { max = $3 }
    /^Minimum amplitude/ { min = -$3 }
    /^RMS +amplitude/    { rms = $3 }
    END {
      peak = max > min ? max : min
      printf "%-18s %9.3f %9.1f %9.1f\n", name, secs, db(peak), db(rms)
    }'
done
