#include "platform/base/NearestName.h"

#include <algorithm>
#include <cstddef>

namespace platform {
namespace {

std::size_t Distance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) {
    row[j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

} // namespace

std::string NearestName::Among(const std::string& name, const std::vector<std::string>& known) {
  std::string best;
  std::size_t bestDistance = std::max<std::size_t>(2, name.size() / 3) + 1;
  for (const auto& candidate : known) {
    // The distance is at least the difference in length: a name far longer than every known
    // one (a line of a megabyte) is never measured.
    const std::size_t lengthGap = name.size() > candidate.size() ? name.size() - candidate.size()
                                                                 : candidate.size() - name.size();
    if (lengthGap >= bestDistance) {
      continue;
    }
    if (const std::size_t d = Distance(name, candidate); d < bestDistance) {
      best = candidate;
      bestDistance = d;
    }
  }
  return best;
}

} // namespace platform
