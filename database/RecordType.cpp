/*
 * Keeps one process-wide registry of record descriptions, looked up by run-time type. Announce
 * stores a function that can build a description, Find calls it when no finished one exists, and
 * the build ends in Register, which stores the result. OwnTypeOf turns a failed Find into an
 * exception.
 */
#include "database/RecordType.h"

#include "database/NotSupportedError.h"
#include "database/SqlText.h"

#include <mutex>
#include <unordered_map>

namespace zelvor::db {
namespace {

struct Registry {
  std::mutex mutex;
  std::unordered_map<std::type_index, std::unique_ptr<RecordType>> types;
  std::unordered_map<std::type_index, const RecordType& (*)()> describers;
};

// Created on the first call, because Announce runs during static initialisation, when a
// namespace-level registry might not be constructed yet.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

} // namespace

// The first description of a type wins and a later one is dropped. The map holds pointers, so
// returned references survive rehashing.
const RecordType& RecordType::Register(std::unique_ptr<RecordType> type) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto [it, added] = registry.types.try_emplace(type->Type(), std::move(type));
  return *it->second;
}

const RecordType* RecordType::Find(std::type_index type) {
  const RecordType& (*describe)() = nullptr;
  {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    if (auto it = registry.types.find(type); it != registry.types.end()) {
      return it->second.get();
    }
    auto it = registry.describers.find(type);
    if (it == registry.describers.end()) {
      return nullptr;
    }
    // Only the pointer leaves this block: Register locks the same non-recursive mutex, so calling
    // the function here would deadlock.
    describe = it->second;
  }
  // Outside the lock: a description registers itself and those of its bases.
  return &describe();
}

bool RecordType::Announce(std::type_index type, const RecordType& (*describe)()) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.describers.try_emplace(type, describe);
  return true;
}

const RecordType& RecordType::OwnTypeOf(const std::type_info& type) {
  if (const RecordType* own = Find(type)) {
    return *own;
  }
  throw NotSupportedError(std::string(sql::UndescribedRecordTypeMessage) + DemangledName(type));
}

// For a::B<c::D> start becomes 3, the inner colons are skipped at depth 1, and the result is
// B<c::D>.
std::string RecordType::SimpleName(const std::string& fullName) {
  // Qualifiers inside template arguments do not count.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < fullName.size(); ++i) {
    const char c = fullName[i];
    if (c == '<') {
      ++depth;
    } else if (c == '>') {
      --depth;
    } else if (c == ':' && depth == 0 && i + 1 < fullName.size() && fullName[i + 1] == ':') {
      start = i + 2;
      ++i;
    }
  }
  return fullName.substr(start);
}

} // namespace zelvor::db
