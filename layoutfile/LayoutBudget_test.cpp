/*
 * Checks how records share one memory budget, first with small numbers and then with a parsed
 * layout of huge images. Order matters throughout, as each admission lowers what is left for the
 * records after it. The last test fixes the budget used when the machine's memory is unknown.
 */
#include "layoutfile/LayoutBudget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layoutfile/LayoutReader.h"
#include "layoutfile/RestoredPlace.h"

namespace {

// In the third case 10 + 80 leaves 10; the next picture of 5 fits but its 20 more do not, so only
// 5 is taken, and the last 5 fits exactly. A skipped record takes nothing, so a smaller one after
// it can still get in. In the last case 1 + UINT64_MAX would wrap to 0, so the two amounts must be
// compared separately.
TEST(LayoutBudget, AdmitsRecordsInOrderUntilTheBudgetIsTaken) {
    struct Step {
        uint64_t picture, recorded;
        RecordAdmission admission;
    };
    struct Case {
        const char* name;
        uint64_t budget;
        std::vector<Step> steps;
        bool isExceeded;
    };
    using R = RecordAdmission;
    const Case cases[] = {
        {"all fit", 100, {{10, 20, R::AsRecorded}, {30, 40, R::AsRecorded}}, false},
        {"exactly the budget", 100, {{50, 50, R::AsRecorded}, {0, 0, R::AsRecorded}}, false},
        {"the asked size passes it", 100, {{10, 80, R::AsRecorded}, {5, 20, R::AtOwnSize}, {5, 0, R::AsRecorded}}, true},
        {"the picture alone passes it", 100, {{60, 0, R::AsRecorded}, {50, 0, R::Skipped}, {40, 0, R::AsRecorded}},
         true},
        {"an asked size of the most there is", 100, {{1, UINT64_MAX, R::AtOwnSize}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutMemoryBudget budget(c.budget);
        for (const Step& step : c.steps) EXPECT_EQ(budget.admit(step.picture, step.recorded), step.admission);
        // Stays true once set, even when later records fit as recorded.
        EXPECT_EQ(budget.wasExceeded(), c.isExceeded);
    }
}

// Twenty records each asking for a million by a million pixels: each is
// bounded on its own, and together they stay within the budget.
TEST(LayoutBudget, ALayoutOfHugeRecordsStaysWithinTheBudget) {
    std::string text = "Zavel layout file... 2\n";
    for (int i = 0; i < 20; ++i) text += "C:\\a" + std::to_string(i) + ".gif|0|0|1000000|1000000|0|0|0|0|0\n";
    const Layout layout = parseLayout(text);
    ASSERT_EQ(layout.records.size(), 20u);
    const uint64_t budget = layoutBudgetFor(uint64_t{4} << 30);
    EXPECT_EQ(budget, uint64_t{1} << 30);
    LayoutMemoryBudget memory(budget);
    // 100 x 100 x 4 is 40,000 bytes, small enough that the recorded sizes decide the outcome.
    const uint64_t picture = pictureBytes({100, 100});
    uint64_t taken = 0;
    int asRecorded = 0;
    for (const LayoutRecord& record : layout.records) {
        const uint64_t recorded = pictureBytes(restoredPlace(record).size());
        switch (memory.admit(picture, recorded)) {
        // The sums mirror what admit takes from the budget in each case, so the total is checked
        // independently of its own count.
        case RecordAdmission::AsRecorded: taken += picture + recorded; ++asRecorded; break;
        case RecordAdmission::AtOwnSize: taken += picture; break;
        case RecordAdmission::Skipped: break;
        }
    }
    EXPECT_LE(taken, budget);
    // Unbounded, one record would need 4 x 10^12 bytes and none would fit, so this also relies on
    // restoredPlace limiting the size.
    EXPECT_GE(asRecorded, 1);
    EXPECT_LT(asRecorded, 20);
    EXPECT_TRUE(memory.wasExceeded());
}

TEST(LayoutBudget, AMachineThatDoesNotSayIsTakenForASmallOne) {
    EXPECT_EQ(layoutBudgetFor(0), uint64_t{512} << 20);
}

}  // namespace
