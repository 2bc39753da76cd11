#pragma once
// A facility that plugs into the frame loop (physics, input, rendering, audio).
// Systems are created on first use through Engine::System<T>() and live as long
// as the engine.

namespace bm {

class Engine;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Frame step 1: poll input and the like.
  virtual void BeginFrame() {}
  // Before each further slice of a compressed frame (see Engine::Frame): the
  // frame's input stays as it is, but what happened once in it has happened.
  virtual void BeginSlice() {}
  // Inside each fixed step, after every component's FixedUpdate.
  virtual void FixedStep(float /*dt*/) {}
  // Frame step 8.
  virtual void Render() {}
  // After deferred destruction and any scene change.
  virtual void EndFrame() {}
  // The scene is about to be replaced (objects that survive stay).
  virtual void SceneChanging() {}

 protected:
  friend class Engine;
  Engine* engine_ = nullptr;
};

}  // namespace bm
