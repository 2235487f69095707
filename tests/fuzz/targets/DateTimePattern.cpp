// Date patterns and texts: ParseExact of any text by any pattern, and Format by any pattern.
#include "core/DateTime.h"
#include "tests/fuzz/FuzzTarget.h"

using zelvor::core::DateTime;

ZELVOR_FUZZ_TARGET(DateTimePattern) {
  // The pattern is the text before the first newline, the date text what follows.
  const std::size_t split = input.find('\n');
  const std::string_view pattern = input.substr(0, split);
  const std::string_view text =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  // A huge run of pattern letters only pads; keep the output small enough to be quick.
  if (pattern.size() > 256) {
    return;
  }
  zelvor::test::Tolerate([&] { (void)DateTime::ParseExact(text, pattern); });
  zelvor::test::Tolerate([&] {
    (void)DateTime::FromParts(2017, 3, 5, 7, 4, 9, 123).Format(pattern);
    (void)DateTime::MaxValue().Format(pattern);
  });
}
