/*
 * Answers each window change from a fixed table with no state kept; only losing focus asks for a
 * save, and regaining it changes nothing.
 */
#include "app/WindowReaction.h"

namespace app {

WindowReaction ReactionTo(WindowChange change) {
    switch (change) {
        case WindowChange::FocusLost:
            return {true, std::nullopt};
        case WindowChange::FocusGained:
            return {};
        case WindowChange::Minimised:
        case WindowChange::Hidden:
            return {false, true};
        case WindowChange::Restored:
        case WindowChange::Shown:
            return {false, false};
    }
    return {};
}

}  // namespace app
