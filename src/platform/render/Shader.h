#pragma once
// A linked GLSL program and the table of its uniforms. Every stage gets the
// prelude first ("#version 330 core" and the shared globals block), then the
// parts the caller gives, as separate source strings: a compile error
// "2:14(5)" means part 2, line 14.
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math/Math.h"

namespace bm {

class Shader {
 public:
  struct Uniform {
    int location = -1;
    unsigned type = 0;     // GL type enum (GL_FLOAT, GL_FLOAT_VEC4, GL_SAMPLER_2D, ...)
    int textureUnit = -1;  // samplers only
    Vec4 initial{0, 0, 0, 0};  // value of the GLSL initialiser (float and vector uniforms)
  };

  // The texture unit every shader's "_ShadowMap" (a depth-comparing sampler)
  // reads: the render system binds the frame's shadow map there once.
  static constexpr int kShadowMapUnit = 15;

  // Compiles and links; on failure logs the errors with the shader's name and
  // stage and returns null.
  static std::shared_ptr<Shader> Create(std::string name, std::initializer_list<std::string_view> vertexParts,
                                        std::initializer_list<std::string_view> fragmentParts);
  static std::shared_ptr<Shader> Create(std::string name, std::span<const std::string_view> vertexParts,
                                        std::span<const std::string_view> fragmentParts);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  const std::string& Name() const { return name_; }
  unsigned Program() const { return program_; }
  void Use() const;

  // Null when the shader has no such active uniform.
  const Uniform* FindUniform(std::string_view name) const;
  template <class F>
  void ForEachUniform(F&& visit) const {
    for (const auto& [name, uniform] : uniforms_) visit(name, uniform);
  }
  int SamplerCount() const { return samplerCount_; }
  // The object matrices every mesh draw sets, found once when the shader is
  // built (null when the shader does not read them).
  const Uniform* ObjectToWorld() const { return objectToWorld_; }
  const Uniform* WorldToObject() const { return worldToObject_; }

 private:
  Shader(std::string name, unsigned program);
  void ReadUniforms();

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::string name_;
  unsigned program_;
  int samplerCount_ = 0;
  const Uniform* objectToWorld_ = nullptr;
  const Uniform* worldToObject_ = nullptr;
  std::unordered_map<std::string, Uniform, NameHash, std::equal_to<>> uniforms_;
};

}  // namespace bm
