// The UI's quads in runs of one shader variant each, in draw order.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "render/ui/UiMesh.h"

namespace render::ui {
namespace {

// Pins down how UI quads become draw runs: first the mapping from shade and radial fill to a
// variant number, then the joining of quads into runs. Each table case feeds its quads to a
// UiBatches in order and compares the resulting runs. A last test covers reuse after Clear.
TEST(UiVariant, SilhouettesShareThePicturesAndTheRadialFillIsItsOwn) {
    EXPECT_EQ(UiVariantOf(UiShade::Silhouette, false), UiVariantOf(UiShade::Picture, false));
    std::vector<int> seen;
    for (UiShade shade : {UiShade::Picture, UiShade::Shape, UiShade::Glyph})
        for (bool radial : {false, true}) seen.push_back(UiVariantOf(shade, radial));
    // Comparing each value with the earlier ones covers every pair; six distinct values in range
    // also mean kUiVariants is at least 6.
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_GE(seen[i], 0);
        EXPECT_LT(seen[i], kUiVariants);
        for (size_t j = 0; j < i; ++j) EXPECT_NE(seen[i], seen[j]) << i << " and " << j;
    }
}

struct Run {
    size_t first, count;
    int variant;
};

struct BatchCase {
    const char* what;
    std::vector<int> quads;  // each quad's variant; -1: a break before the next quad
    std::vector<Run> expected;
};

class UiBatchesTest : public testing::TestWithParam<BatchCase> {};

TEST_P(UiBatchesTest, JoinsNeighboursOfOneVariantUnlessBroken) {
    const BatchCase& c = GetParam();
    UiBatches batches;
    batches.Clear();
    size_t next = 0;
    for (int variant : c.quads) {
        // A break leaves next alone, so the index ranges stay contiguous across it.
        if (variant < 0) {
            batches.Break();
            continue;
        }
        batches.Add(next, 6, variant);
        next += 6;
    }
    const auto& runs = batches.runs();
    // Fatal on a mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(runs.size(), c.expected.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].firstIndex, c.expected[i].first) << "run " << i;
        EXPECT_EQ(runs[i].indexCount, c.expected[i].count) << "run " << i;
        EXPECT_EQ(runs[i].variant, c.expected[i].variant) << "run " << i;
    }
}

// In 1, 0, 0, 1 the quads start at 0, 6, 12 and 18; the middle two join as {6, 12, 0}, and the
// last 1 stays apart from the first to keep draw order.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiBatchesTest,
    testing::Values(
        BatchCase{"nothing drawn", {}, {}}, BatchCase{"one variant throughout", {1, 1, 1}, {{0, 18, 1}}},
        BatchCase{"a change of variant starts a run", {1, 0, 0, 1}, {{0, 6, 1}, {6, 12, 0}, {18, 6, 1}}},
        BatchCase{"a break splits one variant", {2, -1, 2}, {{0, 6, 2}, {6, 6, 2}}},
        BatchCase{"a break with nothing after it adds nothing", {0, -1}, {{0, 6, 0}}}),
    [](const testing::TestParamInfo<BatchCase>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores here; the cast keeps a negative
        // char out of isalnum.
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(UiBatches, ClearForgetsTheLastFrame) {
    UiBatches batches;
    batches.Add(0, 6, 1);
    batches.Clear();
    batches.Add(0, 6, 1);
    ASSERT_EQ(batches.runs().size(), 1u);
    EXPECT_EQ(batches.runs()[0].indexCount, 6u);
}

}  // namespace
}  // namespace render::ui
