/*
 * Turns a flat list of group codes and values into a tree of conditions and tests entities against
 * it. The constructor keeps a stack of groups opened by "<OP" items: each condition joins the
 * innermost open group, or the root when none is open, and a closing "OP>" checks its operands and
 * moves the group into its parent. The root is an AND group, so top-level items must all hold.
 * accepts walks the tree recursively, and a filter without a root passes every entity.
 */
#include "standins/cad/selection_filter.h"

#include <optional>
#include <string>

#include "platform/automation_error.h"
#include "platform/dispatch.h"
#include "platform/text.h"
#include "standins/cad/wildcard.h"

namespace gw::cad {

namespace {

enum class Logic { And, Or, Xor, Not };

// These upper-case names are matched against operator text and also used in error messages.
const char* nameOf(Logic op) {
  switch (op) {
    case Logic::And:
      return "AND";
    case Logic::Or:
      return "OR";
    case Logic::Xor:
      return "XOR";
    case Logic::Not:
      return "NOT";
  }
  return "";
}

// Tries each operator in turn through sameMemberName; an unknown name yields nothing.
std::optional<Logic> logicNamed(std::string_view name) {
  for (Logic op : {Logic::And, Logic::Or, Logic::Xor, Logic::Not})
    if (sameMemberName(name, nameOf(op))) return op;
  return std::nullopt;
}

[[noreturn]] void invalid(const std::string& why) {
  throw AutomationError("Invalid selection filter: " + why);
}

}  // namespace

// A Group holds an operator and children; a TypeName or Layer node holds a wild-card pattern; a
// Color node holds a colour number.
struct SelectionFilter::Node {
  enum class Kind { Group, TypeName, Layer, Color };
  Kind kind = Kind::Group;
  Logic op = Logic::And;
  std::vector<Node> children;
  std::optional<WildcardPattern> pattern;
  std::int32_t color = 0;

  bool accepts(const Entity& e) const {
    switch (kind) {
      case Kind::TypeName:
        // The entity's DXF name is converted to UTF-16 so that the pattern can match it.
        return pattern->matches(utf8ToUtf16(dxfNameOf(e)));
      case Kind::Layer:
        return pattern->matches(e.layer);
      case Kind::Color:
        return e.color == color;
      case Kind::Group:
        break;
    }
    // AND over no children is true and OR over none is false, so an empty item list, whose root
    // has no children, passes every entity.
    switch (op) {
      case Logic::And:
        for (const Node& c : children)
          if (!c.accepts(e)) return false;
        return true;
      case Logic::Or:
        for (const Node& c : children)
          if (c.accepts(e)) return true;
        return false;
      case Logic::Xor:
        // XOR and NOT index their children directly because checkOperands made them exactly 2 and
        // 1.
        return children[0].accepts(e) != children[1].accepts(e);
      case Logic::Not:
        return !children[0].accepts(e);
    }
    return false;
  }
};

namespace {

using Node = SelectionFilter::Node;

// Any group code other than 0, 8 or 62 raises while the filter is built.
Node conditionOf(const FilterItem& item) {
  Node n;
  switch (item.code) {
    case 0:
      n.kind = Node::Kind::TypeName;
      n.pattern.emplace(item.value.toString());
      break;
    case 8:
      n.kind = Node::Kind::Layer;
      n.pattern.emplace(item.value.toString());
      break;
    case 62:
      n.kind = Node::Kind::Color;
      n.color = item.value.toInt32();
      break;
    default:
      invalid("group code " + std::to_string(item.code) + " is not supported");
  }
  return n;
}

// The XOR and NOT counts are checked before the empty case, so an empty "<XOR" reports that it
// takes 2 operands.
void checkOperands(const Node& group) {
  std::size_t n = group.children.size();
  std::string name = std::string("'<") + nameOf(group.op) + "'";
  if (group.op == Logic::Xor && n != 2)
    invalid(name + " takes 2 operands, not " + std::to_string(n));
  if (group.op == Logic::Not && n != 1)
    invalid(name + " takes 1 operand, not " + std::to_string(n));
  if (n == 0) invalid(name + " has no operands");
}

}  // namespace

SelectionFilter::SelectionFilter() = default;

SelectionFilter::SelectionFilter(const std::vector<FilterItem>& items)
    : root_(std::make_unique<Node>()) {
  std::vector<Node> open;  // groups begun and not yet ended, innermost last
  // The innermost open group, or the root when no group is open.
  auto current = [&]() -> Node& { return open.empty() ? *root_ : open.back(); };
  for (const FilterItem& item : items) {
    if (item.code != -4) {
      current().children.push_back(conditionOf(item));
      continue;
    }
    // A lone "<" or ">" has size 1 and falls through to the unknown-operator error.
    std::string text = item.value.toUtf8();
    if (text.size() > 1 && text.front() == '<') {
      auto op = logicNamed(std::string_view(text).substr(1));
      if (!op) invalid("unknown operator '" + text + "'");
      Node group;
      group.op = *op;
      open.push_back(std::move(group));
    } else if (text.size() > 1 && text.back() == '>') {
      auto op = logicNamed(std::string_view(text).substr(0, text.size() - 1));
      if (!op) invalid("unknown operator '" + text + "'");
      // Closers must match the innermost opener: "<AND" followed by "OR>" raises.
      if (open.empty() || open.back().op != *op)
        invalid("'" + text + "' does not close an open '<" + nameOf(*op) + "'");
      Node done = std::move(open.back());
      open.pop_back();
      checkOperands(done);
      // After the pop, current() is the parent, so the finished group joins it.
      current().children.push_back(std::move(done));
    } else {
      invalid("unknown operator '" + text + "'");
    }
  }
  if (!open.empty()) invalid(std::string("'<") + nameOf(open.back().op) + "' is not closed");
}

// Each array is read from its own lower bound, so items pair by position: types based at 1 and
// data based at 0 pair types[1] with data[0].
SelectionFilter SelectionFilter::fromArrays(const SafeArray& types, const SafeArray& data) {
  if (types.size() != data.size()) {
    invalid("FilterType has " + std::to_string(types.size()) + " items and FilterData " +
            std::to_string(data.size()));
  }
  std::vector<FilterItem> items;
  for (std::size_t i = 0; i < types.size(); ++i) {
    auto offset = static_cast<std::int32_t>(i);
    items.push_back(
        {types.at(types.lowerBound() + offset).toInt16(), data.at(data.lowerBound() + offset)});
  }
  return SelectionFilter(items);
}

SelectionFilter::~SelectionFilter() = default;
SelectionFilter::SelectionFilter(SelectionFilter&&) noexcept = default;
SelectionFilter& SelectionFilter::operator=(SelectionFilter&&) noexcept = default;

bool SelectionFilter::accepts(const Entity& e) const {
  // A default-built filter has no root and passes everything.
  return !root_ || root_->accepts(e);
}

}  // namespace gw::cad
