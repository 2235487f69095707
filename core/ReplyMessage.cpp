/*
 * Maps ReplyMessage to and from a JSON object. The three texts are optional, so writing passes
 * each through JsonFields::Text instead of dereferencing an optional that may be none.
 */
#include "core/ReplyMessage.h"

#include "core/JsonFields.h"

namespace zelvor::core {

void from_json(const nlohmann::json& json, ReplyMessage& record) {
  JsonFields::RequireObject(json, "ReplyMessage");
  JsonFields::Read(json, "Text", record.Text);
  JsonFields::Read(json, "Text2", record.Text2);
  JsonFields::Read(json, "Text3", record.Text3);
}

void to_json(nlohmann::json& json, const ReplyMessage& record) {
  json = {{"Text", JsonFields::Text(record.Text)},
          {"Text2", JsonFields::Text(record.Text2)},
          {"Text3", JsonFields::Text(record.Text3)}};
}

} // namespace zelvor::core
