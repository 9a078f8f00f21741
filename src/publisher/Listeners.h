#pragma once
// Listeners added to longer-lived events (a persistent SDK's), removed together when their
// owner goes, so that no event ever calls into a destroyed component.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Events.h"

namespace Quillory {

class Listeners {
public:
    Listeners() = default;
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;
    ~Listeners() { RemoveAll(); }

    // source expires with the object that holds action; once it has, nothing is removed.
    template <typename... Args, typename F>
    void Add(std::weak_ptr<void> source, engine::Action<Args...>& action, F&& listener) {
        engine::ListenerId id = action.Add(std::forward<F>(listener));
        removers.push_back([source = std::move(source), &action, id] {
            if (!source.expired()) action.Remove(id);
        });
    }
    void RemoveAll() {
        for (auto& remove : removers) remove();
        removers.clear();
    }
    bool Empty() const { return removers.empty(); }

private:
    std::vector<std::function<void()>> removers;
};

}  // namespace Quillory
