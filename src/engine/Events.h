#pragma once
// Multicast actions: listeners are added, removed by the handle add returned, or all at once.
// Invoking is safe while listeners add or remove themselves: a listener removed during an
// invoke is not called afterwards; one added during an invoke is first called next time.
//
// Invoking copies nothing: a removal during an invoke only marks its entry (the listener
// stays alive until the outermost invoke is over, then the marked entries are dropped), and
// the invoke stops at the entries it began with. Each listener sits behind its own pointer,
// so an entry added mid-call may grow the list without moving the function being called.
// A copy shares the listeners the original has at that moment.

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

    Action() = default;
    Action(const Action& other) { CopyFrom(other); }
    Action& operator=(const Action& other) {
        if (this != &other) {
            RemoveAll();
            CopyFrom(other);
        }
        return *this;
    }

    ListenerId Add(Listener listener) {
        ListenerId id = ++lastId;
        entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        ++live;
        return id;
    }
    bool Remove(ListenerId id) {
        auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries.end()) return false;
        Drop(it);
        return true;
    }
    void RemoveAll() {
        if (invoking == 0) {
            entries.clear();
            live = 0;
            return;
        }
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->id != kRemoved) Drop(it);
    }
    size_t Count() const { return live; }
    bool Empty() const { return live == 0; }

    void Invoke(Args... args) const {
        const size_t count = entries.size();
        ++invoking;
        for (size_t i = 0; i < count; ++i) {
            if (entries[i].id == kRemoved) continue;  // removed by an earlier listener of this invoke
            (*entries[i].listener)(args...);
        }
        if (--invoking == 0 && live != entries.size())
            std::erase_if(entries, [](const Entry& e) { return e.id == kRemoved; });
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    static constexpr ListenerId kRemoved = 0;  // ids start at 1
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> listener;
    };
    void CopyFrom(const Action& other) {
        for (const Entry& e : other.entries)
            if (e.id != kRemoved) {
                entries.push_back(e);
                ++live;
            }
        lastId = std::max(lastId, other.lastId);
    }
    void Drop(typename std::vector<Entry>::iterator it) {
        --live;
        if (invoking == 0)
            entries.erase(it);
        else
            it->id = kRemoved;  // dropped once the invoke is over: it may be the one running
    }
    mutable std::vector<Entry> entries;
    size_t live = 0;
    mutable int invoking = 0;  // depth of the invokes under way
    ListenerId lastId = 0;
};

}  // namespace engine
