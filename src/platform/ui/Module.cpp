// The ui module.
namespace bm { void UiModuleAnchor() {} }
