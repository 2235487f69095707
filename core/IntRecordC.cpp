/*
 * Fills and writes the number held by an IntRecordC, whatever its subclass.
 */
#include "core/IntRecordC.h"

#include "core/JsonFields.h"

namespace zelvor::core {

void from_json(const nlohmann::json& json, IntRecordC& record) {
  JsonFields::RequireObject(json, "IntRecordC");
  // Without the property, the record keeps the number it already had.
  JsonFields::Read(json, "Value", record.Value);
}

void to_json(nlohmann::json& json, const IntRecordC& record) { json = {{"Value", record.Value}}; }

} // namespace zelvor::core
