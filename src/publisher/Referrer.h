#pragma once
// The ad network that brought this install, when one is known. No platform here reports one,
// so the referrer is ready at once.

#include <functional>
#include <optional>

namespace Quillory {

class Referrer {
public:
    static constexpr const char* referrer = "PREF_REFERRER";

    explicit Referrer(std::function<void()> onReferrerReady) : onReferrerReady(std::move(onReferrerReady)) {}

    void initialize() { CompleteFind(); }
    bool IsReferrerReady() const { return isReferrerReady; }
    std::optional<int> Network() const;
    void SetNetwork(std::optional<int> network);
    bool AlreadyHasReferrer() const { return Network().has_value(); }
    void CompleteFind();

private:
    bool isReferrerReady = false;
    std::function<void()> onReferrerReady;
};

}  // namespace Quillory
