#pragma once
// Multicast actions: listeners are added, removed by the handle add returned, or all at once.
// Invoking is safe while listeners add or remove themselves: a listener removed during an
// invoke is not called afterwards; one added during an invoke is first called next time.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

template <typename... Args>
class Action {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId Add(Listener listener) {
        ListenerId id = ++lastId;
        entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    bool Remove(ListenerId id) {
        auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries.end()) return false;
        entries.erase(it);
        return true;
    }
    void RemoveAll() { entries.clear(); }
    size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = entries;
        for (const Entry& e : snapshot) {
            if (!Contains(e.id)) continue;  // removed by an earlier listener of this invoke
            (*e.listener)(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> listener;
    };
    bool Contains(ListenerId id) const {
        return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    }
    std::vector<Entry> entries;
    ListenerId lastId = 0;
};

}  // namespace engine
