/*
 * Connects WideRecord to nlohmann's JSON conversions by handing both directions to JsonFields, so
 * no property is named here.
 */
#include "core/WideRecord.h"

#include "core/JsonFields.h"

namespace zelvor::core {

void from_json(const nlohmann::json& json, WideRecord& record) {
  JsonFields::ReadFields(json, record, "WideRecord");
}

void to_json(nlohmann::json& json, const WideRecord& record) {
  json = JsonFields::WriteFields(record);
}

} // namespace zelvor::core
