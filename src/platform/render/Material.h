#pragma once
// A shader with named parameters: floats, colours, 4-vectors and textures whose
// names are the shader's uniform names ("_Wave01", "_WaypointFill", ...).
// A material is a value: copying one makes an independent instance with the
// same shader (a renderer's own material). Setting a name the shader does not
// use is harmless; it is kept and can be read back.
//
// A material can name its shader ("Standard", "Ocean") instead of holding it,
// so that game code builds materials without a GL context (headless runs); the
// render system looks the name up before the first draw.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/math/Math.h"

namespace bm {

class Shader;
class Texture;

using Color = Vec4;  // r, g, b, a in 0..1

class Material {
 public:
  Material() = default;
  explicit Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {}
  explicit Material(std::string shaderName) : shaderName_(std::move(shaderName)) {}

  void SetFloat(std::string_view name, float value);
  void SetColor(std::string_view name, Color value);
  void SetVector(std::string_view name, Vec4 value);
  void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture);

  // The value last set under `name`, or `fallback` when none of that kind was set.
  float GetFloat(std::string_view name, float fallback = 0) const;
  Color GetColor(std::string_view name, Color fallback = Color(0, 0, 0, 0)) const;
  Vec4 GetVector(std::string_view name, Vec4 fallback = Vec4(0, 0, 0, 0)) const;
  std::shared_ptr<const Texture> GetTexture(std::string_view name) const;
  bool Has(std::string_view name) const;

  const std::shared_ptr<const Shader>& GetShader() const { return shader_; }
  void SetShader(std::shared_ptr<const Shader> shader) { shader_ = std::move(shader); }
  const std::string& ShaderName() const { return shaderName_; }
  // Names the shader to look up instead of the one held (which is dropped).
  void SetShaderName(std::string name) {
    shaderName_ = std::move(name);
    shader_.reset();
  }

  // Uses the shader and sets every parameter it has; samplers left without a
  // texture get `fallbackTexture`. False when there is no shader.
  bool Apply(const Texture& fallbackTexture) const;
  // The same with another variant of the shader (one built from the same
  // source with other features compiled in), which takes the same parameters.
  // Parameters this material lacks are taken from `under` when given (foam
  // drawn with the sea's waves), then from the shader's initialisers.
  void ApplyTo(const Shader& variant, const Texture& fallbackTexture, const Material* under = nullptr) const;

 private:
  using Value = std::variant<float, Vec4, std::shared_ptr<const Texture>>;
  template <class T>
  std::optional<T> Find(std::string_view name) const;
  template <class T>
  void Assign(std::string_view name, T&& value);

  std::shared_ptr<const Shader> shader_;
  std::string shaderName_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace bm
