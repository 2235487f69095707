#include "core/RegexText.h"

#include <regex.h>

#include <memory>
#include <stdexcept>

namespace zelvor::core {

std::string RegexText::RemoveMatches(std::string_view text, const std::string& pattern,
                                     bool ignoreCase) {
  regex_t compiled;
  if (regcomp(&compiled, pattern.c_str(), REG_EXTENDED | (ignoreCase ? REG_ICASE : 0)) != 0) {
    throw std::invalid_argument("the pattern is not a regular expression");
  }
  const std::unique_ptr<regex_t, void (*)(regex_t*)> release(&compiled, regfree);
  // regexec needs a terminated string; a text with a NUL in it is searched up to it only, so
  // the rest is copied unchanged.
  const std::string subject(text);
  std::string result;
  const char* at = subject.c_str();
  const char* const end = at + subject.size();
  regmatch_t match;
  int flags = 0;
  while (at < end && regexec(&compiled, at, 1, &match, flags) == 0) {
    result.append(at, static_cast<std::size_t>(match.rm_so));
    if (match.rm_eo == match.rm_so) {
      // An empty match removes nothing; step over one character.
      if (at[match.rm_so] == '\0') {
        at += match.rm_so;
        break;
      }
      result += at[match.rm_so];
      at += match.rm_so + 1;
    } else {
      at += match.rm_eo;
    }
    flags = REG_NOTBOL;
  }
  result.append(at, static_cast<std::size_t>(end - at));
  return result;
}

} // namespace zelvor::core
