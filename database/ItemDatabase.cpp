/*
 * Holds the one lock, created on first call, that repositories share.
 */
#include "database/ItemDatabase.h"

namespace zelvor::db {

std::recursive_mutex& ItemDatabase::Lock() {
  static std::recursive_mutex lock;
  return lock;
}

} // namespace zelvor::db
