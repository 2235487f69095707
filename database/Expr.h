#pragma once

#include "database/ExprNode.h"
#include "database/RecordType.h"
#include "database/SqlText.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The typed way to write query filters and sort keys. Columns come from member pointers,
// values are captured where they are written (Val), or read when the query runs (Ref, Read);
// operators and calls build the node tree that the query translates.
namespace zelvor::db {

// An expression whose values are of type U.
template <class U> struct Expr { ExprPtr Node; };

template <class V> struct IsExprType : std::false_type {};
template <class U> struct IsExprType<Expr<U>> : std::true_type {};
template <class V> inline constexpr bool IsExpr = IsExprType<std::remove_cvref_t<V>>::value;

template <class V> struct IsVectorType : std::false_type {};
template <class E, class A> struct IsVectorType<std::vector<E, A>> : std::true_type {};

// The type a captured C++ value has in an expression: texts of every form are std::string.
template <class V>
using CapturedType = std::conditional_t<std::is_convertible_v<const V&, std::string_view> &&
                                            !std::is_same_v<V, std::nullopt_t>,
                                        std::string, V>;

template <class V> Value CapturedValue(const V& value) {
  if constexpr (std::is_same_v<V, std::nullopt_t>) {
    return Value();
  } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
    return Value(std::string(std::string_view(value)));
  } else if constexpr (IsVectorType<V>::value && !std::is_same_v<V, Bytes>) {
    auto items = std::make_shared<std::vector<Value>>();
    for (const auto& item : value) {
      items->push_back(CapturedValue(item));
    }
    return ValueList{std::move(items)};
  } else {
    return ValueTraits<V>::ToValue(value);
  }
}

template <class V> ValueType CapturedValueType() {
  if constexpr (std::is_same_v<V, std::nullopt_t>) {
    return {ValueKind::Null, std::string(sql::NullText)};
  } else if constexpr (IsVectorType<V>::value && !std::is_same_v<V, Bytes>) {
    return {ValueKind::List, std::string(sql::ListTypeName)};
  } else {
    return ValueTraits<CapturedType<V>>::Type();
  }
}

// A column of the record, by name.
template <class U> Expr<U> Col(std::string name) {
  return {ExprNode::Member(ExprNode::Parameter(std::string(sql::RecordParameterName)),
                           MemberInfo{std::move(name), MemberKind::Property, {}},
                           ValueTraits<U>::Type())};
}

// A column of record type T, by the member pointer it was declared with.
template <class T, class U, class C> Expr<U> Col(U C::*member) {
  const RecordType& type = RecordType::Of<T>();
  for (const PropertyInfo& property : type.Properties()) {
    const auto* declared = std::any_cast<U C::*>(&property.MemberPointer);
    if (declared != nullptr && *declared == member) {
      return Col<U>(property.Name);
    }
  }
  throw std::invalid_argument(std::string(sql::NotAColumnMessage) + type.FullName());
}

// A value captured now. A list becomes a list of placeholders, so it is captured like a
// variable; anything else is a constant.
template <class V> Expr<CapturedType<V>> Val(const V& value) {
  if constexpr (IsVectorType<V>::value && !std::is_same_v<V, Bytes>) {
    Value captured = CapturedValue(value);
    return {ExprNode::Member(nullptr,
                             MemberInfo{std::string(sql::CapturedListName), MemberKind::Field,
                                        [captured](const Value&) { return captured; }},
                             CapturedValueType<V>())};
  } else {
    return {ExprNode::Constant(CapturedValue(value), CapturedValueType<V>())};
  }
}

// A null of type U.
template <class U> Expr<U> Null() { return {ExprNode::Constant(Value(), ValueTraits<U>::Type())}; }

// A variable read each time the query runs; it must outlive the query.
template <class V> Expr<CapturedType<V>> Ref(const V& variable) {
  ObjectRef object{&variable, DemangledName(typeid(V))};
  return {ExprNode::Member(ExprNode::Constant(Value(object)),
                           MemberInfo{std::string(sql::CapturedValueName), MemberKind::Field,
                                      [](const Value& holder) {
                                        const auto& ref = std::get<ObjectRef>(holder);
                                        return CapturedValue(*static_cast<const V*>(ref.Object));
                                      }},
                           CapturedValueType<V>())};
}

// A value computed each time the query runs.
template <class F> auto Read(F function) {
  using V = std::remove_cvref_t<std::invoke_result_t<F>>;
  return Expr<CapturedType<V>>{
      ExprNode::Member(nullptr,
                       MemberInfo{std::string(sql::CapturedValueName), MemberKind::Property,
                                  [function](const Value&) { return CapturedValue(function()); }},
                       CapturedValueType<V>())};
}

template <class V> ExprPtr NodeOf(const V& value) {
  if constexpr (IsExpr<V>) {
    return value.Node;
  } else {
    return Val(value).Node;
  }
}

template <class To, class U> Expr<To> Convert(const Expr<U>& operand) {
  return {ExprNode::Convert(operand.Node, ValueTraits<To>::Type())};
}

// text like pattern
template <class A, class B> Expr<bool> Like(const A& text, const B& pattern) {
  return {ExprNode::Call(std::string(sql::SqlBinaryCallName), {NodeOf(text), NodeOf(pattern)})};
}

// item in list
template <class L, class I> Expr<bool> Contains(const L& list, const I& item) {
  return {ExprNode::Call(std::string(sql::SqlMembershipCallName), {NodeOf(list), NodeOf(item)})};
}

// An SQL function call: the name in lower case with the arguments.
template <class R, class... A> Expr<R> Call(std::string function, const A&... arguments) {
  return {ExprNode::Call(std::move(function), {NodeOf(arguments)...})};
}

template <class A, class B>
requires(IsExpr<A> || IsExpr<B>) Expr<bool>
operator==(const A& a, const B& b) {
  return {ExprNode::Binary(NodeKind::Equal, NodeOf(a), NodeOf(b))};
}
template <class A, class B>
requires(IsExpr<A> || IsExpr<B>) Expr<bool>
operator!=(const A& a, const B& b) {
  return {ExprNode::Binary(NodeKind::NotEqual, NodeOf(a), NodeOf(b))};
}
template <class A, class B>
requires(IsExpr<A> || IsExpr<B>) Expr<bool>
operator<(const A& a, const B& b) {
  return {ExprNode::Binary(NodeKind::LessThan, NodeOf(a), NodeOf(b))};
}
template <class A, class B>
requires(IsExpr<A> || IsExpr<B>) Expr<bool>
operator<=(const A& a, const B& b) {
  return {ExprNode::Binary(NodeKind::LessThanOrEqual, NodeOf(a), NodeOf(b))};
}
template <class A, class B>
requires(IsExpr<A> || IsExpr<B>) Expr<bool>
operator>(const A& a, const B& b) {
  return {ExprNode::Binary(NodeKind::GreaterThan, NodeOf(a), NodeOf(b))};
}
template <class A, class B>
requires(IsExpr<A> || IsExpr<B>) Expr<bool>
operator>=(const A& a, const B& b) {
  return {ExprNode::Binary(NodeKind::GreaterThanOrEqual, NodeOf(a), NodeOf(b))};
}
template <class A, class B>
requires(IsExpr<A> || IsExpr<B>) Expr<bool>
operator&&(const A& a, const B& b) {
  return {ExprNode::Binary(NodeKind::AndAlso, NodeOf(a), NodeOf(b))};
}
template <class A, class B>
requires(IsExpr<A> || IsExpr<B>) Expr<bool>
operator||(const A& a, const B& b) {
  return {ExprNode::Binary(NodeKind::OrElse, NodeOf(a), NodeOf(b))};
}
template <class U, class B> Expr<U> operator+(const Expr<U>& a, const B& b) {
  return {ExprNode::Binary(NodeKind::Add, a.Node, NodeOf(b))};
}
template <class U, class B> Expr<U> operator-(const Expr<U>& a, const B& b) {
  return {ExprNode::Binary(NodeKind::Subtract, a.Node, NodeOf(b))};
}
template <class U, class B> Expr<U> operator*(const Expr<U>& a, const B& b) {
  return {ExprNode::Binary(NodeKind::Multiply, a.Node, NodeOf(b))};
}
template <class U, class B> Expr<U> operator/(const Expr<U>& a, const B& b) {
  return {ExprNode::Binary(NodeKind::Divide, a.Node, NodeOf(b))};
}
template <class U, class B> Expr<U> operator%(const Expr<U>& a, const B& b) {
  return {ExprNode::Binary(NodeKind::Modulo, a.Node, NodeOf(b))};
}
template <class U> Expr<U> operator!(const Expr<U>& a) {
  return {ExprNode::Unary(NodeKind::Not, a.Node)};
}
template <class U> Expr<U> operator-(const Expr<U>& a) {
  return {ExprNode::Unary(NodeKind::Negate, a.Node)};
}

} // namespace zelvor::db
