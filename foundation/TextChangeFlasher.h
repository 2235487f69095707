#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class NSAttributedString;
class UILabel;
} // namespace platform

namespace zelvor {

// Shows a label's new text so that the user sees what changed: the words that are new flash
// red on a copy of the label laid over it, and the copy fades out within a second while the
// label with the plain text fades in. All of it runs on the main thread.
class TextChangeFlasher {
public:
  static constexpr double BusyMilliseconds = 1000.0;
  static constexpr double FadeSeconds = 1.0;

  // The old text is what the label showed so far.
  static void ShowText(const std::optional<std::string>& oldText, const std::string& newText,
                       const std::shared_ptr<platform::UILabel>& label);
  // The words of the new text, split at each space, that are not words of the old text; each
  // once, in the order of first appearance; compared exactly.
  static std::vector<std::string> ChangedWords(const std::string& newText,
                                               const std::string& oldText);
  // Kind 1 colours the range red, kind 0 transparent grey; any other kind changes nothing.
  // Start and length count UTF-16 units.
  static platform::NSAttributedString& ColorRange(platform::NSAttributedString& text,
                                                  std::size_t start, std::size_t length, int kind);
  // Cross-fades from the copy to the label with the plain text, and starts a busy second.
  static void Animate(const std::shared_ptr<platform::UILabel>& label,
                      const std::shared_ptr<platform::UILabel>& copy, const std::string& text);
  // Ends the busy second that the timer of this generation started; a stale call changes
  // nothing.
  static void OnBusyTimerElapsed(std::uint64_t generation);

  // A highlight began less than a second ago.
  static bool IsBusy();
  // The generation of the busy timer running now, or of the last one.
  static std::uint64_t BusyGeneration();
};

} // namespace zelvor
