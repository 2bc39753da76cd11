/*
 * Turns the laid-out interface into GL draws. Prepare() gives the layout the screen size, walks
 * its draw list into the mesh and reports how much light a dim over the whole window keeps. Draw()
 * takes that mesh when it was built for the same size, or calls Prepare() itself, then finishes
 * the mesh, uploads changed atlas rows and issues the draws, setting only the state that differs
 * from the draw before. Textures for sprites and pictures are cached by name and looked up while
 * the mesh is built.
 */
#include "platform/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <optional>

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

// Accepts a non-empty relative path without ".." anywhere in it, so even "a..b.png" is refused.
bool SafeSpritePath(const std::string& p) {
  return !p.empty() && p[0] != '/' && p.find("..") == std::string::npos;
}

}  // namespace

UiRenderer::UiRenderer() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // With a buffer bound, the pointer argument is a byte offset into it, and the vertex array
  // remembers that buffer. The indices have to match the layout locations in the vertex shader of
  // UiShaders.cpp.
  auto attr = [](int index, int count, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offset));
  };
  attr(0, 2, offsetof(UiVertex, position));
  attr(1, 2, offsetof(UiVertex, uv));
  attr(2, 4, offsetof(UiVertex, color));
  attr(3, 2, offsetof(UiVertex, local));
  attr(4, 4, offsetof(UiVertex, shape));
  attr(5, 4, offsetof(UiVertex, sweep));
  glBindVertexArray(0);

  // The texture has no storage until the first UploadAtlas(). GL's default minifying filter
  // expects mipmaps, which are not made here, so the linear filter is needed for it to be usable
  // at all.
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

// Uploads the picture again when its version differs from the one last shown. An upload that gave
// no texture is tried again on the next call, unlike a sprite file.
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

// Loads a sprite once per path and keeps the result, a null one included, so a bad path costs one
// attempt and not one per frame.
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
  const GlyphAtlas::Rows rows = atlas_cpu_.TakeChangedRows();
  if (rows.empty()) return;
  const int size = atlas_cpu_.size();
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Atlas rows are one byte a pixel with no padding; GL's default alignment of 4 would skew them
  // at a width that is no multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (atlasStored_ != size) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, atlas_cpu_.pixels().data());
    atlasStored_ = size;
  } else {
    // Only the rows new glyphs went into.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, size, rows.end - rows.first, GL_RED, GL_UNSIGNED_BYTE,
                    atlas_cpu_.pixels().data() + static_cast<std::size_t>(rows.first) * size);
  }
  // Back to GL's default, which other uploads may count on.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

float UiRenderer::Prepare(int width, int height) {
  Ui::SetScreenSize(Vec2(width, height));
  mesh_.Clear();
  // The screen size has to be set before this, because DrawList() lays out for it.
  for (RectTransform* rt : Ui::DrawList()) {
    for (const auto& c : rt->gameObject().components()) {
      if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
      if (auto* image = ComponentCast<Image>(c.get())) {
        // An image whose sprite file did not load is still added, with sprite 0; only a picture
        // name without a texture is left out.
        const unsigned sprite = image->sprite.empty() ? 0 : SpriteHandle(image->sprite);
        // A picture still being made shows nothing: what lies behind it stands in.
        if (sprite || !Pictures::IsPictureName(image->sprite)) mesh_.AddImage(*image, *rt, sprite);
      }
      else if (auto* text = ComponentCast<Text>(c.get()))
        mesh_.AddText(*text, *rt, atlas_cpu_);
    }
  }
  prepared_ = Vec2(width, height);
  return mesh_.WholeScreenDim(*prepared_);
}

void UiRenderer::Draw(Renderer& renderer, int width, int height) {
  const Vec2 screen(width, height);
  // An empty prepared_ equals no size, so a Draw() without its own Prepare() builds the pieces
  // here.
  const float dim = prepared_ == screen ? mesh_.WholeScreenDim(screen) : Prepare(width, height);
  // Folding and finishing change the mesh, so one Prepare() serves one Draw().
  prepared_.reset();
  // The dim piece is left out only when the scene was darkened by exactly this share; otherwise it
  // is drawn like the rest. This has to come before Finish(), which makes the draws.
  if (dim < 1 && renderer.SceneShade() == dim) mesh_.FoldWholeScreenDim(screen);
  mesh_.Finish();
  if (mesh_.vertices.empty()) return;
  UploadAtlas();

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // Alpha has its own factors so that an opaque target stays opaque: a half-transparent piece over
  // alpha 1 gives 0.5 + 1 * 0.5 = 1, where the colour's factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh_.vertices.size() * sizeof(UiVertex)),
               mesh_.vertices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  // These start at values no draw asks for, so the first draw sets its state whatever was bound
  // before.
  const Shader* bound = nullptr;
  std::optional<bool> blending;
  unsigned texture = 0;
  glm::ivec4 scissor(-1);
  for (const UiDraw& d : mesh_.draws) {
    const Shader* shader = shaders_.Get(d.key.shade, d.key.sweep);
    if (!shader || d.count == 0) continue;
    if (shader != bound) {
      shader->Use();
      // A program keeps its uniforms: they are set again only for a new screen size.
      if (Vec2& set = screenOf_[shader]; set != Vec2(width, height)) {
        if (const Shader::Uniform* u = shader->FindUniform("u_Screen")) glUniform2f(u->location, width, height);
        if (const Shader::Uniform* u = shader->FindUniform("u_Texture")) glUniform1i(u->location, 0);
        set = Vec2(width, height);
      }
      bound = shader;
    }
    if (blending != d.key.blend) {
      d.key.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
      blending = d.key.blend;
    }
    // Shades that read no texture want 0 and leave the binding alone, so a sprite drawn before and
    // after a plain panel is bound once.
    const unsigned wanted = d.key.shade == UiShade::Sprite ? d.key.sprite : d.key.shade == UiShade::Glyph ? atlas_ : 0;
    if (wanted && wanted != texture) {
      glBindTexture(GL_TEXTURE_2D, wanted);
      texture = wanted;
    }
    if (d.key.scissor != scissor) {
      glScissor(d.key.scissor.x, d.key.scissor.y, d.key.scissor.z, d.key.scissor.w);
      scissor = d.key.scissor;
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
    renderer.CountDraw(d.count / 3);
  }
  // Puts back fixed values, not the ones found on entry: what runs next gets depth test and
  // culling on, blending and scissor off.
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

// Both closures copy the same shared holder, so the shade query and the draw work on one renderer
// and one mesh. It is built at the first call of either, when a GL context has to be current, and
// goes with the last copy of the closures, when the context is needed again.
UiRenderer::Passes UiRenderer::Pass() {
  auto holder = std::make_shared<std::unique_ptr<UiRenderer>>();
  const auto made = [holder]() -> UiRenderer& {
    if (!*holder) *holder = std::make_unique<UiRenderer>();
    return **holder;
  };
  return {[made](Renderer& renderer, int width, int height) { made().Draw(renderer, width, height); },
          [made](int width, int height) { return made().Prepare(width, height); }};
}

}  // namespace bm
