#!/usr/bin/env bash
# Fails, naming the file and line, when a source includes a header of a layer it may not use
# (cmake/layers.txt, the table the build also reads). The build gives each library an include
# folder that shows only the layers it may use; what the compiler cannot see is checked here: a
# header that only a higher layer compiles, an include by a relative path, a source or a header
# in a folder that is no layer, an include through a macro. Includes in comments and in string
# literals are no includes.
#   scripts/check-layers.sh [folder]    (the repository by default)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

git ls-files -z -- '*.h' '*.hh' '*.hpp' '*.hxx' '*.inc' '*.ipp' '*.tpp' '*.c' '*.cc' '*.cpp' '*.cxx' |
  xargs -0 -r awk -v rules_file=cmake/layers.txt '
    # The deepest layer a path lies in, or "" when it lies in none.
    function layer(path,    best, l) {
      best = ""
      for (l in known)
        if (index(path, l "/") == 1 && length(l) > length(best)) best = l
      return best
    }
    function report(message) {
      printf "%s:%d: %s\n", FILENAME, FNR, message
      bad = 1
    }
    function check(header, quoted,    top, to) {
      if (header ~ /(^|\/)\.\.?\//) {
        report("includes " header " by a relative path: write it from the repository root")
        return
      }
      top = header
      sub(/\/.*/, "", top)
      if (!quoted && !(top in tops)) return # a system or library header
      to = layer(header)
      if (to == "") {
        report("includes " header ", which is in no layer")
        return
      }
      if (to == from || ((from, to) in may)) return
      report(from " may not include " header " (" to " is not below it)")
    }
    # The line with comments blanked and string literals emptied, the state carried to the next.
    function code(line,    out, i, n, c, two, close_at) {
      out = ""
      i = 1
      n = length(line)
      while (i <= n) {
        if (state == "comment") {
          close_at = index(substr(line, i), "*/")
          if (close_at == 0) return out
          i += close_at + 1
          state = ""
          out = out " "
          continue
        }
        if (state == "raw") {
          close_at = index(substr(line, i), ")" delimiter "\"")
          if (close_at == 0) return out
          i += close_at + length(delimiter) + 1
          state = ""
          out = out "\"\""
          continue
        }
        c = substr(line, i, 1)
        two = substr(line, i, 2)
        if (two == "//") return out
        if (two == "/*") {
          state = "comment"
          i += 2
          continue
        }
        if (c == "R" && substr(line, i + 1, 1) == "\"" && substr(line, 1, i - 1) !~ /[A-Za-z0-9_]$/ ||
            c == "R" && substr(line, i + 1, 1) == "\"" && substr(line, 1, i - 1) ~ /(^|[^A-Za-z0-9_])(u8|u|U|L)$/) {
          close_at = index(substr(line, i + 2), "(")
          if (close_at > 0) {
            delimiter = substr(line, i + 2, close_at - 1)
            state = "raw"
            i += close_at + 2
            continue
          }
        }
        if (c == "\"" || c == "'\''" && substr(line, 1, i - 1) !~ /[A-Za-z0-9_]$/) {
          # A literal ends at the next unescaped quote of its kind, on this line.
          out = out c
          i++
          while (i <= n && substr(line, i, 1) != c) i += (substr(line, i, 1) == "\\") ? 2 : 1
          if (i <= n) out = out c
          i++
          continue
        }
        out = out c
        i++
      }
      return out
    }
    BEGIN {
      while ((getline line < rules_file) > 0) {
        if (line ~ /^#/ || line !~ /[^ \t]/) continue
        count = split(line, words, /[ \t]+/)
        known[words[1]] = 1
        top = words[1]
        sub(/\/.*/, "", top)
        tops[top] = 1
        for (j = 2; j <= count; j++) may[words[1], words[j]] = 1
      }
    }
    FNR == 1 {
      state = ""
      from = layer(FILENAME)
      if (from == "") report("is in no layer (cmake/layers.txt)")
    }
    {
      # A directive starts a line outside any comment or literal.
      starts_in_code = (state == "")
      text = code($0)
      if (!starts_in_code || text !~ /^[ \t]*#[ \t]*include/) next
      if (from == "") next
      sub(/^[ \t]*#[ \t]*include(_next)?[ \t]*/, "", text)
      if (text ~ /^"[^"]*"/) {
        # The literal was emptied: take the name from the line itself.
        match($0, /"[^"]*"/)
        check(substr($0, RSTART + 1, RLENGTH - 2), 1)
      } else if (text ~ /^<[^>]*>/) {
        match(text, /<[^>]*>/)
        check(substr(text, RSTART + 1, RLENGTH - 2), 0)
      } else {
        report("includes through a macro, which no check can follow: write the path")
      }
    }
    END { exit bad }'
echo "layers: every include runs downward"
