#pragma once

#include "database/DbCommand.h"
#include "database/ExprNode.h"
#include "database/SortKey.h"
#include "database/SqlFragment.h"
#include "database/TableMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvor::db {

class DbConnection;

// The part of a table query that does not depend on the record type: its composition, the
// translation of filters and sort keys into SQL, and the select it runs.
class QueryBuilderBase {
public:
  QueryBuilderBase(DbConnection& connection, const TableMap& map)
      : connection_(&connection), map_(&map) {}

  DbConnection& Connection() const { return *connection_; }
  const TableMap& Map() const { return *map_; }
  const ExprPtr& FilterExpression() const { return filter_; }
  const std::optional<std::vector<std::shared_ptr<const SortKey>>>& SortKeys() const {
    return sortKeys_;
  }
  std::optional<std::int32_t> LimitCount() const { return limit_; }
  std::optional<std::int32_t> OffsetCount() const { return offset_; }
  bool IsLazy() const { return lazy_; }

  // The select with its arguments; nothing runs until the command does.
  DbCommand BuildSelect(std::string_view selection) const;
  // The number of rows the query returns, limit and offset applied.
  std::int32_t CountRows() const;

  // Throws NotSupportedError for what cannot be translated.
  static SqlFragment TranslateExpression(const ExprPtr& node);
  static std::string TranslateNullComparison(const ExprNode& node, const SqlFragment& other);
  static std::string_view OperatorText(const ExprNode& node);
  static std::string SortText(const SortKey& key);
  static std::string FragmentText(const SqlFragment& fragment) { return fragment.Text; }

protected:
  void AndFilter(ExprPtr condition);
  void ApplyFilter(const ExprPtr& predicate);
  void ApplySortKey(const ExprPtr& key, bool ascending);
  void ApplyLimit(std::int32_t count) { limit_ = count; }
  void ApplyOffset(std::int32_t count) { offset_ = count; }
  void ApplyLazy() { lazy_ = true; }

private:
  // The select's text and the values of its placeholders.
  std::pair<std::string, std::vector<Value>> ComposeSelect(std::string_view selection) const;
  static SqlFragment TranslateMember(const ExprNode& node);
  static SqlFragment TranslateCall(const ExprNode& node);

  DbConnection* connection_;
  const TableMap* map_;
  ExprPtr filter_;
  std::optional<std::vector<std::shared_ptr<const SortKey>>> sortKeys_;
  std::optional<std::int32_t> limit_;
  std::optional<std::int32_t> offset_;
  bool lazy_ = false;
};

} // namespace zelvor::db
