#include "platform/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Pictures.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace bm {
namespace {

constexpr std::string_view kVertex = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Local;
layout(location = 4) in vec4 a_Shape;
layout(location = 5) in vec4 a_Fill;
uniform vec2 u_Screen;
out vec2 v_Uv;
out vec4 v_Color;
out vec2 v_Local;
flat out vec4 v_Shape;
flat out vec4 v_Fill;
void main() {
  v_Uv = a_Uv;
  v_Color = a_Color;
  v_Local = a_Local;
  v_Shape = a_Shape;
  v_Fill = a_Fill;
  gl_Position = vec4(a_Position / u_Screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are cut by their signed distance in pixels, with a one-pixel soft edge.
constexpr std::string_view kFragment = R"(
uniform sampler2D u_Texture;
in vec2 v_Uv;
in vec4 v_Color;
in vec2 v_Local;
flat in vec4 v_Shape;
flat in vec4 v_Fill;
out vec4 o_Color;
const float PI = 3.14159265;
float Segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  return length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
}
float Box(vec2 p, vec2 extent) {
  vec2 q = abs(p) - extent;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
}
// A triangle with its tip at the origin and its base `q.y` below, `q.x` either side.
float Triangle(vec2 p, vec2 q) {
  p.x = abs(p.x);
  vec2 a = p - q * clamp(dot(p, q) / dot(q, q), 0.0, 1.0);
  vec2 b = p - q * vec2(clamp(p.x / q.x, 0.0, 1.0), 1.0);
  float s = -sign(q.y);
  vec2 d = min(vec2(dot(a, a), s * (p.x * q.y - p.y * q.x)), vec2(dot(b, b), s * (p.y - q.y)));
  return -sqrt(d.x) * sign(d.y);
}
void main() {
  int kind = int(v_Shape.x + 0.5);
  vec4 c = v_Color;
  if (kind == 1) {
    c.a *= texture(u_Texture, v_Uv).r;
  } else if (kind == 0) {
    c *= texture(u_Texture, v_Uv);
  }
  if (kind == 2) {
    vec2 q = abs(v_Local) - v_Shape.yz + v_Shape.w;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_Shape.w;
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  } else if (kind == 3) {
    float d = abs(length(v_Local) - (v_Shape.w - v_Fill.x * 0.5)) - v_Fill.x * 0.5;
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  } else if (kind == 5) {
    // An arrow pointing up: the head is the top 45 %, the shaft the stroke's width.
    vec2 h = v_Shape.yz;
    float head = h.y * 0.9;
    float d = Triangle(vec2(v_Local.x, h.y - v_Local.y), vec2(h.x, head));
    // The shaft runs on into the head, so no seam shows where they meet.
    float shaft = Box(v_Local - vec2(0.0, -head * 0.25), vec2(v_Fill.x * 0.5, h.y - head * 0.25));
    c.a *= clamp(0.5 - min(d, shaft), 0.0, 1.0);
  } else if (kind == 6) {
    // A chevron pointing up: two strokes from the top centre to the lower corners.
    vec2 h = v_Shape.yz;
    float r = v_Fill.x * 0.5;
    vec2 tip = vec2(0.0, h.y - r);
    float d = min(Segment(v_Local, tip, vec2(-h.x + r, -h.y + r)), Segment(v_Local, tip, vec2(h.x - r, -h.y + r))) - r;
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  if (v_Fill.w != 0.0 && v_Fill.y < 1.0) {
    float a = atan(v_Local.y, v_Local.x);
    float swept = mod((v_Fill.w > 0.0 ? v_Fill.z - a : a - v_Fill.z) + 4.0 * PI, 2.0 * PI);
    if (swept > v_Fill.y * 2.0 * PI) discard;
  }
  if (c.a <= 0.0) discard;
  o_Color = c;
}
)";

bool SafeSpritePath(const std::string& p) {
  return !p.empty() && p[0] != '/' && p.find("..") == std::string::npos;
}

}  // namespace

UiRenderer::UiRenderer() : shader_(Shader::Create("Interface", {kVertex}, {kFragment})) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  auto attr = [](int index, int count, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offset));
  };
  attr(0, 2, offsetof(UiVertex, position));
  attr(1, 2, offsetof(UiVertex, uv));
  attr(2, 4, offsetof(UiVertex, color));
  attr(3, 2, offsetof(UiVertex, local));
  attr(4, 4, offsetof(UiVertex, shape));
  attr(5, 4, offsetof(UiVertex, fill));
  glBindVertexArray(0);

  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Straight texts meet the screen pixel for pixel, so filtering blurs nothing;
  // turned ones are smoothed by it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

UiRenderer::~UiRenderer() {
  glDeleteTextures(1, &atlas_);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

unsigned UiRenderer::PictureHandle(const std::string& name) {
  const Pictures* pictures = Engine::HasCurrent() ? Engine::Current().FindSystem<Pictures>() : nullptr;
  const Picture* picture = pictures ? pictures->Find(name) : nullptr;
  if (!picture) return 0;
  ShownPicture& shown = pictures_[name];
  if (!shown.texture || shown.version != picture->version) {
    shown.texture = Texture::FromPixels(picture->pixels.width, picture->pixels.height, picture->pixels.rgba,
                                        {false, true, true, false});
    shown.version = picture->version;
  }
  return shown.texture ? shown.texture->Handle() : 0;
}

unsigned UiRenderer::SpriteHandle(const std::string& path) {
  if (Pictures::IsPictureName(path)) return PictureHandle(path);
  auto it = sprites_.find(path);
  if (it == sprites_.end()) {
    std::shared_ptr<Texture> t;
    if (SafeSpritePath(path)) t = Texture::FromPngFile(Resources::AssetRoot() / path, {false, true, true, false});
    else LogWarning("sprite \"", path, "\": a path inside assets/ is expected");
    it = sprites_.emplace(path, std::move(t)).first;  // a missing one is reported once
  }
  return it->second ? it->second->Handle() : 0;
}

void UiRenderer::UploadAtlas() {
  if (!atlas_cpu_.dirty) return;
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_cpu_.size(), atlas_cpu_.size(), 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas_cpu_.pixels().data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  atlas_cpu_.dirty = false;
}

void UiRenderer::Draw(Renderer& renderer, int width, int height) {
  if (!shader_) return;
  Ui::SetScreenSize(Vec2(width, height));
  mesh_.Clear();
  for (RectTransform* rt : Ui::DrawList()) {
    for (const auto& c : rt->gameObject().components()) {
      if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
      if (auto* image = ComponentCast<Image>(c.get())) {
        const unsigned sprite = image->sprite.empty() ? 0 : SpriteHandle(image->sprite);
        // A picture still being made shows nothing: what lies behind it stands in.
        if (sprite || !Pictures::IsPictureName(image->sprite)) mesh_.AddImage(*image, *rt, sprite);
      }
      else if (auto* text = ComponentCast<Text>(c.get()))
        mesh_.AddText(*text, *rt, atlas_cpu_);
    }
  }
  if (mesh_.vertices.empty()) return;
  UploadAtlas();

  shader_->Use();
  if (const Shader::Uniform* u = shader_->FindUniform("u_Screen")) glUniform2f(u->location, width, height);
  if (const Shader::Uniform* u = shader_->FindUniform("u_Texture")) glUniform1i(u->location, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh_.vertices.size() * sizeof(UiVertex)),
               mesh_.vertices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const UiDraw& d : mesh_.draws) {
    if (d.count == 0) continue;
    const unsigned tex = d.texture == UiTexture::Sprite ? d.sprite : atlas_;
    glBindTexture(GL_TEXTURE_2D, tex);
    glScissor(d.scissor.x, d.scissor.y, d.scissor.z, d.scissor.w);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
    renderer.CountDraw(d.count / 3);
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

RenderSystem::OverlayPass UiRenderer::Pass() {
  auto holder = std::make_shared<std::unique_ptr<UiRenderer>>();
  return [holder](Renderer& renderer, int width, int height) {
    if (!*holder) *holder = std::make_unique<UiRenderer>();
    (*holder)->Draw(renderer, width, height);
  };
}

}  // namespace bm
