#include "platform/core/Fields.h"

#include "platform/core/Template.h"

namespace bm {

void ReadContext::Error(std::string_view field, std::string_view what) {
  std::string line = site.file + ": " + site.objectPath + ": ";
  if (!site.component.empty()) line += site.component + ".";
  line += std::string(field) + ": " + std::string(what);
  errors.push_back(std::move(line));
}

void FieldReader::Finish(std::initializer_list<std::string_view> ignored) {
  if (!json_.is_object()) return;
  for (auto it = json_.begin(); it != json_.end(); ++it) {
    if (seen_.count(it.key())) continue;
    bool skip = false;
    for (auto i : ignored) skip = skip || i == it.key();
    if (!skip) ctx_.Error(prefix_ + it.key(), "no such field");
  }
}

std::shared_ptr<const Template> TemplateRef::Get() const {
  if (path.empty()) return nullptr;
  return Resources::LoadTemplate(path);
}

namespace field_detail {

GameObject* ResolveGameObject(const ObjectResolver& resolve, std::string_view path) { return resolve(path); }

bool ReadVector(const Json& j, float* out, int n) {
  if (!j.is_array() || j.size() < 2 || static_cast<int>(j.size()) > n) return false;
  for (const auto& e : j)
    if (!e.is_number()) return false;
  for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
  return true;
}

bool ReadCurve(const Json& j, AnimationCurve& out) {
  if (!j.is_array()) return false;
  std::vector<CurveKey> keys;
  bool tangents = true;
  for (const auto& k : j) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) return false;
    for (const auto& e : k)
      if (!e.is_number()) return false;
    CurveKey key{k[0].get<float>(), k[1].get<float>()};
    if (k.size() == 4) {
      key.inTangent = k[2].get<float>();
      key.outTangent = k[3].get<float>();
    } else {
      tangents = false;
    }
    keys.push_back(key);
  }
  out = tangents ? AnimationCurve(std::move(keys)) : AnimationCurve::Smooth(std::move(keys));
  return true;
}

}  // namespace field_detail
}  // namespace bm
