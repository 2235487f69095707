#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace zelvor::core {

// A record of one whole number whose behaviour subclasses give.
class IntRecordC {
public:
  std::int32_t Value = 0;

  IntRecordC() = default;
  virtual ~IntRecordC() = default;

  virtual void Apply() = 0;
  virtual bool Check() const = 0;

protected:
  IntRecordC(const IntRecordC&) = default;
  IntRecordC& operator=(const IntRecordC&) = default;
};

// Fills an existing record (it cannot be made from JSON alone).
void from_json(const nlohmann::json& json, IntRecordC& record);
void to_json(nlohmann::json& json, const IntRecordC& record);

} // namespace zelvor::core
