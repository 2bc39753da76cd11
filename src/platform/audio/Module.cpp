// The audio module.
namespace bm { void AudioModuleAnchor() {} }
