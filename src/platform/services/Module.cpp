// The services module.
namespace bm { void ServicesModuleAnchor() {} }
