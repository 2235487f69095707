/*
 * Ties EntityRecord to the JSON library through its own field list, so reading and writing use the
 * same names.
 */
#include "core/EntityRecord.h"

#include "core/JsonFields.h"

namespace zelvor::core {

void from_json(const nlohmann::json& json, EntityRecord& record) {
  JsonFields::ReadFields(json, record, "EntityRecord");
}

void to_json(nlohmann::json& json, const EntityRecord& record) {
  json = JsonFields::WriteFields(record);
}

} // namespace zelvor::core
