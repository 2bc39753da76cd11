namespace bm { void GameAnchor() {} }
