#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

namespace zelvor::core {

// A record around an item with three flags, whose behaviour subclasses give: Invoke answers
// what Evaluate does. Reset and Refresh do nothing; Undo and Redo are not available and raise.
template <class TItem> class FlagRecord {
public:
  std::shared_ptr<TItem> Item;
  bool FlagA = false;
  bool FlagB = false;

  explicit FlagRecord(std::shared_ptr<TItem> item) : Item(std::move(item)) {}
  virtual ~FlagRecord() = default;

  virtual bool Evaluate() const = 0;

  bool FlagC = false;

  bool Invoke() const { return Evaluate(); }

  void Reset() {}
  void Refresh() {}
  [[noreturn]] void Undo() { throw std::logic_error("FlagRecord::Undo is not implemented"); }
  [[noreturn]] void Redo() { throw std::logic_error("FlagRecord::Redo is not implemented"); }

  FlagRecord() = default;

protected:
  FlagRecord(const FlagRecord&) = default;
  FlagRecord& operator=(const FlagRecord&) = default;
};

} // namespace zelvor::core
