#pragma once
// Static events: subscribers are called synchronously, in subscription order, with
// the list as it stood when the event was raised. A subscriber removed during a
// raise is not called afterwards.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace bm {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // `owner` identifies the subscription for Unsubscribe (usually `this` of a component).
  void Subscribe(const void* owner, Handler handler) {
    entries_.push_back(std::make_shared<Entry>(Entry{owner, std::move(handler), true}));
  }

  // Removes every subscription of `owner`.
  void Unsubscribe(const void* owner) {
    for (auto& e : entries_)
      if (e->owner == owner) e->live = false;
    std::erase_if(entries_, [](const auto& e) { return !e->live; });
  }

  void Raise(Args... args) {
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (e->live) e->handler(args...);
  }

  int SubscriberCount() const { return static_cast<int>(entries_.size()); }
  void Clear() {
    for (auto& e : entries_) e->live = false;
    entries_.clear();
  }

 private:
  struct Entry {
    const void* owner;
    Handler handler;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace bm
