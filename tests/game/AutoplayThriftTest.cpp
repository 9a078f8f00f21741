// What the autoplayer spends while it saves for the next island.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/AutoplayThrift.h"

namespace {

using app::thrift::Purse;

// Wraps a price as the optional a Purse holds; std::nullopt in its place means that no island is
// left to buy.
std::optional<Amount> Island(long long price) {
    return Amount(price);
}

// One purse and one upgrade offer with the expected verdict. The purse lists the gold held, the
// income per second and the price of the next island.
struct UpgradeCase {
    std::string what;
    Purse purse;
    long long cost, yieldGain;  // the upgrade adds yieldGain to a cycle of 5 s
    bool worth;
    friend std::ostream& operator<<(std::ostream& out, const UpgradeCase& c) { return out << c.what; }
};

class UpgradeChoice : public ::testing::TestWithParam<UpgradeCase> {};

// The wait for the island is counted at the raised income. With 18,900 held, 1,100 are missing,
// which takes 100 s at 11 a second; that equals the payback time, and a tie is refused. With
// 18,899 held the wait is just over 100 s, so the upgrade is worth it.
TEST_P(UpgradeChoice, PaysBackBeforeTheIslandCouldBeBought) {
    const UpgradeCase& c = GetParam();
    EXPECT_EQ(app::thrift::WorthUpgrading(c.purse, Amount(c.cost), Amount(c.yieldGain), 5), c.worth);
}

// 20,000 to save at 10 a second: an upgrade of 100 adding 5 a cycle of 5 s (1 a second) pays
// back in 100 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradeChoice,
    ::testing::Values(
        UpgradeCase{"the island far off", {Amount(0), Amount(10), Island(20000)}, 100, 5, true},
        UpgradeCase{"the island 1,000 away: 91 s at 11 a second",
                    {Amount(19000), Amount(10), Island(20000)},
                    100,
                    5,
                    false},
        UpgradeCase{"paid back exactly when the island comes",
                    {Amount(18900), Amount(10), Island(20000)},
                    100,
                    5,
                    false},
        UpgradeCase{"paid back a little before", {Amount(18899), Amount(10), Island(20000)}, 100, 5, true},
        UpgradeCase{"the island affordable now", {Amount(25000), Amount(10), Island(20000)}, 100, 5, false},
        UpgradeCase{"an upgrade that adds nothing", {Amount(0), Amount(10), Island(20000)}, 100, 0, false},
        UpgradeCase{"every island owned", {Amount(0), Amount(10), std::nullopt}, 100, 0, true}));

// One purse and one price of something bought for looks, with the expected verdict.
struct LooksCase {
    std::string what;
    Purse purse;
    long long price;
    bool spare;
    friend std::ostream& operator<<(std::ostream& out, const LooksCase& c) { return out << c.what; }
};

class LooksChoice : public ::testing::TestWithParam<LooksCase> {};

// Either source is enough by itself. At 10 a second, twenty seconds of income allow 200; with
// 25,000 held and an island at 20,000, the 5,000 left over may go.
TEST_P(LooksChoice, ComeFromAFewSecondsOfIncomeOrFromWhatTheIslandLeaves) {
    const LooksCase& c = GetParam();
    EXPECT_EQ(app::thrift::CanSpareForLooks(c.purse, Amount(c.price)), c.spare);
}

// Both limits are tested at the exact amount and one coin above it. The last case has no income,
// so its 9,000 can be spared just because no island is left to save for.
INSTANTIATE_TEST_SUITE_P(
    Cases, LooksChoice,
    ::testing::Values(
        LooksCase{"twenty seconds of income", {Amount(300), Amount(10), Island(20000)}, 200, true},
        LooksCase{"a coin more", {Amount(300), Amount(10), Island(20000)}, 201, false},
        LooksCase{"out of what the island leaves", {Amount(25000), Amount(10), Island(20000)}, 5000, true},
        LooksCase{"eating into the island's price", {Amount(25000), Amount(10), Island(20000)}, 5001, false},
        LooksCase{"every island owned", {Amount(9000), Amount(0), std::nullopt}, 9000, true}));

}  // namespace
