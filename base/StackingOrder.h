#pragma once
#include <algorithm>
#include <vector>

// The stacking of a set of windows as the user sees it, top first. Their
// owner keeps it instead of reading the system's window list, which can
// disagree with the screen: under Wine the list reorders itself after a
// window region changes, while the screen keeps its order.
template <typename Item>
class StackingOrder {
public:
    // An item not yet in the order joins it; one already there moves.
    void putOnTop(Item item) {
        remove(item);
        items.insert(items.begin(), item);
    }
    // Moves an item of the order to the top; any other is no member and stays out.
    void raise(Item item) {
        if (std::find(items.begin(), items.end(), item) != items.end()) putOnTop(item);
    }
    void putAtBottom(Item item) {
        remove(item);
        items.push_back(item);
    }
    void remove(Item item) { items.erase(std::remove(items.begin(), items.end(), item), items.end()); }
    // The top item; a default-made Item when there is none.
    Item top() const { return items.empty() ? Item{} : items.front(); }
    const std::vector<Item>& topFirst() const { return items; }

private:
    std::vector<Item> items;
};
