/*
 * Maps PinResult to and from a JSON object; RequireObject comes before the field reads, which fill
 * the record in place.
 */
#include "core/PinResult.h"

#include "core/JsonFields.h"

namespace zelvor::core {

void from_json(const nlohmann::json& json, PinResult& record) {
  JsonFields::RequireObject(json, "PinResult");
  JsonFields::Read(json, "Success", record.Success);
  JsonFields::Read(json, "Pin", record.Pin);
}

void to_json(nlohmann::json& json, const PinResult& record) {
  json = {{"Success", record.Success}, {"Pin", record.Pin}};
}

} // namespace zelvor::core
