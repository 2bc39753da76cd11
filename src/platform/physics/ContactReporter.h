#pragma once
// Reads the trigger overlaps and the first contacts of each physics step, buffers
// them as reports and hands them to the components after the step (internal to the
// physics module).
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactTracker.h"

namespace bm {

class Collider;
class GameObject;
class PhysicsScene;
struct ColliderEntry;

class ContactReporter {
 public:
  // The overlaps and contacts of the step just taken, as of its start.
  void Collect(PhysicsScene& scene);
  // Hands the buffered reports to the components; nothing when `muted`.
  void Dispatch(PhysicsScene& scene, bool muted);
  // `leaving` is about to leave the world: its trigger overlaps end now. The others
  // hear of it at once; its own object's components at the next FlushExits, unless
  // it is destroyed meanwhile (a destroyed object hears nothing more).
  void Left(PhysicsScene& scene, ColliderEntry& leaving, bool muted);
  void Destroyed(const Collider& c);
  void FlushExits(bool muted);

 private:
  enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  struct Contact {
    ColliderPair pair;
    Vec3 point{0}, normal{0};  // normal from `high` towards `low`
    Vec3 relativeVelocity{0};  // high's velocity minus low's at the point
  };
  struct Report {
    Kind kind;
    ColliderPair pair;
    Contact contact;
    bool delivered = false;
  };
  void CollectTriggers(PhysicsScene& scene);
  // Which pairs of static objects with a trigger the broadphase holds, as a count and
  // two sums of their ids.
  struct StaticPairs {
    std::size_t count = 0;
    std::uint64_t sum = 0, mix = 0;
    void Add(ColliderPair pair);
    friend bool operator==(const StaticPairs&, const StaticPairs&) = default;
  };
  void CollectContacts(PhysicsScene& scene);
  // Tells the components of `self`'s object (and of its body's) about `other`.
  static void Deliver(PhysicsScene& scene, Kind kind, std::uint64_t selfId, std::uint64_t otherId,
                      const Contact* contact, bool selfIsLow);
  // Calls the hook on the enabled components of `receivers` while `valid` holds.
  template <class Valid>
  static void Notify(GameObject* const (&receivers)[2], Kind kind, Collider& other, const Collision& collision,
                     Valid&& valid);

  struct PendingExit {
    Ref<Collider> leaving, other;
    Ref<GameObject> receivers[2];
  };
  std::vector<PendingExit> pendingExits_;

  ContactTracker triggers_, contacts_;
  std::vector<ColliderPair> touching_;
  // The overlaps among static objects at the last step, and what they were worked out from.
  std::vector<ColliderPair> staticTouching_;  // in order
  std::vector<ColliderPair> merged_;
  StaticPairs staticPairs_;
  std::uint64_t staticVersion_ = ~0ull;
  std::vector<Contact> newContacts_;
  // When each colliding pair last touched, in steps: two hulls pressed together on
  // a swell lose and regain contact from step to step, and a pair that touched
  // within the last half second is still the same collision, not a new one.
  std::map<ColliderPair, std::uint64_t> lastTouch_;
  std::uint64_t step_ = 0;
  std::vector<ContactChange> changes_;
  std::vector<Report> reports_;
  // The reports being handed out, and the next one to go.
  std::vector<Report>* inFlight_ = nullptr;
  std::size_t next_ = 0;
};

}  // namespace bm
