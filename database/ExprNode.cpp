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

const KindText* Find(NodeKind kind) {
  for (const KindText& entry : kKinds) {
    if (entry.kind == kind) {
      return &entry;
    }
  }
  return nullptr;
}

std::shared_ptr<ExprNode> Make(NodeKind kind, ValueType type = {}) {
  auto node = std::make_shared<ExprNode>();
  node->kind = kind;
  node->resultType = std::move(type);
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
  return std::to_string(static_cast<int>(kind));
}

std::string ExprNode::ToString() const {
  // Built by appending: concatenation chains trip a false restrict warning of the optimiser.
  std::string text;
  const auto append = [&text](const ExprPtr& node) {
    if (node) {
      text += node->ToString();
    }
  };
  const KindText* entry = Find(kind);
  if (IsTwoOperand()) {
    text += '(';
    append(left);
    text += ' ';
    text += entry ? std::string(entry->symbol) : NodeKindName(kind);
    text += ' ';
    append(right);
    text += ')';
    return text;
  }
  switch (kind) {
  case NodeKind::Lambda:
    text += name;
    text += sql::LambdaArrow;
    append(operand);
    break;
  case NodeKind::Parameter:
    text += name;
    break;
  case NodeKind::MemberAccess:
    if (operand) {
      append(operand);
    } else {
      text += resultType.name;
    }
    text += sql::MemberDot;
    if (member) {
      text += member->name;
    }
    break;
  case NodeKind::Constant:
    text += value.ToString();
    break;
  case NodeKind::Convert:
    text += NodeKindName(kind);
    text += '(';
    append(operand);
    text += ')';
    break;
  case NodeKind::Call:
    text += name;
    text += '(';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      if (i > 0) {
        text += ", ";
      }
      append(arguments[i]);
    }
    text += ')';
    break;
  default:
    text += entry ? std::string(entry->symbol) : NodeKindName(kind);
    append(operand);
    break;
  }
  return text;
}

ExprPtr ExprNode::Binary(NodeKind kind, ExprPtr left, ExprPtr right) {
  auto node = Make(kind);
  node->left = std::move(left);
  node->right = std::move(right);
  return node;
}

ExprPtr ExprNode::Unary(NodeKind kind, ExprPtr operand) {
  auto node = Make(kind);
  node->operand = std::move(operand);
  return node;
}

ExprPtr ExprNode::Lambda(ExprPtr body, std::string parameter) {
  auto node = Make(NodeKind::Lambda);
  node->operand = std::move(body);
  node->name = std::move(parameter);
  return node;
}

ExprPtr ExprNode::Parameter(std::string name) {
  auto node = Make(NodeKind::Parameter);
  node->name = std::move(name);
  return node;
}

ExprPtr ExprNode::Member(ExprPtr object, MemberInfo member, ValueType type) {
  auto node = Make(NodeKind::MemberAccess, std::move(type));
  node->operand = std::move(object);
  node->member = std::move(member);
  return node;
}

ExprPtr ExprNode::Constant(Value value, ValueType type) {
  auto node = Make(NodeKind::Constant, std::move(type));
  node->value = std::move(value);
  return node;
}

ExprPtr ExprNode::Convert(ExprPtr operand, ValueType type) {
  auto node = Make(NodeKind::Convert, std::move(type));
  node->operand = std::move(operand);
  return node;
}

ExprPtr ExprNode::Call(std::string method, std::vector<ExprPtr> arguments) {
  auto node = Make(NodeKind::Call);
  node->name = std::move(method);
  node->arguments = std::move(arguments);
  return node;
}

} // namespace zelvor::db
