/*
 * Builds the nodes of expression trees and writes a tree out as readable text. The factories share
 * one helper that sets the kind and result type, then fill in just the fields their kind uses, so
 * the kind decides which fields mean something. The text is made by walking the tree recursively,
 * with operator symbols and kind names taken from one constant table.
 */
#include "database/ExprNode.h"

#include "database/SqlText.h"

#include <array>
#include <string_view>
#include <utility>

namespace zelvor::db {
namespace {

struct KindText {
  NodeKind kind;
  std::string_view name;
  std::string_view symbol;
};

// An empty symbol marks a kind that is not written as an operator. The declared size has to grow
// with the list, as surplus entries do not compile.
constexpr std::array<KindText, 23> kKinds{{
    {NodeKind::Add, "Add", "+"},
    {NodeKind::And, "And", "&"},
    {NodeKind::AndAlso, "AndAlso", "&&"},
    {NodeKind::Call, "Call", ""},
    {NodeKind::Constant, "Constant", ""},
    {NodeKind::Convert, "Convert", ""},
    {NodeKind::Divide, "Divide", "/"},
    {NodeKind::Equal, "Equal", "=="},
    {NodeKind::GreaterThan, "GreaterThan", ">"},
    {NodeKind::GreaterThanOrEqual, "GreaterThanOrEqual", ">="},
    {NodeKind::Lambda, "Lambda", ""},
    {NodeKind::LessThan, "LessThan", "<"},
    {NodeKind::LessThanOrEqual, "LessThanOrEqual", "<="},
    {NodeKind::MemberAccess, "MemberAccess", ""},
    {NodeKind::Modulo, "Modulo", "%"},
    {NodeKind::Multiply, "Multiply", "*"},
    {NodeKind::Negate, "Negate", "-"},
    {NodeKind::Not, "Not", "!"},
    {NodeKind::NotEqual, "NotEqual", "!="},
    {NodeKind::Or, "Or", "|"},
    {NodeKind::OrElse, "OrElse", "||"},
    {NodeKind::Parameter, "Parameter", ""},
    {NodeKind::Subtract, "Subtract", "-"},
}};

// The result points into the constant table, so it stays valid and is not to be freed; null means
// the kind has no entry.
const KindText* Find(NodeKind kind) {
  for (const KindText& entry : kKinds) {
    if (entry.kind == kind) {
      return &entry;
    }
  }
  return nullptr;
}

// Returns the node still open to changes, so that a factory can fill it before handing it out.
// Without a type argument the result type stays default-constructed, as for operators, calls,
// lambdas and parameters.
std::shared_ptr<ExprNode> Make(NodeKind kind, ValueType type = {}) {
  auto node = std::make_shared<ExprNode>();
  node->Kind = kind;
  node->ResultType = std::move(type);
  return node;
}

} // namespace

std::string NodeKindName(NodeKind kind) {
  const KindText* entry = Find(kind);
  return entry ? std::string(entry->name) : std::to_string(static_cast<int>(kind));
}

std::string MemberKindName(MemberKind kind) {
  switch (kind) {
  case MemberKind::Constructor:
    return "Constructor";
  case MemberKind::Event:
    return "Event";
  case MemberKind::Field:
    return "Field";
  case MemberKind::Method:
    return "Method";
  case MemberKind::Property:
    return "Property";
  }
  // Reached only by a value outside the cases above, which is then shown as its number.
  return std::to_string(static_cast<int>(kind));
}

std::string ExprNode::ToString() const {
  // Built by appending: concatenation chains trip a false restrict warning of the optimiser.
  std::string text;
  // A missing child adds nothing, so an incomplete tree can still be printed.
  const auto append = [&text](const ExprPtr& node) {
    if (node) {
      text += node->ToString();
    }
  };
  const KindText* entry = Find(Kind);
  // Each two-operand node brings its own parentheses, so nesting shows the grouping without
  // precedence rules: the sum of parameters a and b, multiplied by c, gives "((a + b) * c)".
  if (IsTwoOperand()) {
    text += '(';
    append(Left);
    text += ' ';
    text += entry ? std::string(entry->symbol) : NodeKindName(Kind);
    text += ' ';
    append(Right);
    text += ')';
    return text;
  }
  switch (Kind) {
  case NodeKind::Lambda:
    text += Name;
    text += sql::LambdaArrow;
    append(Operand);
    break;
  case NodeKind::Parameter:
    text += Name;
    break;
  case NodeKind::MemberAccess:
    // A member without an object, such as a captured list, shows the name of its result type in
    // the object's place.
    if (Operand) {
      append(Operand);
    } else {
      text += ResultType.Name;
    }
    text += sql::MemberDot;
    if (Accessor) {
      text += Accessor->Name;
    }
    break;
  case NodeKind::Constant:
    text += ConstantValue.ToString();
    break;
  // The target type is left out of the text; it is kept in ResultType only.
  case NodeKind::Convert:
    text += NodeKindName(Kind);
    text += '(';
    append(Operand);
    text += ')';
    break;
  case NodeKind::Call:
    text += Name;
    text += '(';
    for (std::size_t i = 0; i < Arguments.size(); ++i) {
      if (i > 0) {
        text += ", ";
      }
      append(Arguments[i]);
    }
    text += ')';
    break;
  // Unary operators land here, the symbol directly before the operand: negating a + b gives "-(a +
  // b)".
  default:
    text += entry ? std::string(entry->symbol) : NodeKindName(Kind);
    append(Operand);
    break;
  }
  return text;
}

ExprPtr ExprNode::Binary(NodeKind kind, ExprPtr left, ExprPtr right) {
  auto node = Make(kind);
  node->Left = std::move(left);
  node->Right = std::move(right);
  return node;
}

ExprPtr ExprNode::Unary(NodeKind kind, ExprPtr operand) {
  auto node = Make(kind);
  node->Operand = std::move(operand);
  return node;
}

// The body is kept in Operand and the parameter's name in Name, where ToString looks for them.
ExprPtr ExprNode::Lambda(ExprPtr body, std::string parameter) {
  auto node = Make(NodeKind::Lambda);
  node->Operand = std::move(body);
  node->Name = std::move(parameter);
  return node;
}

ExprPtr ExprNode::Parameter(std::string name) {
  auto node = Make(NodeKind::Parameter);
  node->Name = std::move(name);
  return node;
}

// The object may be null, for a member that is read without one.
ExprPtr ExprNode::Member(ExprPtr object, MemberInfo member, ValueType type) {
  auto node = Make(NodeKind::MemberAccess, std::move(type));
  node->Operand = std::move(object);
  node->Accessor = std::move(member);
  return node;
}

ExprPtr ExprNode::Constant(Value value, ValueType type) {
  auto node = Make(NodeKind::Constant, std::move(type));
  node->ConstantValue = std::move(value);
  return node;
}

ExprPtr ExprNode::Convert(ExprPtr operand, ValueType type) {
  auto node = Make(NodeKind::Convert, std::move(type));
  node->Operand = std::move(operand);
  return node;
}

ExprPtr ExprNode::Call(std::string method, std::vector<ExprPtr> arguments) {
  auto node = Make(NodeKind::Call);
  node->Name = std::move(method);
  node->Arguments = std::move(arguments);
  return node;
}

} // namespace zelvor::db
