// Numbered resources of the engine layer: a hash map from the caller's number to the record.
// Numbers are sparse and large (objects up to 22,000,000), so nothing is an array by number.
#pragma once
#include <cstddef>
#include <unordered_map>

namespace plat {

template <class T>
class Registry {
 public:
  T* Find(int number) {
    auto it = items_.find(number);
    return it == items_.end() ? nullptr : &it->second;
  }
  const T* Find(int number) const {
    auto it = items_.find(number);
    return it == items_.end() ? nullptr : &it->second;
  }
  bool Exists(int number) const { return items_.count(number) != 0; }
  // Creating over an existing number replaces the old record.
  T& Create(int number) {
    items_.erase(number);
    return items_[number];
  }
  T& Create(int number, T value) {
    items_.erase(number);
    return items_.emplace(number, std::move(value)).first->second;
  }
  bool Erase(int number) { return items_.erase(number) != 0; }
  void Clear() { items_.clear(); }
  size_t Size() const { return items_.size(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::unordered_map<int, T> items_;
};

}  // namespace plat
