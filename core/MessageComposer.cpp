/*
 * Builds one-line messages about a period from its start text and its length in hours. Both forms
 * first check that the inputs are present, then compute the end time and join the pieces. Text
 * that is present but cannot be read raises from the parsing rather than giving the fallback.
 */
#include "core/MessageComposer.h"

#include "core/ConvertHelper.h"
#include "core/DateTimeHelper.h"
#include "core/FixedTexts.h"

namespace zelvor::core {
namespace {

// An empty amount passes this check; only an empty time is turned away.
bool CanCompose(const MessageComposer::Text& timeText, const MessageComposer::Text& amountText) {
  return timeText && !timeText->empty() && amountText;
}

// The end of the period, as a time of day.
std::string EndTime(const std::string& timeText, const std::string& amountText) {
  // The date is used for the sum but not shown: "05.03.2017 22:30" with amount "3" gives "01:30",
  // with no sign that it is the next day.
  return DateTimeHelper::FormatTime(DateTimeHelper::AddA(DateTimeHelper::ParseExact(timeText),
                                                         ConvertHelper::ParseCulture(amountText)));
}

} // namespace

std::string MessageComposer::ComposeLong(const std::string& text1, const std::string& text2,
                                         const std::string& text3, const Text& timeText,
                                         const Text& amountText, const std::string& fallback,
                                         const std::string& text7) {
  if (!CanCompose(timeText, amountText)) {
    return fallback;
  }
  using namespace texts;
  // The start and amount appear as received, only the end is reformatted: "A B.C: 05.03.2017 22:30
  // - 01:30 (3 h)" for texts A, B, C and h.
  return text1 + std::string(PieceSeparatorText) + text2 + std::string(PointText) + text3 +
         std::string(ComposerPieceA) + *timeText + std::string(ComposerPieceB) +
         EndTime(*timeText, *amountText) + std::string(ComposerPieceC) + *amountText +
         std::string(PieceSeparatorText) + text7 + std::string(ComposerPieceD);
}

std::string MessageComposer::ComposeShort(const DateTime& value, const Text& timeText,
                                          const Text& amountText) {
  if (!CanCompose(timeText, amountText)) {
    return {};
  }
  using namespace texts;
  return value.Format(ComposerDateFormat) + std::string(PieceSeparatorText) + *timeText +
         std::string(ComposerPieceB) + EndTime(*timeText, *amountText) +
         std::string(ComposerPieceC) + *amountText + std::string(ComposerPieceD);
}

} // namespace zelvor::core
