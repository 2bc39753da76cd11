#pragma once
// A small animation player: named clips of keyed local position and rotation of
// the object it sits on, authored in templates:
//
//   { "type": "Animation", "clips": [ { "name": "sink", "keys": [
//       { "time": 0,  "position": [0, 0, 0],   "rotation": [0, 0, 0] },
//       { "time": 10, "position": [0, -20, 0], "rotation": [-12, 0, 4] } ] } ] }
//
// Between keys the position is interpolated linearly and the rotation spherically;
// before the first key and after the last the pose holds. A clip that is not
// looping stops at its last key. Time runs on the scaled frame time, times the
// clip's speed.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/math/Math.h"

namespace bm {

struct AnimationKey {
  float time = 0;        // seconds from the start of the clip
  Vec3 position{0};      // local position
  Vec3 rotation{0};      // local Euler angles, degrees
  template <class V>
  void VisitFields(V& v) {
    v("time", time, Range{0, 100000});
    v("position", position, Range{-1000000, 1000000});
    v("rotation", rotation, Range{-36000, 36000});
  }
};

struct AnimationClip {
  std::string name;
  std::vector<AnimationKey> keys;  // in time order
  float speed = 1;                 // playback rate; 0.1 plays ten times slower
  bool loop = false;
  template <class V>
  void VisitFields(V& v) {
    v("name", name);
    v("keys", keys, Count{0, 10000});
    v("speed", speed, Range{-1000, 1000});
    v("loop", loop);
  }
  float length() const { return keys.empty() ? 0 : keys.back().time; }
  // The local pose at `t` seconds into the clip.
  void Sample(float t, Vec3& position, Quat& rotation) const;
};

class Animation : public Component {
  BM_COMPONENT(Animation)
 public:
  std::vector<AnimationClip> clips;
  std::string clip;                // the current clip, by name
  bool playAutomatically = false;  // play the current clip on the first frame

  template <class V>
  void VisitFields(V& v) {
    v("clips", clips, Count{0, 256});
    v("clip", clip);
    v("playAutomatically", playAutomatically);
  }

  AnimationClip* GetClip(std::string_view name);
  // Makes `name` the current clip; false (and nothing changes) when there is none.
  bool SetClip(std::string_view name);
  // Plays the current clip from its start; false when there is none.
  bool Play();
  // Makes `name` current and plays it.
  bool Play(std::string_view name);
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }  // seconds into the current clip

  void Start() override;
  void Update() override;

 private:
  void Apply(const AnimationClip& c);

  bool playing_ = false;
  float time_ = 0;
};

}  // namespace bm
