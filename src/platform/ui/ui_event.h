#pragma once
// A list of listeners called in the order they were added, as interface controls raise their
// click and change events. A listener may add or remove listeners (or destroy the control)
// while the event is being raised: the call works on a copy of the list taken beforehand.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace dw {

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    // Returns an id for RemoveListener.
    ListenerId AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::make_shared<Listener>(std::move(listener))});
        return lastId_;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        std::vector<Entry> copy = listeners_;
        for (const Entry& e : copy) (*e.call)(args...);
    }

  private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> call;
    };
    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace dw
