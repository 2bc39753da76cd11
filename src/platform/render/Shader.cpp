// GLSL compile and link with errors that name the shader and stage.
#include "platform/render/Shader.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/ShaderGlobals.h"

namespace bm {
namespace {

// GLSL wants #version before anything else, so this text goes first and the parts must not carry a
// #version of their own.
std::string Prelude() {
  std::string s = "#version 330 core\n";
  s += ShaderGlobals::Declaration();
  return s;
}

// GL's length counts the closing zero and is 0 when there is no log. The buffer holds at least one
// byte, and trailing zeros and newlines are trimmed so the logged message ends cleanly.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data())
          : glGetShaderInfoLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

// Returns 0 on failure, with the shader object already deleted, so the caller has only successful
// stages to clean up.
GLuint Compile(const std::string& name, GLenum stage, std::span<const std::string_view> parts) {
  const std::string prelude = Prelude();
  std::vector<const char*> texts{prelude.c_str()};
  // Lengths are passed explicitly because a string_view need not end in a zero. GL copies the text
  // in glShaderSource, so these local strings only have to last until that call.
  std::vector<GLint> lengths{static_cast<GLint>(prelude.size())};
  for (std::string_view p : parts) {
    texts.push_back(p.empty() ? "" : p.data());  // an empty part may have no storage at all
    lengths.push_back(static_cast<GLint>(p.size()));
  }
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, static_cast<GLsizei>(texts.size()), texts.data(), lengths.data());
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    LogError("Shader \"", name, "\": ", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
             " stage does not compile (source 0 is the prelude, 1.. the parts):\n", InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::shared_ptr<Shader> Shader::Create(std::string name, std::initializer_list<std::string_view> vertexParts,
                                       std::initializer_list<std::string_view> fragmentParts) {
  return Create(std::move(name), std::span(vertexParts.begin(), vertexParts.size()),
                std::span(fragmentParts.begin(), fragmentParts.size()));
}

std::shared_ptr<Shader> Shader::Create(std::string name, std::span<const std::string_view> vertexParts,
                                       std::span<const std::string_view> fragmentParts) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexParts);
  // The fragment stage is tried only after the vertex stage compiles, so a failed fragment stage
  // leaves just vs to delete.
  GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentParts) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return nullptr;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A shader attached to a program is only marked for deletion here; GL frees it when the program
  // goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    LogError("Shader \"", name, "\": does not link:\n", InfoLog(program, true));
    glDeleteProgram(program);
    return nullptr;
  }
  // GLSL 3.30 cannot state a block's binding in its layout, so each program is pointed at the
  // shared buffer here after linking.
  if (GLuint block = glGetUniformBlockIndex(program, "BmGlobals"); block != GL_INVALID_INDEX)
    glUniformBlockBinding(program, block, ShaderGlobals::kBinding);
  std::shared_ptr<Shader> shader(new Shader(std::move(name), program));
  shader->ReadUniforms();
  return shader;
}

Shader::Shader(std::string name, unsigned program) : name_(std::move(name)), program_(program) {}

Shader::~Shader() { glDeleteProgram(program_); }

void Shader::Use() const { glUseProgram(program_); }

// Fills the uniform table once, straight after linking, while each uniform still holds the value
// of its GLSL initialiser.
void Shader::ReadUniforms() {
  GLint count = 0;
  glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
  // glUniform1i writes to the program in use, so this one must be current for the sampler units
  // set below. It stays current afterwards.
  glUseProgram(program_);
  for (GLint i = 0; i < count; ++i) {
    char buffer[256];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program_, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type, buffer);
    std::string name(buffer, static_cast<std::size_t>(length));
    GLint location = glGetUniformLocation(program_, name.c_str());
    if (location < 0) continue;  // a member of the globals block
    // GL reports an array as "_Name[0]"; it is stored as "_Name". The location is looked up first,
    // with the full name.
    if (auto bracket = name.find('['); bracket != std::string::npos) name.resize(bracket);
    Uniform u{location, type, -1, Vec4(0)};
    // GL writes as many floats as the type has: a vec2 fills x and y, and z and w stay 0.
    if (type == GL_FLOAT || type == GL_FLOAT_VEC2 || type == GL_FLOAT_VEC3 || type == GL_FLOAT_VEC4)
      glGetUniformfv(program_, location, &u.initial[0]);
    // Samplers take units 0, 1, 2... in the order GL lists them, so 15 of them use 0 to 14, just
    // below kShadowMapUnit.
    if (type == GL_SAMPLER_2D) {
      u.textureUnit = samplerCount_++;
      glUniform1i(location, u.textureUnit);
    }
    if (type == GL_SAMPLER_2D_SHADOW) glUniform1i(location, kShadowMapUnit);  // not a material's to set
    uniforms_[name] = u;
  }
  // Looked up after the loop, when the table is complete. The pointers refer to entries of
  // uniforms_, which must not be erased while the shader lives.
  objectToWorld_ = FindUniform("_ObjectToWorld");
  worldToObject_ = FindUniform("_WorldToObject");
}

const Shader::Uniform* Shader::FindUniform(std::string_view name) const {
  auto it = uniforms_.find(name);
  return it == uniforms_.end() ? nullptr : &it->second;
}

}  // namespace bm
