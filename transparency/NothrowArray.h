#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

// A growing array of plain records that reports exhausted memory instead of
// throwing: push returns false and leaves the array as it was.
template <typename T>
class NothrowArray {
public:
    // The room made at the first push, doubled at every growth after.
    explicit NothrowArray(size_t firstRoom = 64) : firstCapacity(firstRoom) {}
    NothrowArray(NothrowArray&& other) noexcept
        : items(std::move(other.items)),
          count(std::exchange(other.count, 0)),
          capacity(std::exchange(other.capacity, 0)),
          firstCapacity(other.firstCapacity) {}
    NothrowArray& operator=(NothrowArray&& other) noexcept {
        if (this != &other) {
            items = std::move(other.items);
            count = std::exchange(other.count, 0);
            capacity = std::exchange(other.capacity, 0);
            firstCapacity = other.firstCapacity;
        }
        return *this;
    }
    NothrowArray(const NothrowArray&) = delete;
    NothrowArray& operator=(const NothrowArray&) = delete;

    bool push(const T& item) {
        if (count == capacity && !grow()) return false;
        items[count++] = item;
        return true;
    }
    void clear() { count = 0; }
    // Empties the array and frees its room.
    void release() {
        items.reset();
        count = capacity = 0;
    }
    // True when the next push needs more room.
    bool full() const { return count == capacity; }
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

    // Makes room for more: the first room, or twice the room held. False,
    // with the array as it was, when memory is exhausted.
    bool grow() {
        const size_t larger = capacity == 0 ? firstCapacity : capacity * 2;
        std::unique_ptr<T[]> moved(new (std::nothrow) T[larger]);
        if (!moved) return false;
        std::copy(items.get(), items.get() + count, moved.get());
        items = std::move(moved);
        capacity = larger;
        return true;
    }

private:
    std::unique_ptr<T[]> items;
    size_t count = 0;
    size_t capacity = 0;
    size_t firstCapacity;
};
