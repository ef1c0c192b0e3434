#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

// A growing array of plain records that reports exhausted memory instead of
// throwing: push returns false and leaves the array as it was.
template <typename T>
class NothrowArray {
public:
    bool push(const T& item) {
        if (count == capacity && !grow()) return false;
        items[count++] = item;
        return true;
    }
    void clear() { count = 0; }
    // Keeps the first `kept` items (at most size()).
    void truncate(size_t kept) { count = std::min(count, kept); }
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T* begin() { return items.get(); }
    T* end() { return items.get() + count; }
    const T* begin() const { return items.get(); }
    const T* end() const { return items.get() + count; }
    T& operator[](size_t i) { return items[i]; }
    const T& operator[](size_t i) const { return items[i]; }

private:
    bool grow() {
        const size_t larger = capacity == 0 ? 64 : capacity * 2;
        std::unique_ptr<T[]> moved(new (std::nothrow) T[larger]);
        if (!moved) return false;
        std::copy(items.get(), items.get() + count, moved.get());
        items = std::move(moved);
        capacity = larger;
        return true;
    }

    std::unique_ptr<T[]> items;
    size_t count = 0;
    size_t capacity = 0;
};
