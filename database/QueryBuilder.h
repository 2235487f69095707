#pragma once

#include "database/Expr.h"
#include "database/QueryBuilderBase.h"
#include "database/RecordSequence.h"

#include <cstdint>
#include <vector>

namespace zelvor::db {

class DbConnection;

// A composable query over the table of T. Every composing operation returns a new builder and
// leaves this one as it is; each count or enumeration composes and runs a fresh select.
template <class T> class QueryBuilder : public QueryBuilderBase {
public:
  explicit QueryBuilder(DbConnection& connection);
  QueryBuilder(DbConnection& connection, const TableMap& map) : QueryBuilderBase(connection, map) {}

  QueryBuilder Copy() const { return *this; }

  // The predicate must be a lambda node; combined with an earlier filter by "and".
  QueryBuilder Filter(const ExprPtr& predicate) const {
    QueryBuilder copy = *this;
    copy.ApplyFilter(predicate);
    return copy;
  }
  QueryBuilder Filter(const Expr<bool>& condition) const {
    return Filter(ExprNode::Lambda(condition.Node, std::string(sql::RecordParameterName)));
  }
  QueryBuilder Limit(std::int32_t count) const {
    QueryBuilder copy = *this;
    copy.ApplyLimit(count);
    return copy;
  }
  QueryBuilder Offset(std::int32_t count) const {
    QueryBuilder copy = *this;
    copy.ApplyOffset(count);
    return copy;
  }
  QueryBuilder Lazy() const {
    QueryBuilder copy = *this;
    copy.ApplyLazy();
    return copy;
  }
  // The key must be a lambda whose body is a member of the record.
  QueryBuilder AddSortKey(const ExprPtr& key, bool ascending) const {
    QueryBuilder copy = *this;
    copy.ApplySortKey(key, ascending);
    return copy;
  }
  QueryBuilder SortAscending(const ExprPtr& key) const { return AddSortKey(key, true); }
  QueryBuilder SortDescending(const ExprPtr& key) const { return AddSortKey(key, false); }
  template <class U> QueryBuilder SortAscending(const Expr<U>& column) const {
    return SortAscending(ExprNode::Lambda(column.Node, std::string(sql::RecordParameterName)));
  }
  template <class U> QueryBuilder SortDescending(const Expr<U>& column) const {
    return SortDescending(ExprNode::Lambda(column.Node, std::string(sql::RecordParameterName)));
  }

  // The records: all read as the enumeration begins, or one per step when lazy.
  RecordSequence<T> GetEnumerator() const {
    DbCommand command = BuildSelect(sql::SqlAllSelection);
    if (IsLazy()) {
      return command.template ReadLazily<T>();
    }
    return RecordSequence<T>([command]() mutable {
      return std::make_unique<ListRecordSource<T>>(command.template ReadAll<T>());
    });
  }
  typename RecordSequence<T>::iterator begin() const { return GetEnumerator().begin(); }
  typename RecordSequence<T>::iterator end() const { return {}; }
  // Every record now, in the order the database returns them.
  std::vector<T> ToVector() const {
    return BuildSelect(sql::SqlAllSelection).template ReadAll<T>();
  }
};

} // namespace zelvor::db

#include "database/DbConnection.h"

namespace zelvor::db {

template <class T>
QueryBuilder<T>::QueryBuilder(DbConnection& connection)
    : QueryBuilderBase(connection, connection.GetTableMap<T>()) {}

} // namespace zelvor::db
