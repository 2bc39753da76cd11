// The physics module.
namespace bm { void PhysicsModuleAnchor() {} }
