#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace ui {

// A sequence with a movable insertion point (a gap buffer on two vectors): inserting or erasing
// costs the distance from the previous insertion point, so rows added one after another at the
// same place, even in the middle of a long list, cost next to nothing. The elements before the
// point are `before_` in order; those after it are `after_`, last element first.
template <typename T>
class RowList {
 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;
    const_iterator(const RowList* list, std::size_t index) : list_(list), index_(index) {}

    reference operator*() const { return (*list_)[index_]; }
    pointer operator->() const { return &(*list_)[index_]; }
    reference operator[](difference_type n) const { return *(*this + n); }
    const_iterator& operator++() { return *this += 1; }
    const_iterator operator++(int) {
      auto old = *this;
      ++*this;
      return old;
    }
    const_iterator& operator--() { return *this -= 1; }
    const_iterator operator--(int) {
      auto old = *this;
      --*this;
      return old;
    }
    const_iterator& operator+=(difference_type n) {
      index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
      return *this;
    }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.index_ == b.index_;
    }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
      return a.index_ <=> b.index_;
    }

   private:
    const RowList* list_ = nullptr;
    std::size_t index_ = 0;
  };

  std::size_t size() const { return before_.size() + after_.size(); }
  bool empty() const { return size() == 0; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  const T& operator[](std::size_t index) const {
    return index < before_.size() ? before_[index] : after_[size() - 1 - index];
  }
  T& operator[](std::size_t index) { return const_cast<T&>(std::as_const(*this)[index]); }

  void insert(std::size_t index, T value) {
    MoveGapTo(index);
    before_.push_back(std::move(value));
  }
  void erase(std::size_t index) {
    MoveGapTo(index);
    after_.pop_back();
  }
  void clear() {
    before_.clear();
    after_.clear();
  }
  // Keeps the elements whose index `keep` accepts, in order, in one pass.
  template <typename Keep>
  void keepIf(Keep keep) {
    MoveGapTo(size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < before_.size(); ++i) {
      if (!keep(i)) continue;
      if (kept != i) before_[kept] = std::move(before_[i]);
      ++kept;
    }
    before_.resize(kept);
  }

 private:
  void MoveGapTo(std::size_t index) {
    while (before_.size() > index) {
      after_.push_back(std::move(before_.back()));
      before_.pop_back();
    }
    while (before_.size() < index) {
      before_.push_back(std::move(after_.back()));
      after_.pop_back();
    }
  }

  std::vector<T> before_;
  std::vector<T> after_;
};

}  // namespace ui
