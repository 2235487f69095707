/*
 * Makes a distinct reply type over ServiceReply; its friend functions reach the protected Read and
 * Write.
 */
#pragma once

#include "core/ServiceReply.h"

namespace zelvor::core {

struct ServiceReplyA : ServiceReply {
  friend void from_json(const nlohmann::json& json, ServiceReplyA& record) {
    Read(json, record, "ServiceReplyA");
  }
  friend void to_json(nlohmann::json& json, const ServiceReplyA& record) { Write(json, record); }
};

} // namespace zelvor::core
