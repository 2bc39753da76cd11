#pragma once
// Object templates: a JSON description of an object tree under assets/ that can be
// created any number of times. Loading validates the whole file (component types,
// field names and values, references), so a template is either whole or absent.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Fields.h"
#include "platform/math/Math.h"

namespace bm {

class GameObject;
class Transform;

class Template {
 public:
  Template(std::string path, std::string file, Json object);

  const std::string& path() const { return path_; }
  const std::string& name() const { return name_; }  // the root object's name
  const std::string& file() const { return file_; }
  const Json& object() const { return object_; }
  // True when the root object carries a component of that registered type.
  bool Carries(std::string_view typeName) const;

 private:
  std::string path_, file_, name_;
  Json object_;
};

// Checks a parsed object tree; returns the error lines (empty when sound). Values
// clamped into their range are added to `warnings` when given.
std::vector<std::string> ValidateObjectTree(const Json& objects, const std::string& file, bool isScene,
                                            std::vector<std::string>* warnings = nullptr);

// Creates a copy named template name + "(Clone)". Awake of every component runs
// inside this call; the caller may set fields afterwards.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent = nullptr);

namespace Resources {

// "Ships/greyhond" -> assets/Ships/greyhond.json, validated and cached. Empty (and
// logged once) when missing or malformed.
std::shared_ptr<const Template> LoadTemplate(std::string_view path);

// A requested load; poll isDone() once per frame.
class TemplateRequest {
 public:
  virtual ~TemplateRequest() = default;
  virtual bool isDone() = 0;
  virtual std::shared_ptr<const Template> asset() = 0;  // empty until done, or on failure
};
std::shared_ptr<TemplateRequest> LoadTemplateAsync(std::string_view path);

// How requested loads complete. `NextFrame` (the default: headless runs and tests)
// reads the file on the first poll in a frame after the request, so a load always
// takes one frame and one command with one seed is one run, frame for frame.
// `Background` (the windowed game on the real clock) reads it on a worker thread,
// done whenever the file has been read, so loading never holds up the drawing.
enum class TemplateLoads { NextFrame, Background };
void SetTemplateLoads(TemplateLoads mode);
TemplateLoads CurrentTemplateLoads();

// Forgets cached templates (tests that rewrite asset files).
void ClearTemplateCache();

}  // namespace Resources
}  // namespace bm
