/*
 * Turns a query's filter, sort keys, limit and offset into one select text and the values to bind
 * to it. The Apply methods check and store the parts; ComposeSelect later writes the clauses in
 * the order SQL demands and hands the filter tree to TranslateExpression, which calls itself for
 * operands and call arguments. A translated fragment carries its text, its value where one is
 * known, and its arguments. Arguments must stay in the order of their placeholders in the text, so
 * code that joins texts joins the argument lists the same way.
 */
#include "database/QueryBuilderBase.h"

#include "database/DbConnection.h"
#include "database/NotSupportedError.h"
#include "database/SqlNames.h"
#include "database/SqlText.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace zelvor::db {
namespace {

// A member taken straight from the lambda's parameter, as in r.Age, is a column to name in the
// text. Members of other objects are read for their value instead.
bool IsBareColumn(const ExprNode& node) {
  return node.Kind == NodeKind::MemberAccess && node.Operand &&
         node.Operand->Kind == NodeKind::Parameter && node.Accessor;
}

// The text is tested as well as the value because a column's fragment also has a null value;
// without that test, Age = 5 would be taken for a comparison with null.
bool IsNullPlaceholder(const SqlFragment& fragment) {
  return fragment.Text == sql::SqlPlaceholder && fragment.Value.IsNull();
}

void Append(std::vector<Value>& to, const std::vector<Value>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

// "(left middle right)": composed by appending, since every query composes a few of these.
std::string Parenthesised(std::string_view left, std::string_view middle, std::string_view right) {
  std::string text;
  // The 4 covers two brackets and two spaces: "a", "=" and "b" need 3 + 4 = 7 characters for "(a =
  // b)".
  text.reserve(left.size() + middle.size() + right.size() + 4);
  text += '(';
  text += left;
  text += ' ';
  text += middle;
  text += ' ';
  text += right;
  text += ')';
  return text;
}

std::string Lower(std::string text) {
  // The parameter is an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

} // namespace

DbCommand QueryBuilderBase::BuildSelect(std::string_view selection) const {
  auto [text, arguments] = ComposeSelect(selection);
  return connection_->NewCommand(std::move(text), std::move(arguments));
}

std::pair<std::string, std::vector<Value>>
QueryBuilderBase::ComposeSelect(std::string_view selection) const {
  std::string text;
  text.reserve(160);
  text += "select ";
  text += selection;
  text += " from ";
  text += SqlNames::Quote(map_->TableName());
  // Only the filter adds arguments: sort keys are written as column names, limit and offset as
  // digits.
  std::vector<Value> arguments;
  if (filter_) {
    SqlFragment fragment = TranslateExpression(filter_);
    text += " where ";
    text += fragment.Text;
    arguments = std::move(fragment.Arguments);
  }
  if (sortKeys_ && !sortKeys_->empty()) {
    text += " order by ";
    // Keys are written in the order they were added, so a later key only orders rows that the
    // earlier ones leave equal.
    for (std::size_t i = 0; i < sortKeys_->size(); ++i) {
      if (i > 0) {
        text += sql::SqlListSeparator;
      }
      text += SortText(*(*sortKeys_)[i]);
    }
  }
  if (limit_) {
    text += " limit ";
    text += std::to_string(*limit_);
  }
  if (offset_) {
    // SQLite accepts an offset only after a limit, and a negative limit means no bound: an offset
    // of 20 alone becomes "limit -1 offset 20".
    if (!limit_) {
      text += " limit -1";
    }
    text += " offset ";
    text += std::to_string(*offset_);
  }
  return {std::move(text), std::move(arguments)};
}

std::int32_t QueryBuilderBase::CountRows() const {
  if (!limit_ && !offset_) {
    return BuildSelect("count(*)").ReadScalar<std::int32_t>();
  }
  // A count with a limit or an offset would bound the one count row, not the rows counted.
  auto [text, arguments] = ComposeSelect(sql::SqlAllSelection);
  // The limited select becomes a subquery whose rows are counted: 50 matching rows with limit 10
  // and offset 45 give 5.
  return connection_
      ->NewCommand(fmt::format("select count(*) from ({})", text), std::move(arguments))
      .ReadScalar<std::int32_t>();
}

std::string QueryBuilderBase::SortText(const SortKey& key) {
  std::string text = SqlNames::Quote(key.ColumnName);
  if (!key.IsAscending) {
    text += " desc";
  }
  return text;
}

// Filters A, B and C nest as ((A and B) and C). A new node is put on top of the old tree, which is
// left unchanged for builders that share it.
void QueryBuilderBase::AndFilter(ExprPtr condition) {
  filter_ = filter_ ? ExprNode::Binary(NodeKind::AndAlso, filter_, std::move(condition))
                    : std::move(condition);
}

void QueryBuilderBase::ApplyFilter(const ExprPtr& predicate) {
  if (!predicate || predicate->Kind != NodeKind::Lambda) {
    throw NotSupportedError(std::string(sql::QueryNotLambdaMessage));
  }
  // Without a body there would be no where clause at all: every row would be selected.
  if (!predicate->Operand) {
    throw NotSupportedError(std::string(sql::NullExpressionMessage));
  }
  // Only the body is kept; the parameter's name plays no part in the translation.
  AndFilter(predicate->Operand);
}

void QueryBuilderBase::ApplySortKey(const ExprPtr& key, bool ascending) {
  if (!key || key->Kind != NodeKind::Lambda) {
    throw NotSupportedError(std::string(sql::QueryNotLambdaMessage));
  }
  // SortText can write only a quoted column name, so computed keys and members of captured objects
  // are refused here.
  if (!key->Operand || !IsBareColumn(*key->Operand)) {
    throw NotSupportedError(fmt::format(sql::SortKeyNotMemberMessage, key->ToString()));
  }
  auto keys = sortKeys_ ? *sortKeys_ : std::vector<std::shared_ptr<const SortKey>>();
  keys.push_back(std::make_shared<const SortKey>(SortKey{key->Operand->Accessor->Name, ascending}));
  sortKeys_ = std::move(keys);
}

SqlFragment QueryBuilderBase::TranslateExpression(const ExprPtr& pointer) {
  if (!pointer) {
    throw NotSupportedError(std::string(sql::NullExpressionMessage));
  }
  const ExprNode& node = *pointer;
  // Shape is tested before kind, so an Add with two operands also enters here and is refused only
  // by OperatorText, after both sides are translated.
  if (node.IsTwoOperand()) {
    SqlFragment left = TranslateExpression(node.Left);
    SqlFragment right = TranslateExpression(node.Right);
    SqlFragment result;
    // The arguments follow their placeholders in the text, whichever side the null is on.
    if (IsNullPlaceholder(left)) {
      result.Text = TranslateNullComparison(node, right);
      result.Arguments = std::move(right.Arguments);
      Append(result.Arguments, left.Arguments);
    } else if (IsNullPlaceholder(right)) {
      result.Text = TranslateNullComparison(node, left);
      result.Arguments = std::move(left.Arguments);
      Append(result.Arguments, right.Arguments);
    } else {
      result.Text = Parenthesised(left.Text, OperatorText(node), right.Text);
      result.Arguments = std::move(left.Arguments);
      Append(result.Arguments, right.Arguments);
    }
    return result;
  }
  switch (node.Kind) {
  case NodeKind::Call:
    return TranslateCall(node);
  case NodeKind::Constant:
    // The constant is stored twice: as the value that an enclosing conversion or member read works
    // on, and as the argument to bind.
    return SqlFragment{std::string(sql::SqlPlaceholder), node.ConstantValue, {node.ConstantValue}};
  case NodeKind::Convert: {
    SqlFragment operand = TranslateExpression(node.Operand);
    // A column has no value yet, so a conversion around it leaves its text as it is; a null
    // constant passes through the same way.
    if (operand.Value.IsNull()) {
      return operand;
    }
    Value converted = ConvertValue(operand.Value, node.ResultType);
    // A single placeholder is bound with the converted value, as the expression means it.
    if (operand.Text == sql::SqlPlaceholder && operand.Arguments.size() == 1) {
      operand.Arguments.front() = converted;
    }
    operand.Value = std::move(converted);
    return operand;
  }
  case NodeKind::MemberAccess:
    return TranslateMember(node);
  default:
    break;
  }
  // Kinds such as Not, Negate and a lone Parameter end here, as does a comparison that lacks one
  // side.
  throw NotSupportedError(std::string(sql::NodeKindMessage) + NodeKindName(node.Kind));
}

SqlFragment QueryBuilderBase::TranslateMember(const ExprNode& node) {
  if (IsBareColumn(node)) {
    return SqlFragment{SqlNames::Quote(node.Accessor->Name), Value(), {}};
  }
  // Stays null for a static member, which has no object to read from.
  Value object;
  if (node.Operand) {
    // The object's own placeholder is dropped: only the member's value is bound.
    SqlFragment inner = TranslateExpression(node.Operand);
    // This also refuses a member of a column, such as r.Name.Length: the column's value exists
    // only in the database, so there is nothing to read from.
    if (inner.Value.IsNull()) {
      throw NotSupportedError(std::string(sql::MemberValueMissingMessage));
    }
    object = std::move(inner.Value);
  }
  if (!node.Accessor ||
      (node.Accessor->Kind != MemberKind::Field && node.Accessor->Kind != MemberKind::Property)) {
    throw NotSupportedError(std::string(sql::MemberKindMessage) +
                            (node.Accessor ? MemberKindName(node.Accessor->Kind) : std::string()));
  }
  Value value = node.Accessor->Read ? node.Accessor->Read(object) : Value();
  // A list becomes one placeholder per item, so three items give three placeholders and three
  // arguments. An empty or absent list leaves just the brackets.
  if (const auto* list = std::get_if<ValueList>(&value)) {
    SqlFragment result{std::string(sql::SqlOpenParen), value, {}};
    if (list->Items) {
      for (std::size_t i = 0; i < list->Items->size(); ++i) {
        if (i > 0) {
          result.Text += sql::SqlComma;
        }
        result.Text += sql::SqlPlaceholder;
        result.Arguments.push_back((*list->Items)[i]);
      }
    }
    result.Text += sql::SqlCloseParen;
    return result;
  }
  // A captured member that holds null yields the same fragment as a null constant, so comparing
  // with it also takes the "is" form.
  return SqlFragment{std::string(sql::SqlPlaceholder), value, {value}};
}

SqlFragment QueryBuilderBase::TranslateCall(const ExprNode& node) {
  std::vector<SqlFragment> arguments;
  arguments.reserve(node.Arguments.size());
  for (const ExprPtr& argument : node.Arguments) {
    arguments.push_back(TranslateExpression(argument));
  }
  SqlFragment result;
  // The special forms need exactly two arguments; with another count the same name is treated as
  // an ordinary function.
  if (node.Name == sql::SqlBinaryCallName && arguments.size() == 2) {
    result.Text = Parenthesised(arguments[0].Text, "like", arguments[1].Text);
    result.Arguments = std::move(arguments[0].Arguments);
    Append(result.Arguments, arguments[1].Arguments);
  } else if (node.Name == sql::SqlMembershipCallName && arguments.size() == 2) {
    // The sought value comes first in the text, so its arguments come first too.
    result.Text = Parenthesised(arguments[1].Text, "in", arguments[0].Text);
    result.Arguments = std::move(arguments[1].Arguments);
    Append(result.Arguments, arguments[0].Arguments);
  } else {
    // The name is written into the text and cannot be bound like a value, so it is checked before
    // use.
    SqlNames::RequireIdentifier(node.Name);
    result.Text = Lower(node.Name) + std::string(sql::SqlOpenParen);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      if (i > 0) {
        result.Text += sql::SqlComma;
      }
      result.Text += FragmentText(arguments[i]);
      Append(result.Arguments, arguments[i].Arguments);
    }
    result.Text += sql::SqlCloseParen;
  }
  return result;
}

// In SQL "= null" is never true, hence "is" and "is not". The other side is written first even if
// null stood on the left, so null == r.Name puts the column before the placeholder. Ordering
// comparisons with null are refused.
std::string QueryBuilderBase::TranslateNullComparison(const ExprNode& node,
                                                      const SqlFragment& other) {
  switch (node.Kind) {
  case NodeKind::Equal:
    return Parenthesised(other.Text, "is", sql::SqlPlaceholder);
  case NodeKind::NotEqual:
    return Parenthesised(other.Text, "is not", sql::SqlPlaceholder);
  default:
    break;
  }
  throw NotSupportedError(std::string(sql::NullComparisonKindMessage) + NodeKindName(node.Kind));
}

std::string_view QueryBuilderBase::OperatorText(const ExprNode& node) {
  switch (node.Kind) {
  case NodeKind::GreaterThan:
    return ">";
  case NodeKind::GreaterThanOrEqual:
    return ">=";
  case NodeKind::LessThan:
    return "<";
  case NodeKind::LessThanOrEqual:
    return "<=";
  // SQL has one "and" and one "or", so the plain and short-circuit kinds share a text.
  case NodeKind::And:
  case NodeKind::AndAlso:
    return "and";
  case NodeKind::Or:
  case NodeKind::OrElse:
    return "or";
  case NodeKind::Equal:
    return "=";
  case NodeKind::NotEqual:
    return "<>";
  default:
    break;
  }
  throw NotSupportedError(std::string(sql::OperatorKindMessage) + NodeKindName(node.Kind));
}

} // namespace zelvor::db
