#pragma once
// Builds object trees from their JSON description, for templates and scenes alike.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Fields.h"

namespace bm {

class Engine;

class TreeBuilder {
 public:
  // `isScene`: reference paths start with a top-level object's name; otherwise they
  // are relative to the root ("#" is the root itself).
  TreeBuilder(Engine& engine, std::string file, bool isScene);

  GameObject* Build(const Json& object, Transform* parent, const std::string& nameOverride = {});
  // Binds references, then wakes every component (Awake, OnEnable) in tree order.
  void Finish();

  const std::vector<std::string>& errors() const { return ctx_.errors; }

 private:
  GameObject* BuildNode(const Json& object, Transform* parent, const std::string& path, const std::string* name);

  Engine& engine_;
  bool isScene_;
  ReadContext ctx_;
  std::vector<GameObject*> created_;
  std::unordered_map<std::string, GameObject*> paths_;
};

}  // namespace bm
