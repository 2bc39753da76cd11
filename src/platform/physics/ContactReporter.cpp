#include "platform/physics/ContactReporter.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxOverlap.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"

namespace bm {

namespace {

// A contact point counts once the solver pushed on it or the boxes meet; points
// Bullet keeps a little ahead of a contact are not yet one.
constexpr float kTouchingDistance = 1e-3f;

const ObjectInfo* InfoOf(const btCollisionObject* o) { return static_cast<const ObjectInfo*>(o->getUserPointer()); }

// Calls f(collider, world pose of its box) for the boxes of a Bullet object as the
// step began.
template <class F>
void ForEachBox(const ObjectInfo& info, const btCollisionObject& object, F&& f) {
  if (info.collider) {
    f(*info.collider, object.getWorldTransform());
  } else if (info.body) {
    for (ColliderEntry* c : info.body->solids) f(*c, info.body->start * c->local.pose);
  }
}

// The collider of a contact point's side: a compound names its child.
ColliderEntry* SideOf(const ObjectInfo& info, int childIndex) {
  if (info.collider) return info.collider;
  if (!info.body) return nullptr;
  const auto& solids = info.body->solids;
  if (childIndex >= 0 && childIndex < static_cast<int>(solids.size())) return solids[childIndex];
  return solids.size() == 1 ? solids[0] : nullptr;
}

// Velocity of a side at a world point as the step began.
Vec3 StartVelocity(const ObjectInfo& info, Vec3 point) {
  if (!info.body) return Vec3(0);
  const BodyEntry& b = *info.body;
  const Vec3 r = point - ToVec3(b.start.getOrigin());
  return ToVec3(b.startVelocity) + glm::cross(ToVec3(b.startAngularVelocity), r);
}

// A collider's own object that stands still: a static solid or trigger, not one
// carried by a body.
bool IsStatic(const ObjectInfo* info) { return info->collider && !info->collider->owner; }

}  // namespace

void ContactReporter::StaticPairs::Add(ColliderPair pair) {
  ++count;
  sum += pair.low * 0x9E3779B97F4A7C15ull + pair.high;
  mix ^= (pair.low << 32 | pair.low >> 32) ^ pair.high * 0xC2B2AE3D27D4EB4Full;
}

void ContactReporter::Collect(PhysicsScene& scene) {
  CollectTriggers(scene);
  CollectContacts(scene);
}

void ContactReporter::CollectTriggers(PhysicsScene& scene) {
  touching_.clear();
  const btBroadphasePairArray& pairs = scene.world().getPairCache()->getOverlappingPairArray();
  // Calls f(a, b, static?) for each pair that holds a trigger.
  const auto forEachTriggerPair = [&](auto&& f) {
    for (int i = 0; i < pairs.size(); ++i) {
      const auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
      const auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
      const ObjectInfo* ia = InfoOf(a);
      const ObjectInfo* ib = InfoOf(b);
      if (!ia || !ib) continue;
      if (!(ia->collider && ia->collider->trigger) && !(ib->collider && ib->collider->trigger)) continue;
      f(*a, *ia, *b, *ib, IsStatic(ia) && IsStatic(ib));
    }
  };
  const auto overlaps = [](const btCollisionObject& a, const ObjectInfo& ia, const btCollisionObject& b,
                           const ObjectInfo& ib, std::vector<ColliderPair>& into) {
    ForEachBox(ia, a, [&](const ColliderEntry& ca, const btTransform& pa) {
      ForEachBox(ib, b, [&](const ColliderEntry& cb, const btTransform& pb) {
        if (!ca.trigger && !cb.trigger) return;
        if (ca.owner && ca.owner == cb.owner) return;                    // a body does not trigger itself
        if (ca.trigger && cb.trigger && !ca.owner && !cb.owner) return;  // two static triggers
        if (BoxesOverlap(pa, ca.local.halfExtents, pb, cb.local.halfExtents))
          into.push_back(ColliderPair::Of(ca.id, cb.id));
      });
    });
  };
  // The static pairs (a harbour's trigger over its quays) overlap as they did at the
  // last step unless a static object was made, placed or taken out since, or the
  // broadphase holds other static pairs than then.
  StaticPairs seen;
  forEachTriggerPair([&](const btCollisionObject& a, const ObjectInfo& ia, const btCollisionObject& b,
                         const ObjectInfo& ib, bool bothStatic) {
    if (bothStatic) seen.Add(ColliderPair::Of(ia.collider->id, ib.collider->id));
    else overlaps(a, ia, b, ib, touching_);
  });
  if (seen != staticPairs_ || scene.ownObjectsVersion() != staticVersion_) {
    staticTouching_.clear();
    forEachTriggerPair([&](const btCollisionObject& a, const ObjectInfo& ia, const btCollisionObject& b,
                           const ObjectInfo& ib, bool bothStatic) {
      if (bothStatic) overlaps(a, ia, b, ib, staticTouching_);
    });
    std::sort(staticTouching_.begin(), staticTouching_.end());
    staticTouching_.erase(std::unique(staticTouching_.begin(), staticTouching_.end()), staticTouching_.end());
    staticPairs_ = seen;
    staticVersion_ = scene.ownObjectsVersion();
  }
  // Both in order, so the tracker need not sort them again (no pair is in both: one
  // of the others' colliders is a body's).
  std::sort(touching_.begin(), touching_.end());
  merged_.clear();
  std::merge(touching_.begin(), touching_.end(), staticTouching_.begin(), staticTouching_.end(),
             std::back_inserter(merged_));
  changes_.clear();
  triggers_.Update(merged_, changes_);
  static constexpr Kind kKinds[] = {Kind::TriggerEnter, Kind::TriggerStay, Kind::TriggerExit};
  for (const ContactChange& c : changes_) reports_.push_back({kKinds[static_cast<int>(c.phase)], c.pair, {}});
}

void ContactReporter::CollectContacts(PhysicsScene& scene) {
  touching_.clear();
  newContacts_.clear();
  btDispatcher& dispatcher = *scene.world().getDispatcher();
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    const ObjectInfo* i0 = InfoOf(manifold.getBody0());
    const ObjectInfo* i1 = InfoOf(manifold.getBody1());
    if (!i0 || !i1) continue;
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& pt = manifold.getContactPoint(p);
      if (!(pt.getDistance() <= kTouchingDistance || pt.getAppliedImpulse() > 0)) continue;
      ColliderEntry* c0 = SideOf(*i0, pt.m_index0);
      ColliderEntry* c1 = SideOf(*i1, pt.m_index1);
      if (!c0 || !c1) continue;
      const ColliderPair pair = ColliderPair::Of(c0->id, c1->id);
      touching_.push_back(pair);
      if (contacts_.Touching(pair)) continue;
      if (std::any_of(newContacts_.begin(), newContacts_.end(), [&](const Contact& c) { return c.pair == pair; }))
        continue;
      Contact c;
      c.pair = pair;
      c.point = 0.5f * (ToVec3(pt.getPositionWorldOnA()) + ToVec3(pt.getPositionWorldOnB()));
      // Bullet's normal points from body 1 towards body 0.
      const Vec3 n = ToVec3(pt.m_normalWorldOnB);
      const Vec3 rel = StartVelocity(*i1, c.point) - StartVelocity(*i0, c.point);
      const bool zeroIsLow = c0->id == pair.low;
      c.normal = zeroIsLow ? n : -n;
      c.relativeVelocity = zeroIsLow ? rel : -rel;
      newContacts_.push_back(c);
    }
  }
  changes_.clear();
  contacts_.Update(touching_, changes_);
  ++step_;
  constexpr std::uint64_t kSameCollision = 25;  // steps apart that still make one collision
  for (const ContactChange& change : changes_) {
    if (change.phase != ContactPhase::Enter) continue;
    if (auto it = lastTouch_.find(change.pair); it != lastTouch_.end() && step_ - it->second <= kSameCollision)
      continue;
    for (const Contact& c : newContacts_)
      if (c.pair == change.pair) reports_.push_back({Kind::CollisionEnter, c.pair, c});
  }
  for (const ColliderPair& pair : touching_) lastTouch_[pair] = step_;
  std::erase_if(lastTouch_, [&](const auto& e) { return step_ - e.second > kSameCollision; });
}

void ContactReporter::Dispatch(PhysicsScene& scene, bool muted) {
  std::vector<Report> reports;
  reports.swap(reports_);
  if (muted) return;
  inFlight_ = &reports;
  for (next_ = 0; next_ < reports.size(); ++next_) {
    Report& r = reports[next_];
    if (r.delivered) continue;
    r.delivered = true;
    // A handler may have taken a collider out (its exits went out then).
    const bool tracked = triggers_.Touching(r.pair);
    if ((r.kind == Kind::TriggerEnter || r.kind == Kind::TriggerStay) && !tracked) continue;
    if (r.kind == Kind::TriggerExit && tracked) continue;
    Deliver(scene, r.kind, r.pair.low, r.pair.high, &r.contact, true);
    Deliver(scene, r.kind, r.pair.high, r.pair.low, &r.contact, false);
  }
  inFlight_ = nullptr;
  reports_.swap(reports);
  reports_.clear();
}

void ContactReporter::Left(PhysicsScene& scene, ColliderEntry& leaving, bool muted) {
  std::vector<ColliderPair> ended, untouched;
  triggers_.Forget(leaving.id, ended);
  contacts_.Forget(leaving.id, untouched);
  if (muted) return;
  const std::uint64_t id = leaving.id;
  // Exits of this step not handed out yet go now, while the collider can be named.
  if (inFlight_)
    for (std::size_t i = next_ + 1; i < inFlight_->size(); ++i) {
      Report& r = (*inFlight_)[i];
      if (r.delivered || r.kind != Kind::TriggerExit || (r.pair.low != id && r.pair.high != id)) continue;
      r.delivered = true;
      ended.push_back(r.pair);
    }
  for (const ColliderPair& pair : ended) {
    const std::uint64_t otherId = pair.low == id ? pair.high : pair.low;
    ColliderEntry* other = scene.Find(otherId);
    if (!other) continue;
    PendingExit pending{leaving.collider, other->collider, {}};
    pending.receivers[0] = &leaving.collider->gameObject();
    if (leaving.owner) pending.receivers[1] = &leaving.owner->rb->gameObject();
    pendingExits_.push_back(std::move(pending));
    Deliver(scene, Kind::TriggerExit, otherId, id, nullptr, true);
  }
}

void ContactReporter::Destroyed(const Collider& c) {
  std::erase_if(pendingExits_, [&](const PendingExit& p) { return p.leaving.get() == &c || !p.leaving; });
}

void ContactReporter::FlushExits(bool muted) {
  if (pendingExits_.empty()) return;
  std::vector<PendingExit> pending;
  pending.swap(pendingExits_);
  if (muted) return;
  for (const PendingExit& p : pending) {
    if (!p.leaving || !p.other) continue;
    GameObject* const receivers[2] = {p.receivers[0].get(),
                                      p.receivers[1] == p.receivers[0] ? nullptr : p.receivers[1].get()};
    Notify(receivers, Kind::TriggerExit, *p.other, Collision{}, [&] { return p.leaving && p.other; });
  }
}

template <class Valid>
void ContactReporter::Notify(GameObject* const (&receivers)[2], Kind kind, Collider& other, const Collision& collision,
                             Valid&& valid) {
  // A handler may add or remove components: each object's list of those that take
  // reports is copied first, for the few most objects carry into a buffer that
  // needs no allocation.
  constexpr std::size_t kFew = 16;
  Component* few[kFew];
  std::vector<Component*> many;
  for (GameObject* go : receivers) {
    if (!go || !go->IsAlive()) continue;
    std::size_t n = 0;
    many.clear();
    for (const auto& c : go->components()) {
      if (!(c->hooks() & kHookContacts)) continue;
      if (n == kFew) many.assign(few, few + kFew);  // more than the buffer holds
      if (n < kFew) few[n] = c.get();
      else many.push_back(c.get());
      ++n;
    }
    const std::span<Component*> components = n <= kFew ? std::span<Component*>(few, n) : std::span<Component*>(many);
    for (Component* c : components) {
      if (!valid()) return;
      if (!c->isActiveAndEnabled()) continue;
      switch (kind) {
        case Kind::TriggerEnter: c->OnTriggerEnter(other); break;
        case Kind::TriggerStay: c->OnTriggerStay(other); break;
        case Kind::TriggerExit: c->OnTriggerExit(other); break;
        case Kind::CollisionEnter: c->OnCollisionEnter(collision); break;
      }
    }
  }
}

void ContactReporter::Deliver(PhysicsScene& scene, Kind kind, std::uint64_t selfId, std::uint64_t otherId,
                              const Contact* contact, bool selfIsLow) {
  const ColliderEntry* self = scene.Find(selfId);
  const ColliderEntry* other = scene.Find(otherId);
  if (!self || !other) return;
  GameObject* receivers[2] = {&self->collider->gameObject(), self->owner ? &self->owner->rb->gameObject() : nullptr};
  if (receivers[1] == receivers[0]) receivers[1] = nullptr;

  Collider& otherCollider = *other->collider;
  Collision collision;
  if (kind == Kind::CollisionEnter) {
    collision.collider = &otherCollider;
    collision.rigidbody = other->owner ? other->owner->rb : nullptr;
    collision.gameObject = collision.rigidbody ? &collision.rigidbody->gameObject() : &otherCollider.gameObject();
    collision.point = contact->point;
    collision.normal = selfIsLow ? contact->normal : -contact->normal;
    collision.relativeVelocity = selfIsLow ? contact->relativeVelocity : -contact->relativeVelocity;
  }
  // A handler may take either collider out of the world.
  Notify(receivers, kind, otherCollider, collision, [&] { return scene.Find(selfId) && scene.Find(otherId); });
}

}  // namespace bm
