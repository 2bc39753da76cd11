#pragma once
// A component that writes the trigger and collision reports it receives into a
// shared list, numbered by physics step, and turns that list into runs of equal
// reports so a test can compare it with a short table.
#include <string>
#include <vector>

#include "physics/PhysicsFixture.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace bm::test {

// Consecutive steps of the same report to the same receiver.
struct ContactRun {
  std::string receiver, kind, other;
  int first, last;
  friend bool operator==(const ContactRun&, const ContactRun&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const ContactRun& r) {
  return out << r.receiver << "." << r.kind << "(" << r.other << ") " << r.first << ".." << r.last;
}

class ContactLog : public Component {
  BM_COMPONENT(ContactLog)
 public:
  std::vector<ContactEvent>* events = nullptr;
  const int* step = nullptr;
  std::vector<Collision> collisions;

  void OnTriggerEnter(Collider& c) override { Note("Enter", c); }
  void OnTriggerStay(Collider& c) override { Note("Stay", c); }
  void OnTriggerExit(Collider& c) override { Note("Exit", c); }
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    Note("Collision", *c.collider);
  }

 private:
  void Note(const char* kind, Collider& other) {
    events->push_back({*step, gameObject().name, kind, other.gameObject().name});
  }
};

// Runs per receiver, receivers in order of their first report.
inline std::vector<ContactRun> Runs(const std::vector<ContactEvent>& events) {
  std::vector<ContactRun> runs;
  for (const ContactEvent& e : events) {
    ContactRun* going = nullptr;
    for (auto& r : runs)
      if (r.receiver == e.receiver && r.kind == e.kind && r.other == e.other && r.last + 1 == e.step) going = &r;
    if (going) {
      going->last = e.step;
      continue;
    }
    // Keep each receiver's runs together.
    auto at = runs.end();
    for (auto it = runs.begin(); it != runs.end(); ++it)
      if (it->receiver == e.receiver) at = it + 1;
    runs.insert(at, {e.receiver, e.kind, e.other, e.step, e.step});
  }
  return runs;
}

}  // namespace bm::test
