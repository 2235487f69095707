/*
 * Reads and writes IntRecordA as a JSON object with one property.
 */
#include "core/IntRecordA.h"

#include "core/JsonFields.h"

using zelvor::core::IntRecordA;
using zelvor::core::JsonFields;

IntRecordA nlohmann::adl_serializer<IntRecordA>::from_json(const json& json) {
  // The starting 0 is what remains when the object has no "Value".
  IntRecordA record(0);
  JsonFields::RequireObject(json, "IntRecordA");
  JsonFields::Read(json, "Value", record.Value);
  return record;
}

void nlohmann::adl_serializer<IntRecordA>::to_json(json& json, const IntRecordA& record) {
  json = {{"Value", record.Value}};
}
