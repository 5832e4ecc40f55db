// Numbered resources of the engine layer: a hash map from the caller's number to the record.
// Numbers are sparse and large (objects up to 22,000,000), so nothing is an array by number.
// Per-frame passes test and touch thousands of numbers (the star field asks for the object of
// every star, halos and glows are placed by the hundred): the numbers below kQuickRange are
// found by a table indexed by number, without hashing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace plat {

template <class T>
class Registry {
 public:
  static constexpr int kQuickRange = 1 << 20;

  T* Find(int number) {
    if (Quick(number)) return size_t(number) < slot_.size() ? slot_[size_t(number)] : nullptr;
    auto it = items_.find(number);
    return it == items_.end() ? nullptr : &it->second;
  }
  const T* Find(int number) const {
    if (Quick(number)) return size_t(number) < slot_.size() ? slot_[size_t(number)] : nullptr;
    auto it = items_.find(number);
    return it == items_.end() ? nullptr : &it->second;
  }
  bool Exists(int number) const { return Find(number) != nullptr; }
  // Creating over an existing number replaces the old record.
  T& Create(int number) {
    items_.erase(number);
    T& item = items_[number];
    Mark(number, &item);
    return item;
  }
  T& Create(int number, T value) {
    items_.erase(number);
    T& item = items_.emplace(number, std::move(value)).first->second;
    Mark(number, &item);
    return item;
  }
  bool Erase(int number) {
    Mark(number, nullptr);
    return items_.erase(number) != 0;
  }
  void Clear() {
    items_.clear();
    slot_.clear();
  }
  size_t Size() const { return items_.size(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  static bool Quick(int number) { return number >= 0 && number < kQuickRange; }
  // The records of the numbers below kQuickRange by number (the map's nodes never move),
  // grown to the highest such number in use.
  void Mark(int number, T* item) {
    if (!Quick(number)) return;
    if (size_t(number) >= slot_.size()) {
      if (!item) return;
      slot_.resize(size_t(number) + 1, nullptr);
    }
    slot_[size_t(number)] = item;
  }

  std::unordered_map<int, T> items_;
  std::vector<T*> slot_;
};

}  // namespace plat
