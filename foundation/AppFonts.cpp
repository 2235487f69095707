/*
 * Builds the screens' fonts together on the first request for one of them, then serves references
 * to the cached pointers.
 */
#include "foundation/AppFonts.h"

#include "platform/Process.h"

#include <array>

namespace zelvor {
namespace {

using platform::UIFont;

// Made once per app process, from the fonts that process's phone has.
struct FontCache {
  // The accessors rely on this order, and each entry's family and size must match its accessor's
  // name: FontB19 reads place 3, which is FamilyB at 19.0.
  std::array<std::shared_ptr<const UIFont>, 5> fonts{
      UIFont::FontWithName(AppFonts::FamilyA, 13.0), UIFont::FontWithName(AppFonts::FamilyA, 15.0),
      UIFont::FontWithName(AppFonts::FamilyA, 17.0), UIFont::FontWithName(AppFonts::FamilyB, 19.0),
      UIFont::FontWithName(AppFonts::FamilyC, 15.0)};
};

const std::array<std::shared_ptr<const UIFont>, 5>& Fonts() {
  return platform::ProcessLocal<FontCache>().fonts;
}

} // namespace

const std::shared_ptr<const UIFont>& AppFonts::FontA13() { return Fonts()[0]; }
const std::shared_ptr<const UIFont>& AppFonts::FontA15() { return Fonts()[1]; }
const std::shared_ptr<const UIFont>& AppFonts::FontA17() { return Fonts()[2]; }
const std::shared_ptr<const UIFont>& AppFonts::FontB19() { return Fonts()[3]; }
const std::shared_ptr<const UIFont>& AppFonts::FontC15() { return Fonts()[4]; }

} // namespace zelvor
