// The store module.
namespace bm { void StoreModuleAnchor() {} }
