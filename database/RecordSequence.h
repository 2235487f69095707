#pragma once

#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace zelvor::db {

// Where a sequence's records come from during one enumeration.
template <class T> class RecordSource {
public:
  virtual ~RecordSource() = default;
  // The next record into `out`; false at the end.
  virtual bool Next(T& out) = 0;
};

// Records handed out from a list read beforehand.
template <class T> class ListRecordSource : public RecordSource<T> {
public:
  explicit ListRecordSource(std::vector<T> records) : records_(std::move(records)) {}
  bool Next(T& out) override {
    if (next_ == records_.size()) {
      return false;
    }
    out = std::move(records_[next_++]);
    return true;
  }

private:
  std::vector<T> records_;
  std::size_t next_ = 0;
};

// A deferred sequence of records: nothing is read until it is enumerated, and every enumeration
// (every begin()) reads anew from a fresh source. Ending or abandoning an enumeration releases
// its source.
template <class T> class RecordSequence {
public:
  using Factory = std::function<std::unique_ptr<RecordSource<T>>()>;

  class iterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    iterator() = default;
    explicit iterator(std::unique_ptr<RecordSource<T>> source)
        : state_(std::make_shared<State>(State{std::move(source), T{}})) {
      Advance();
    }
    T& operator*() const { return state_->Current; }
    T* operator->() const { return &state_->Current; }
    iterator& operator++() {
      Advance();
      return *this;
    }
    void operator++(int) { Advance(); }
    bool operator==(const iterator& other) const { return state_ == other.state_; }

  private:
    struct State {
      std::unique_ptr<RecordSource<T>> Source;
      T Current;
    };
    void Advance() {
      if (!state_->Source->Next(state_->Current)) {
        state_.reset();
      }
    }
    std::shared_ptr<State> state_;
  };

  explicit RecordSequence(Factory factory) : factory_(std::move(factory)) {}

  iterator begin() const { return iterator(factory_()); }
  iterator end() const { return iterator(); }

  std::vector<T> ToVector() const {
    std::vector<T> records;
    for (auto it = begin(); it != end(); ++it) {
      records.push_back(std::move(*it));
    }
    return records;
  }

private:
  Factory factory_;
};

} // namespace zelvor::db
