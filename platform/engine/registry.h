// Numbered resources of the engine layer: a hash map from the caller's number to the record.
// Numbers are sparse and large (objects up to 22,000,000), so nothing is an array by number.
// Per-frame passes test thousands of numbers that mostly do not exist (the star field asks
// for the object of every star): a bit per number below kQuickRange answers those misses
// without hashing.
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
    if (Absent(number)) return nullptr;
    auto it = items_.find(number);
    return it == items_.end() ? nullptr : &it->second;
  }
  const T* Find(int number) const {
    if (Absent(number)) return nullptr;
    auto it = items_.find(number);
    return it == items_.end() ? nullptr : &it->second;
  }
  bool Exists(int number) const { return !Absent(number) && items_.count(number) != 0; }
  // Creating over an existing number replaces the old record.
  T& Create(int number) {
    items_.erase(number);
    Mark(number, true);
    return items_[number];
  }
  T& Create(int number, T value) {
    items_.erase(number);
    Mark(number, true);
    return items_.emplace(number, std::move(value)).first->second;
  }
  bool Erase(int number) {
    Mark(number, false);
    return items_.erase(number) != 0;
  }
  void Clear() {
    items_.clear();
    present_.clear();
  }
  size_t Size() const { return items_.size(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  static bool Quick(int number) { return number >= 0 && number < kQuickRange; }
  // True only when the number is known not to exist.
  bool Absent(int number) const {
    if (!Quick(number)) return false;
    size_t word = size_t(number) >> 6;
    return word >= present_.size() || !((present_[word] >> (number & 63)) & 1);
  }
  void Mark(int number, bool present) {
    if (!Quick(number)) return;
    size_t word = size_t(number) >> 6;
    if (word >= present_.size()) {
      if (!present) return;
      present_.resize(word + 1, 0);
    }
    uint64_t bit = uint64_t(1) << (number & 63);
    present_[word] = present ? present_[word] | bit : present_[word] & ~bit;
  }

  std::unordered_map<int, T> items_;
  std::vector<uint64_t> present_;  // bit n: number n exists (numbers below kQuickRange)
};

}  // namespace plat
