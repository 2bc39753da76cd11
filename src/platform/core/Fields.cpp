/*
 * Builds the messages of field reading, reports members no field claimed, and parses vectors and
 * curves. The parsers only return false on malformed JSON; FieldReader::Read turns that into an
 * error in the ReadContext, which collects messages so that one pass can report several mistakes.
 */
#include "platform/core/Fields.h"

#include "platform/core/Log.h"
#include "platform/core/Template.h"

namespace bm {

void ReadContext::Error(std::string_view field, std::string_view what) {
  std::string line = site.file + ": " + site.objectPath + ": ";
  if (!site.component.empty()) line += site.component + ".";
  line += std::string(field) + ": " + std::string(what);
  errors.push_back(std::move(line));
}

void ReadContext::Warn(std::string_view field, std::string_view what) {
  std::string line = site.file + ": " + site.objectPath + ": ";
  if (!site.component.empty()) line += site.component + ".";
  line += std::string(field) + ": " + std::string(what);
  warnings.push_back(std::move(line));
}

// Relies on seen_, which the reader's call operators fill even for absent fields, so it must run
// after VisitFields; run earlier, it would report valid members as unknown.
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

std::string RangeText(const Range& range) {
  return Str(range.min, " to ", range.max);
}

// n may be at most 4, the size of the buffer. Two numbers are enough: [3, 4] read into a Vec3 sets
// x and y and leaves z at its default.
bool ReadVector(const Json& j, float* out, int n) {
  if (!j.is_array() || j.size() < 2 || static_cast<int>(j.size()) > n) return false;
  float read[4] = {};
  for (size_t i = 0; i < j.size(); ++i)
    if (!NumberAs(j[i], read[i])) return false;
  // Copied only once every number has parsed, so a bad element leaves out untouched.
  for (size_t i = 0; i < j.size(); ++i) out[i] = read[i];
  return true;
}

bool ReadCurve(const Json& j, AnimationCurve& out) {
  if (!j.is_array()) return false;
  std::vector<CurveKey> keys;
  bool tangents = true;
  for (const auto& k : j) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) return false;
    float v[4] = {};
    for (size_t i = 0; i < k.size(); ++i)
      if (!NumberAs(k[i], v[i])) return false;
    CurveKey key{v[0], v[1]};
    if (k.size() == 4) {
      key.inTangent = v[2];
      key.outTangent = v[3];
    } else {
      // A single two-number key sends the whole curve through Smooth, even if other keys gave
      // tangents.
      tangents = false;
    }
    keys.push_back(key);
  }
  out = tangents ? AnimationCurve(std::move(keys)) : AnimationCurve::Smooth(std::move(keys));
  return true;
}

}  // namespace field_detail
}  // namespace bm
