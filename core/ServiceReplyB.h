/*
 * Mirrors ServiceReplyA as a separate type, so that each request's future has its own result type.
 */
#pragma once

#include "core/ServiceReply.h"

namespace zelvor::core {

struct ServiceReplyB : ServiceReply {
  friend void from_json(const nlohmann::json& json, ServiceReplyB& record) {
    Read(json, record, "ServiceReplyB");
  }
  friend void to_json(nlohmann::json& json, const ServiceReplyB& record) { Write(json, record); }
};

} // namespace zelvor::core
