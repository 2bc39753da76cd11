// Material parameters and their upload as uniforms.
#include "platform/render/Material.h"

#include <epoxy/gl.h>

#include <set>

#include "platform/core/Log.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace bm {
namespace {

// A parameter whose kind does not fit the uniform is a content mistake: say so
// once per shader and name, then leave the uniform alone.
void WarnKindOnce(const Shader& shader, const std::string& name, const char* kind) {
  static std::set<std::string> warned;
  if (warned.insert(shader.Name() + "/" + name).second)
    LogWarning("Material: parameter \"", name, "\" is a ", kind, " but shader \"", shader.Name(),
               "\" declares it otherwise; ignored");
}

}  // namespace

// Set every frame by the game (a lamp's glow, a hull's foam): a name already there
// is found without making a string of it.
template <class T>
void Material::Assign(std::string_view name, T&& value) {
  if (auto it = values_.find(name); it != values_.end())
    it->second = std::forward<T>(value);
  else
    values_.emplace(std::string(name), std::forward<T>(value));
}

void Material::SetFloat(std::string_view name, float value) { Assign(name, value); }
void Material::SetColor(std::string_view name, Color value) { Assign(name, value); }
void Material::SetVector(std::string_view name, Vec4 value) { Assign(name, value); }
void Material::SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
  Assign(name, std::move(texture));
}

template <class T>
std::optional<T> Material::Find(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return std::nullopt;
}

float Material::GetFloat(std::string_view name, float fallback) const {
  return Find<float>(name).value_or(fallback);
}
Color Material::GetColor(std::string_view name, Color fallback) const { return Find<Vec4>(name).value_or(fallback); }
Vec4 Material::GetVector(std::string_view name, Vec4 fallback) const { return Find<Vec4>(name).value_or(fallback); }
std::shared_ptr<const Texture> Material::GetTexture(std::string_view name) const {
  return Find<std::shared_ptr<const Texture>>(name).value_or(nullptr);
}
bool Material::Has(std::string_view name) const { return values_.find(name) != values_.end(); }

bool Material::Apply(const Texture& fallbackTexture) const {
  if (!shader_) return false;
  ApplyTo(*shader_, fallbackTexture);
  return true;
}

void Material::ApplyTo(const Shader& shader, const Texture& fallbackTexture, const Material* under) const {
  shader.Use();
  // Every uniform the shader has is set, from this material or from the shader's
  // own initialiser, so that materials sharing a shader never see each other's values.
  shader.ForEachUniform([&](const std::string& name, const Shader::Uniform& u) {
    auto it = values_.find(name);
    const Value* value = it == values_.end() ? nullptr : &it->second;
    if (!value && under)
      if (auto below = under->values_.find(name); below != under->values_.end()) value = &below->second;
    if (u.textureUnit >= 0) {
      const auto* texture = value ? std::get_if<std::shared_ptr<const Texture>>(value) : nullptr;
      if (value && !texture) WarnKindOnce(shader, name, "number");
      (texture && *texture ? **texture : fallbackTexture).Bind(u.textureUnit);
      return;
    }
    const bool scalar = u.type == GL_FLOAT;
    const bool vector = u.type == GL_FLOAT_VEC4 || u.type == GL_FLOAT_VEC3 || u.type == GL_FLOAT_VEC2;
    if (!scalar && !vector) return;  // matrices and integers are the drawing code's business
    Vec4 v = u.initial;
    if (value) {
      if (const float* f = std::get_if<float>(value); f && scalar) v.x = *f;
      else if (const Vec4* p = std::get_if<Vec4>(value); p && vector) v = *p;
      else WarnKindOnce(shader, name, std::holds_alternative<float>(*value) ? "float"
                                        : std::holds_alternative<Vec4>(*value) ? "vector" : "texture");
    }
    switch (u.type) {
      case GL_FLOAT: glUniform1f(u.location, v.x); break;
      case GL_FLOAT_VEC2: glUniform2f(u.location, v.x, v.y); break;
      case GL_FLOAT_VEC3: glUniform3f(u.location, v.x, v.y, v.z); break;
      default: glUniform4f(u.location, v.x, v.y, v.z, v.w); break;
    }
  });
}

}  // namespace bm
