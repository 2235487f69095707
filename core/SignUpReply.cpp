/*
 * Maps SignUpReply to and from a JSON object. Messages that are none are written as null and an
 * empty list as [], which keeps the two apart.
 */
#include "core/SignUpReply.h"

#include "core/JsonFields.h"

namespace zelvor::core {

void from_json(const nlohmann::json& json, SignUpReply& record) {
  JsonFields::RequireObject(json, "SignUpReply");
  JsonFields::Read(json, "Success", record.Success);
  JsonFields::Read(json, "Messages", record.Messages);
}

void to_json(nlohmann::json& json, const SignUpReply& record) {
  json = {{"Success", record.Success},
          {"Messages", record.Messages ? nlohmann::json(*record.Messages) : nlohmann::json()}};
}

} // namespace zelvor::core
