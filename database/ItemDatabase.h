#pragma once

#include "database/DbConnection.h"
#include "database/ItemContracts.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <ranges>
#include <string_view>
#include <vector>

namespace zelvor::db {

// The repository: lists, finds, saves and deletes records of any mapped type through one
// connection that it is given and never opens or closes. Every operation, and every read of the
// sequence GetItems returns, holds one lock shared by all repositories of the process.
class ItemDatabase {
public:
  explicit ItemDatabase(DbConnection& connection) : connection_(&connection) {}

  DbConnection& Connection() const { return *connection_; }
  static std::recursive_mutex& Lock();

  // The records of T's table, read when the sequence is enumerated.
  template <class T> RecordSequence<T> GetItems() {
    DbConnection* connection = connection_;
    return RecordSequence<T>([connection] {
      std::lock_guard lock(Lock());
      return std::make_unique<ListRecordSource<T>>(connection->QueryTable<T>().ToVector());
    });
  }

  // The first record whose Id equals id.
  template <IItemId T> std::optional<T> GetItem(std::int32_t id) {
    std::lock_guard lock(Lock());
    for (T& record : connection_->QueryTable<T>().ToVector()) {
      if (record.Id == id) {
        return std::move(record);
      }
    }
    return std::nullopt;
  }

  // The first record whose Key equals key exactly; a record without a key never matches.
  template <IItemKey T> std::optional<T> GetItem(std::string_view key) {
    std::lock_guard lock(Lock());
    for (T& record : connection_->QueryTable<T>().ToVector()) {
      if (KeyEquals(record.Key, key)) {
        return std::move(record);
      }
    }
    return std::nullopt;
  }

  // Updates a record whose Id is not 0, inserts the others; the rows changed.
  template <IItemId T> int SaveItem(T& item) {
    std::lock_guard lock(Lock());
    return SaveRule(item);
  }

  // SaveItem for every item, in one transaction; an error rolls the whole batch back, with the
  // ids it gave to new records.
  template <std::ranges::range R> int SaveItems(R&& items) {
    std::lock_guard lock(Lock());
    int count = 0;
    // A rollback takes the rows the batch inserted, so it takes their new ids too: saved
    // again, those records would otherwise be updated into rows that are not there.
    std::vector<decltype(&Deref(*std::ranges::begin(items)))> inserted;
    try {
      connection_->InTransaction([&] {
        for (auto& item : items) {
          auto& record = Deref(item);
          if (record.Id == 0) {
            inserted.push_back(&record);
          }
          count += SaveRule(record);
        }
      });
    } catch (...) {
      for (auto* record : inserted) {
        record->Id = 0;
      }
      throw;
    }
    return count;
  }

  template <class T> int DeleteItem(const T& item) {
    std::lock_guard lock(Lock());
    return connection_->DeleteRecord(item);
  }

  template <std::ranges::range R> int DeleteItems(R&& items) {
    std::lock_guard lock(Lock());
    int count = 0;
    connection_->InTransaction([&] {
      for (auto& item : items) {
        count += connection_->DeleteRecord(Deref(item));
      }
    });
    return count;
  }

  // Deletes every record of T's table one by one, in one transaction; the number deleted.
  template <class T> int DeleteAll() {
    std::lock_guard lock(Lock());
    int count = 0;
    connection_->InTransaction([&] {
      for (const T& record : connection_->QueryTable<T>().ToVector()) {
        count += connection_->DeleteRecord(record);
      }
    });
    return count;
  }

private:
  template <class T> int SaveRule(T& item) {
    static_assert(IItemId<T>, "saved records carry an Id");
    return item.Id != 0 ? connection_->UpdateRecord(item) : connection_->InsertRecord(item);
  }
  template <class V> static auto& Deref(V& item) {
    if constexpr (std::is_pointer_v<V>) {
      return *item;
    } else {
      return item;
    }
  }
  static bool KeyEquals(const std::string& recordKey, std::string_view key) {
    return recordKey == key;
  }
  static bool KeyEquals(const std::optional<std::string>& recordKey, std::string_view key) {
    return recordKey && *recordKey == key;
  }

  DbConnection* connection_;
};

} // namespace zelvor::db
