#pragma once

// Included by RecordType.h, after RecordType is declared.

#include "database/SqlCell.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace zelvor::db {

// A property stored in a data member of T.
template <class T, class U, class C> class MemberCell final : public CellAccess {
public:
  explicit MemberCell(U C::*member) : member_(member) {}
  // The member lives in the record, so its bytes need no copy.
  void Bind(sqlite3_stmt* statement, int position, const void* record) const override {
    BindInPlace(statement, position, static_cast<const T*>(record)->*member_);
  }
  bool BindsInPlace() const override { return InPlaceBinding<U>::Is; }
  void Read(sqlite3_stmt* statement, int column, void* record) const override {
    SqlCell<U>::Read(statement, column, static_cast<T*>(record)->*member_);
  }
  bool AssignWhole(void* record, std::int64_t value) const override {
    if constexpr (WholeTarget<U>::Is) {
      static_cast<T*>(record)->*member_ = WholeTarget<U>::From(value);
      return true;
    }
    return false;
  }

private:
  U C::*member_;
};

// A property of T with a getter and a setter.
template <class T, class U, class G, class S> class AccessorCell final : public CellAccess {
public:
  AccessorCell(G getter, S setter) : getter_(std::move(getter)), setter_(std::move(setter)) {}
  void Bind(sqlite3_stmt* statement, int position, const void* record) const override {
    SqlCell<U>::Bind(statement, position, std::invoke(getter_, *static_cast<const T*>(record)));
  }
  void Read(sqlite3_stmt* statement, int column, void* record) const override {
    U value{};
    SqlCell<U>::Read(statement, column, value);
    std::invoke(setter_, *static_cast<T*>(record), std::move(value));
  }
  bool AssignWhole(void* record, std::int64_t value) const override {
    if constexpr (WholeTarget<U>::Is) {
      std::invoke(setter_, *static_cast<T*>(record), WholeTarget<U>::From(value));
      return true;
    }
    return false;
  }

private:
  G getter_;
  S setter_;
};

// A property of base B, reached from a record of T.
template <class T, class B> class BaseCell final : public CellAccess {
public:
  explicit BaseCell(std::shared_ptr<const CellAccess> inner) : inner_(std::move(inner)) {}
  void Bind(sqlite3_stmt* statement, int position, const void* record) const override {
    inner_->Bind(statement, position, static_cast<const B*>(static_cast<const T*>(record)));
  }
  void Read(sqlite3_stmt* statement, int column, void* record) const override {
    inner_->Read(statement, column, static_cast<B*>(static_cast<T*>(record)));
  }
  bool AssignWhole(void* record, std::int64_t value) const override {
    return inner_->AssignWhole(static_cast<B*>(static_cast<T*>(record)), value);
  }
  bool BindsInPlace() const override { return inner_->BindsInPlace(); }

private:
  std::shared_ptr<const CellAccess> inner_;
};

// Collects the declaration of a record type: its names and its properties, each by member
// pointer or by getter and setter, with their markers. Properties are listed in declaration
// order; Base<B>() lists the properties of a base type at that point.
template <class T> class RecordBuilder {
public:
  RecordBuilder() : fullName_(DemangledName(typeid(T))), name_(RecordType::SimpleName(fullName_)) {}

  // Overrides the names taken from the type itself.
  RecordBuilder& Names(std::string name, std::string fullName) {
    name_ = std::move(name);
    fullName_ = std::move(fullName);
    return *this;
  }

  // A property stored in a data member.
  template <class U, class C, class... M>
  RecordBuilder& Column(std::string name, U C::*member, const M&... markers) {
    static_assert(std::is_base_of_v<C, T> && !std::is_function_v<U>);
    PropertyInfo p = Describe<U>(std::move(name), markers...);
    p.Get = [member](const void* record) {
      return ValueTraits<U>::ToValue(static_cast<const T*>(record)->*member);
    };
    p.Set = [member](void* record, Value&& value) {
      static_cast<T*>(record)->*member = ValueTraits<U>::FromValue(std::move(value));
    };
    p.Cell = std::make_shared<MemberCell<T, U, C>>(member);
    p.MemberPointer = member;
    return Add(std::move(p));
  }

  // A property with a getter and a setter: member functions or callables taking the record.
  template <class G, class S, class... M>
  RecordBuilder& Property(std::string name, G getter, S setter, const M&... markers) {
    using U = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    PropertyInfo p = Describe<U>(std::move(name), markers...);
    p.Get = [getter](const void* record) {
      return ValueTraits<U>::ToValue(std::invoke(getter, *static_cast<const T*>(record)));
    };
    p.Set = [setter](void* record, Value&& value) {
      std::invoke(setter, *static_cast<T*>(record), ValueTraits<U>::FromValue(std::move(value)));
    };
    p.Cell = std::make_shared<AccessorCell<T, U, G, S>>(getter, setter);
    return Add(std::move(p));
  }

  // A property that can only be read; it is described but not mapped.
  template <class G, class... M>
  RecordBuilder& ReadOnly(std::string name, G getter, const M&... markers) {
    using U = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    PropertyInfo p = Describe<U>(std::move(name), markers...);
    p.Writable = false;
    p.Get = [getter](const void* record) {
      return ValueTraits<U>::ToValue(std::invoke(getter, *static_cast<const T*>(record)));
    };
    return Add(std::move(p));
  }

  // The properties of a described base type.
  template <class B> RecordBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    for (PropertyInfo p : RecordType::Of<B>().Properties()) {
      auto get = std::move(p.Get);
      auto set = std::move(p.Set);
      p.Get = [get](const void* record) {
        return get(static_cast<const B*>(static_cast<const T*>(record)));
      };
      if (set) {
        p.Set = [set](void* record, Value&& value) {
          set(static_cast<B*>(static_cast<T*>(record)), std::move(value));
        };
      }
      if (p.Cell) {
        p.Cell = std::make_shared<BaseCell<T, B>>(std::move(p.Cell));
      }
      Add(std::move(p));
    }
    return *this;
  }

  std::unique_ptr<RecordType> Build() {
    return std::make_unique<RecordType>(
        std::type_index(typeid(T)), name_, fullName_, std::move(properties_),
        [] { return std::static_pointer_cast<void>(std::make_shared<T>()); });
  }

private:
  template <class U, class... M>
  static PropertyInfo Describe(std::string name, const M&... markers) {
    PropertyInfo p;
    p.Name = std::move(name);
    p.ValueType = ValueTraits<U>::Type();
    p.Nullable = ValueTraits<U>::Nullable;
    (p.Markers.Add(markers), ...);
    return p;
  }

  // A property declared again (an override of a base property) takes the place of the earlier
  // one and inherits its markers.
  RecordBuilder& Add(PropertyInfo p) {
    static_cast<void>(&announced_);
    for (PropertyInfo& existing : properties_) {
      if (existing.Name == p.Name) {
        p.Markers.Inherit(existing.Markers);
        existing = std::move(p);
        return *this;
      }
    }
    properties_.push_back(std::move(p));
    return *this;
  }

  // Every description adds properties, so this is initialised with the program for every
  // described type.
  static inline const bool announced_ = RecordType::Announce(typeid(T), &RecordType::Of<T>);

  std::string fullName_;
  std::string name_;
  std::vector<PropertyInfo> properties_;
};

} // namespace zelvor::db
