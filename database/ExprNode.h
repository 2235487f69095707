#pragma once

#include "database/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelvor::db {

// The kinds of expression nodes; the query translator handles some and refuses the others.
enum class NodeKind : int {
  Add = 0,
  And = 2,
  AndAlso = 3,
  Call = 6,
  Constant = 9,
  Convert = 10,
  Divide = 12,
  Equal = 13,
  GreaterThan = 15,
  GreaterThanOrEqual = 16,
  Lambda = 18,
  LessThan = 20,
  LessThanOrEqual = 21,
  MemberAccess = 23,
  Modulo = 25,
  Multiply = 26,
  Negate = 28,
  Not = 34,
  NotEqual = 35,
  Or = 36,
  OrElse = 37,
  Parameter = 38,
  Subtract = 42,
};

enum class MemberKind : int {
  Constructor = 1,
  Event = 2,
  Field = 4,
  Method = 8,
  Property = 16,
};

std::string NodeKindName(NodeKind kind);
std::string MemberKindName(MemberKind kind);

struct ExprNode;
using ExprPtr = std::shared_ptr<const ExprNode>;

// A member read from an object (a captured value) or, without an object, a static member.
struct MemberInfo {
  std::string Name;
  MemberKind Kind = MemberKind::Property;
  std::function<Value(const Value& object)> Read;
};

// One node of an expression tree: filters and sort keys of queries are built of these.
struct ExprNode {
  NodeKind Kind = NodeKind::Constant;
  ValueType ResultType;
  ExprPtr Left;     // two-operand nodes
  ExprPtr Right;    // two-operand nodes
  ExprPtr Operand;  // lambda body, conversion operand, member's object, unary operand
  std::string Name; // parameter or called method
  std::optional<MemberInfo> Accessor;
  Value ConstantValue; // constant
  std::vector<ExprPtr> Arguments;

  // A two-operand node is known by its shape, whatever its kind.
  bool IsTwoOperand() const { return Left != nullptr && Right != nullptr; }
  // A readable form: "r => (r.Age + 1)".
  std::string ToString() const;

  static ExprPtr Binary(NodeKind kind, ExprPtr left, ExprPtr right);
  static ExprPtr Unary(NodeKind kind, ExprPtr operand);
  static ExprPtr Lambda(ExprPtr body, std::string parameter);
  static ExprPtr Parameter(std::string name);
  static ExprPtr Member(ExprPtr object, MemberInfo member, ValueType type = {});
  static ExprPtr Constant(Value value, ValueType type = {});
  static ExprPtr Convert(ExprPtr operand, ValueType type);
  static ExprPtr Call(std::string method, std::vector<ExprPtr> arguments);
};

} // namespace zelvor::db
