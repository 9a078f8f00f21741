#include <gtest/gtest.h>

#include "app/WindowReaction.h"

namespace app {
namespace {

// An idle game keeps playing behind other windows; only a hidden window pauses it.
TEST(WindowReaction, FocusSavesAndOnlyHidingPauses) {
    struct Case {
        WindowChange change;
        bool save;
        std::optional<bool> paused;
    };
    const Case cases[] = {
        {WindowChange::FocusLost, true, std::nullopt}, {WindowChange::FocusGained, false, std::nullopt},
        {WindowChange::Minimised, false, true},        {WindowChange::Hidden, false, true},
        {WindowChange::Restored, false, false},        {WindowChange::Shown, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.change));
        const WindowReaction r = ReactionTo(c.change);
        EXPECT_EQ(r.save, c.save);
        EXPECT_EQ(r.paused, c.paused);
    }
}

}  // namespace
}  // namespace app
