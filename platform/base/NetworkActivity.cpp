/*
 * Writes one journal line for each HTTP exchange that has ended, with its method, its address and
 * the status or "no reply".
 */
#include "platform/base/NetworkActivity.h"

#include "platform/base/Journal.h"

#include <string>

namespace platform {

void NetworkActivity::ExchangeEnded(std::string_view method, std::string_view address,
                                    long status) {
  Journal::Write("http", std::string(method) + " " + std::string(address) + " " +
                             (status == 0 ? std::string("no reply") : std::to_string(status)));
}

} // namespace platform
