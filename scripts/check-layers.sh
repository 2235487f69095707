#!/usr/bin/env bash
# Fails, naming the file and line, when a source includes a header of a layer it may not use:
# each layer builds only on those below it (CONTRIBUTING.md, "Layers"). Every library exposes
# the repository root as its include folder, so the compiler alone would let any include
# through. A layer is a file's first folder; platform/sim/, the simulated phone, is one of its
# own: the faces in platform/ reach the device through the interfaces beside them, and only the
# runner, the benchmarks and the tests drive the simulation.
#   scripts/check-layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# Each layer, then the layers whose headers it may include besides its own.
rules='
files
platform  files
platform/sim platform files
core      files
database  core files
foundation platform core files
callroad  foundation platform core files
screens   callroad foundation platform core files
app       screens callroad foundation platform/sim platform core database files
bench     app screens callroad foundation platform/sim platform core database files
tests     bench app screens callroad foundation platform/sim platform core database files
'

git ls-files -z '*.h' '*.cpp' |
  xargs -0 grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' |
  awk -v rules="$rules" '
    function layer(path) {
      if (path ~ /^platform\/sim\//) return "platform/sim"
      sub(/\/.*/, "", path)
      return path
    }
    BEGIN {
      n = split(rules, lines, "\n")
      for (i = 1; i <= n; i++) {
        count = split(lines[i], words, " ")
        if (count == 0) continue
        known[words[1]] = 1
        for (j = 2; j <= count; j++) may[words[1], words[j]] = 1
      }
    }
    {
      # file:line:#include "header"
      split($0, parts, ":")
      file = parts[1]; line = parts[2]
      match($0, /"[^"]+"/)
      header = substr($0, RSTART + 1, RLENGTH - 2)
      from = layer(file)
      to = layer(header)
      if (!(from in known) || !(to in known) || from == to || ((from, to) in may)) next
      printf "%s:%s: %s may not include %s (%s is not below it)\n", file, line, from, header, to
      bad = 1
    }
    END {
      if (bad) exit 1
      print "layers: every include runs downward"
    }'
