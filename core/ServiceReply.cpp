/*
 * Holds the JSON mapping shared by both reply types. The derived type passes its own name to Read,
 * which hands it to RequireObject, so the check is made under the concrete type's name.
 */
#include "core/ServiceReply.h"

#include "core/JsonFields.h"

namespace zelvor::core {

void ServiceReply::Read(const nlohmann::json& json, ServiceReply& record, std::string_view name) {
  JsonFields::RequireObject(json, name);
  JsonFields::Read(json, "Success", record.Success);
  JsonFields::Read(json, "Text1", record.Text1);
  JsonFields::Read(json, "Text2", record.Text2);
}

void ServiceReply::Write(nlohmann::json& json, const ServiceReply& record) {
  json = {{"Success", record.Success},
          {"Text1", JsonFields::Text(record.Text1)},
          {"Text2", JsonFields::Text(record.Text2)}};
}

} // namespace zelvor::core
