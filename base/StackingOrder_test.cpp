/*
 * Runs one StackingOrder through a table of operations and compares the whole order after each.
 */
#include "base/StackingOrder.h"

#include <gtest/gtest.h>

#include <string>

TEST(StackingOrder, FollowsRaisesSinksAndClosesLikeAPileOfCards) {
    struct Step {
        const char* what;
        char op;  // 't' on top, 'R' raised, 'b' at the bottom, 'r' removed
        int item;
        std::vector<int> expected;  // top first
    };
    // The steps share one order, so each expected list builds on the step before it; inserting or
    // moving a step changes the answers below it.
    const Step steps[] = {
        {"the first opens", 't', 1, {1}},
        {"later ones open above", 't', 2, {2, 1}},
        {"a third", 't', 3, {3, 2, 1}},
        {"a click raises the lowest; the others keep their order", 't', 1, {1, 3, 2}},
        {"raising the top changes nothing", 't', 1, {1, 3, 2}},
        {"a sink puts it under all", 'b', 3, {1, 2, 3}},
        {"sinking the lowest changes nothing", 'b', 3, {1, 2, 3}},
        {"closing the middle one", 'r', 2, {1, 3}},
        {"closing one that is not there", 'r', 7, {1, 3}},
        {"raising one that is not there leaves it out", 'R', 7, {1, 3}},
        {"raising a member", 'R', 3, {3, 1}},
        {"closing the rest", 'r', 1, {3}},
    };
    StackingOrder<int> order;
    // top gives a default-made Item here, which for int is 0, so no step uses 0 as an item.
    EXPECT_EQ(order.top(), 0) << "an empty order has no top";
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.op == 't') order.putOnTop(s.item);
        if (s.op == 'R') order.raise(s.item);
        if (s.op == 'b') order.putAtBottom(s.item);
        if (s.op == 'r') order.remove(s.item);
        EXPECT_EQ(order.topFirst(), s.expected);
        // front needs a non-empty list, so the table ends with one item left instead of closing
        // the last.
        EXPECT_EQ(order.top(), s.expected.front());
    }
}
