// The values a set of global tables had when the snapshot was taken, to put them back: each
// state header's reset restores its globals from a snapshot taken while the program starts,
// so a global's first value is written once, where it is declared.
#pragma once
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace plat {

class StateSnapshot {
 public:
  template <class... T>
  explicit StateSnapshot(T&... globals) {
    restores_.reserve(sizeof...(T));
    (Keep(globals), ...);
  }
  StateSnapshot(const StateSnapshot&) = delete;
  StateSnapshot& operator=(const StateSnapshot&) = delete;

  void Restore() const {
    for (const auto& restore : restores_) restore();
  }
  size_t Count() const { return restores_.size(); }

 private:
  // True when every byte is zero: most tables start so, and keep no copy.
  static bool AllZero(const void* bytes, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    size_t i = 0;
    for (; i + sizeof(size_t) <= size; i += sizeof(size_t)) {
      size_t word;
      std::memcpy(&word, p + i, sizeof word);
      if (word) return false;
    }
    for (; i < size; ++i)
      if (p[i]) return false;
    return true;
  }

  template <class T>
  void Keep(T& global) {
    if constexpr (std::is_trivially_copyable_v<T>) {
      void* at = static_cast<void*>(&global);
      if (AllZero(at, sizeof(T))) {
        restores_.push_back([at] { std::memset(at, 0, sizeof(T)); });
        return;
      }
      // Plain tables are copied as bytes: large arrays of values cost one memcpy.
      auto first = std::make_shared<std::vector<unsigned char>>(sizeof(T));
      std::memcpy(first->data(), at, sizeof(T));
      restores_.push_back([at, first] { std::memcpy(at, first->data(), sizeof(T)); });
    } else {
      static_assert(!std::is_array_v<T>, "keep arrays of non-trivial values in a std::array");
      auto first = std::make_shared<T>(global);
      restores_.push_back([&global, first] { global = *first; });
    }
  }

  std::vector<std::function<void()>> restores_;
};

}  // namespace plat
