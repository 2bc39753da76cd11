// The render module.
namespace bm { void RenderModuleAnchor() {} }
