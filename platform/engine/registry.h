// Numbered resources of the engine layer: a hash map from the caller's number to the record.
// Numbers are sparse and large (objects up to 22,000,000), so nothing is an array by number.
// Per-frame passes test and touch thousands of numbers (the star field asks for the object of
// every star, halos and glows are placed by the hundred): the numbers below kQuickRange are
// found by a table indexed by number, without hashing. The table is kept in pages of 4096
// numbers, each made when a number in it is first used: the numbers in use lie in a few
// clusters, and a whole table would hold 8 MB for each registry.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace plat {

template <class T>
class Registry {
 public:
  static constexpr int kQuickRange = 1 << 20;

  T* Find(int number) {
    if (Quick(number)) return Slot(number);
    auto it = items_.find(number);
    return it == items_.end() ? nullptr : &it->second;
  }
  const T* Find(int number) const {
    if (Quick(number)) return Slot(number);
    auto it = items_.find(number);
    return it == items_.end() ? nullptr : &it->second;
  }
  bool Exists(int number) const { return Find(number) != nullptr; }
  // Creating over an existing number replaces the old record.
  T& Create(int number) {
    Changed();
    items_.erase(number);
    T& item = items_[number];
    Mark(number, &item);
    return item;
  }
  T& Create(int number, T value) {
    Changed();
    items_.erase(number);
    T& item = items_.emplace(number, std::move(value)).first->second;
    Mark(number, &item);
    return item;
  }
  bool Erase(int number) {
    Changed();
    Mark(number, nullptr);
    return items_.erase(number) != 0;
  }
  void Clear() {
    Changed();
    items_.clear();
    pages_.clear();
  }
  size_t Size() const { return items_.size(); }
  // Changes with every record made or erased, unique over the registries of its kind: while
  // it holds, the records, their addresses and the order of iteration are as they were.
  uint64_t Changes() const { return changes_; }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  void Changed() {
    static uint64_t serial = 0;
    changes_ = ++serial;
  }
  static constexpr int kPageBits = 12;
  static constexpr size_t kPageSize = size_t(1) << kPageBits;
  static bool Quick(int number) { return number >= 0 && number < kQuickRange; }
  T* Slot(int number) const {
    const size_t page = size_t(number) >> kPageBits;
    return page < pages_.size() && pages_[page] ? pages_[page][size_t(number) & (kPageSize - 1)] : nullptr;
  }
  // The records of the numbers below kQuickRange by number (the map's nodes never move); a
  // page is made for the first record among its numbers.
  void Mark(int number, T* item) {
    if (!Quick(number)) return;
    const size_t page = size_t(number) >> kPageBits;
    if (page >= pages_.size() || !pages_[page]) {
      if (!item) return;
      if (page >= pages_.size()) pages_.resize(page + 1);
      pages_[page] = std::make_unique<T*[]>(kPageSize);
    }
    pages_[page][size_t(number) & (kPageSize - 1)] = item;
  }

  std::unordered_map<int, T> items_;
  std::vector<std::unique_ptr<T*[]>> pages_;
  uint64_t changes_ = 0;
};

}  // namespace plat
