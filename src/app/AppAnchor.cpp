namespace bm { void AppAnchor() {} }
