// Web-service replies: the marker parser and the JSON field reader with every reply record.
#include "core/JsonFields.h"
#include "core/MarkerParser.h"
#include "core/PinResult.h"
#include "core/ServiceReplyA.h"
#include "core/ServiceReplyB.h"
#include "core/SignUpReply.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdint>

using zelvor::core::JsonFields;

namespace {

// Runs one input through the marker parser, through the field reader once for each of four reply
// records, and through a bare integer parse. A record that parses is also written back out as
// JSON.
template <class Record> void Read(std::string_view body) {
  zelvor::test::Tolerate([&] {
    const auto record = JsonFields::Parse<Record>(body);
    // Dereferenced only when the parse gave a record; an empty result ends here.
    if (record) {
      (void)nlohmann::json(*record).dump();
    }
  });
}

} // namespace

ZELVOR_FUZZ_TARGET(Replies) {
  zelvor::test::Tolerate(
      [&] { (void)zelvor::core::MarkerParser::MarkerValue(std::string(input)); });
  Read<zelvor::core::PinResult>(input);
  Read<zelvor::core::SignUpReply>(input);
  Read<zelvor::core::ServiceReplyA>(input);
  Read<zelvor::core::ServiceReplyB>(input);
  (void)JsonFields::TryParse<std::int32_t>(std::string(input));
}
