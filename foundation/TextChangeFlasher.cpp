/*
 * Highlights the words of a label that changed, by cross-fading from a coloured copy to the plain
 * label. ShowText decides whether anything is to be shown, colours the words that ChangedWords
 * returns and hands the copy to Animate, which starts the fade and the busy second. The busy state
 * is shared by the labels of a process, so a highlight on one label also changes how ShowText
 * treats another. The timer's end comes back through the main queue to OnBusyTimerElapsed.
 */
#include "foundation/TextChangeFlasher.h"

#include "foundation/AppColors.h"
#include "foundation/LabelCopyHelper.h"
#include "platform/Process.h"
#include "platform/base/BindWeak.h"
#include "platform/base/MainQueue.h"
#include "platform/base/MainThread.h"
#include "platform/base/Timer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <set>

namespace zelvor {
namespace {

// The busy second of one app process. Main thread only. The generation tells a stale elapsed
// call (from a timer already replaced) from the current one.
struct BusyState {
  bool isBusy = false;
  std::unique_ptr<platform::Timer> busyTimer;
  std::uint64_t busyGeneration = 0;
};

BusyState& Busy() { return platform::ProcessLocal<BusyState>(); }

// Two spaces in a row give an empty word between them, and an empty text gives one empty word, so
// the result has at least one entry.
std::vector<std::string> SplitAtSpaces(const std::string& text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (;;) {
    const std::size_t space = text.find(' ', start);
    // After the last space the count, npos minus start, exceeds what is left, and substr cuts it
    // to the rest of the text.
    words.push_back(text.substr(start, space - start));
    if (space == std::string::npos) {
      return words;
    }
    start = space + 1;
  }
}

} // namespace

bool TextChangeFlasher::IsBusy() {
  const BusyState& busy = Busy();
  // A timer that no longer runs has ended the busy second.
  return busy.isBusy && busy.busyTimer && busy.busyTimer->Enabled();
}

std::uint64_t TextChangeFlasher::BusyGeneration() { return Busy().busyGeneration; }

// New "gate is open" against old "gate is shut" gives {"open"}: the other two words are in the
// known set. The linear search in the result keeps the order of appearance, which a set would
// lose.
std::vector<std::string> TextChangeFlasher::ChangedWords(const std::string& newText,
                                                         const std::string& oldText) {
  const auto oldWords = SplitAtSpaces(oldText);
  const std::set<std::string> known(oldWords.begin(), oldWords.end());
  std::vector<std::string> changed;
  for (auto& word : SplitAtSpaces(newText)) {
    if (known.count(word) == 0 &&
        std::find(changed.begin(), changed.end(), word) == changed.end()) {
      changed.push_back(std::move(word));
    }
  }
  return changed;
}

platform::NSAttributedString& TextChangeFlasher::ColorRange(platform::NSAttributedString& text,
                                                            std::size_t start, std::size_t length,
                                                            int kind) {
  if (kind == 1) {
    text.AddForegroundColor(AppColors::Color3(), {start, length});
  } else if (kind == 0) {
    text.AddForegroundColor(AppColors::Color5(), {start, length});
  }
  return text;
}

void TextChangeFlasher::ShowText(const std::optional<std::string>& oldText,
                                 const std::string& newText,
                                 const std::shared_ptr<platform::UILabel>& label) {
  platform::RequireMainThread("TextChangeFlasher");
  if (!label) {
    return;
  }
  platform::NSAttributedString coloured(newText);
  const bool unchanged = !oldText || oldText->empty() || *oldText == newText;
  // While a highlight is busy, unchanged text takes the long way too: no word is coloured, but the
  // fade and the busy second start anew. A missing old text then counts as empty, so the non-empty
  // words are coloured.
  if (unchanged && !IsBusy()) {
    label->SetAlpha(1.0);
    label->SetText(newText);
    label->SetAccessibilityLabel(newText);
    return;
  }
  for (const auto& word : ChangedWords(newText, oldText.value_or(std::string()))) {
    // An empty word (from two spaces in a row) has no place in the text to colour.
    const auto range = platform::Utf16::RangeOfString(newText, word);
    if (range.Location != platform::NSRange::NotFound) {
      ColorRange(coloured, range.Location, range.Length, 1);
    }
  }
  auto copy = LabelCopyHelper::CopyLabel(*label);
  copy->SetAlpha(1.0);
  copy->SetAttributedText(coloured);
  if (auto superview = label->Superview()) {
    superview->InsertSubviewAbove(copy, *label);
  }
  Animate(label, copy, newText);
}

void TextChangeFlasher::Animate(const std::shared_ptr<platform::UILabel>& label,
                                const std::shared_ptr<platform::UILabel>& copy,
                                const std::string& text) {
  platform::RequireMainThread("TextChangeFlasher");
  if (!label || !copy) {
    return;
  }
  // The names refer to the shared state itself, so the assignments below change it for later
  // calls.
  auto& [isBusy, busyTimer, busyGeneration] = Busy();
  isBusy = true;
  if (busyTimer) {
    busyTimer->Stop();
  }
  // Stopping the old timer cannot recall a call it has already posted. If generation 1 was posted
  // and a new highlight makes it 2, the late call no longer matches and leaves the new timer
  // alone.
  const std::uint64_t generation = ++busyGeneration;
  busyTimer = std::make_unique<platform::Timer>(BusyMilliseconds);
  busyTimer->SetAutoReset(false);
  // The handler touches no busy state itself, since that belongs to the main thread; it posts
  // there with its generation by value.
  busyTimer->SetElapsed([generation] {
    platform::MainQueue::Post([generation] { OnBusyTimerElapsed(generation); });
  });
  busyTimer->Start();

  copy->SetAlpha(1.0);
  label->SetAlpha(0.0);
  label->SetText(text);
  label->SetAccessibilityLabel(text);
  // The completion holds the label weakly, so the fade does not keep a discarded label alive, but
  // it owns the copy until that has left its superview.
  platform::UIView::Animate(
      FadeSeconds, 0.0, platform::UIViewAnimationOptionCurveEaseIn,
      [&] {
        label->SetAlpha(1.0);
        copy->SetAlpha(0.0);
      },
      [showLabel = platform::BindWeak(label, [](platform::UILabel& shown) { shown.SetAlpha(1.0); }),
       copy](bool) {
        showLabel();
        copy->SetAlpha(0.0);
        copy->RemoveFromSuperview();
      });
}

void TextChangeFlasher::OnBusyTimerElapsed(std::uint64_t generation) {
  platform::RequireMainThread("TextChangeFlasher");
  auto& [isBusy, busyTimer, busyGeneration] = Busy();
  if (generation != busyGeneration) {
    return;
  }
  if (busyTimer) {
    busyTimer->Stop();
  }
  busyTimer.reset();
  isBusy = false;
}

} // namespace zelvor
