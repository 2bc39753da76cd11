// The scene's frame: passes in order, the GPU copies of meshes, the poses of
// bodies between physics steps.
#include "platform/render/RenderSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/Display.h"
#include "platform/render/EdgeSmoothing.h"
#include "platform/render/FarMesh.h"
#include "platform/render/Frustum.h"
#include "platform/render/GraphicsLevels.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/LightFlash.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshPieces.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OceanRenderer.h"
#include "platform/render/OceanSurface.h"
#include "platform/render/ParticleCollection.h"
#include "platform/render/Shader.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScaledScene.h"
#include "platform/render/SkyDome.h"
#include "platform/render/SkyRenderer.h"
#include "platform/render/WaterMask.h"

namespace bm {

// A piece of a mesh's GPU copy and its bounds in the mesh's space.
struct GpuPiece {
  std::unique_ptr<Mesh> mesh;
  std::unique_ptr<Mesh> far;  // drawn instead where the piece spans a few dozen pixels; null for none
  Vec3 lo{0}, hi{0};
};

// A mesh's GPU copy, shared by the renderers of the same data: whole, or in
// pieces of ground when it is large (see MeshPieces.h).
struct GpuMesh {
  std::weak_ptr<const MeshData> data;
  std::vector<GpuPiece> pieces;
  Vec3 lo{0}, hi{0};
  std::uint64_t version = 0;
};

// A mesh in view this frame, with where it stands and how far.
struct MeshDraw {
  float distance;  // metres from the eye to the nearest point of its box
  MeshRenderer* renderer;
  const Mesh* mesh;
  Mat4 world;
  // The standard shader's variant for what reaches into the sun's shadow map or a lamp's light; null for the material's own.
  const Shader* variant;
};

// Meshes whose box spans less than this many pixels are left out: a bollard
// kilometres off shows nothing but costs its vertices all the same.
constexpr float kSmallestDrawnPixels = 0.75f;
// Below this many pixels across its box a piece is drawn as its merged far
// mesh, whose cells (a 48th of the box) are then under a pixel and a half.
constexpr float kFarMeshPixels = 72;

struct RenderSystem::Gpu {
  Renderer renderer;
  std::vector<MeshDraw> draws;
  // The sun's box this frame, where the shadow map holds what it sees.
  Frustum shadowBox{Mat4(1.0f)};
  std::unique_ptr<OceanSurface> ocean;
  std::unique_ptr<SkyRenderer> sky;
  std::unique_ptr<BillboardRenderer> billboards;
  std::unordered_map<const MeshData*, GpuMesh> meshes;
  std::vector<Billboard> glows;
  std::vector<Billboard> flares;
  std::vector<ParticleBatch> particles;
  // This frame's foam meshes, drawn over the sea once it is there.
  std::vector<std::pair<const MeshRenderer*, Mat4>> foam;
  std::uint64_t frames = 0;
  // The sun's shadow map and what draws into it, at the levels that cast shadows.
  std::unique_ptr<ShadowMap> shadows;
  bool shadowsRefused = false;
  Material caster;

  // The shadow map at this level's size, or null where the level casts none.
  ShadowMap* Shadows() {
    const int size = CurrentGraphicsLevel().shadowMapSize;
    if (size <= 0 || shadowsRefused || !renderer.ShadowCasterShader() || !renderer.ShadowedStandardShader()) {
      shadows.reset();
      return nullptr;
    }
    if (shadows && shadows->Size() == size) return shadows.get();
    shadows = ShadowMap::Create(size);
    if (!shadows) {
      LogWarning("Render: no shadow map; the sun casts no shadows");
      shadowsRefused = true;
    }
    caster.SetShader(renderer.ShadowCasterShader());
    return shadows.get();
  }
  // The edge-smoothing pass, at the levels that smooth edges: in one pass over
  // the finished picture, which costs a software rasteriser a few milliseconds
  // where four samples a pixel would double the frame's work.
  std::unique_ptr<EdgeSmoothing> edges;
  bool edgesRefused = false;

  // Readies the edge pass when this level smooths edges.
  bool BeginEdgePass(int width, int height) {
    const bool smooths = CurrentGraphicsLevel().smoothEdges;
    if (!smooths || edgesRefused) {
      if (!smooths) edges.reset();
      return false;
    }
    if (!edges) edges = EdgeSmoothing::Create();
    if (!edges) {
      LogWarning("Render: no edge-smoothing pass; edges are drawn unsmoothed");
      edgesRefused = true;
      return false;
    }
    edges->Begin(width, height);
    return true;
  }

  // The scene at the level's share of the window, where it is below the window's size.
  std::unique_ptr<ScaledScene> scaled;
  bool scaledRefused = false;

  // Binds the scene's own target when this level draws the scene smaller than
  // the window; false where the scene goes straight into the window.
  bool BeginScaledScene(SceneSize size, SceneSize window) {
    if (size == window || scaledRefused) {
      if (size == window) scaled.reset();
      return false;
    }
    if (!scaled) scaled = ScaledScene::Create();
    if (!scaled || !scaled->Begin(size)) {
      if (!scaled) LogWarning("Render: no upscaling pass; the scene is drawn at the window's size");
      scaledRefused = true;
      return false;
    }
    return true;
  }

  GpuMesh& MeshFor(const MeshRenderer& r) {
    GpuMesh& g = meshes[r.mesh.get()];
    const MeshData& data = *r.mesh;
    if (g.pieces.size() == 1 && !g.data.expired() && g.version != r.meshVersion() &&
        g.pieces[0].mesh->VertexCount() == data.positions.size() && g.pieces[0].mesh->TriangleCount() == data.TriangleCount()) {
      // The same mesh with its vertices moved (a sea rewritten every frame): rewrite them in place.
      g.version = r.meshVersion();
      g.pieces[0].mesh->SetPositions(data.positions);
      g.pieces[0].far.reset();
      if (data.normals.size() == data.positions.size()) g.pieces[0].mesh->SetNormals(data.normals);
      Bounds(g.pieces[0].lo, g.pieces[0].hi, data);
      g.lo = g.pieces[0].lo, g.hi = g.pieces[0].hi;
    }
    if (g.pieces.empty() || g.data.expired() || g.version != r.meshVersion()) {
      // Only a mesh set once is cut: one whose vertices are rewritten stays whole to be rewritten in place.
      const bool rewritten = (!g.pieces.empty() && !g.data.expired()) || r.meshVersion() > 1;
      g.data = r.mesh;
      g.pieces.clear();
      g.version = r.meshVersion();
      if (!rewritten)
        for (const MeshData& piece : CutIntoPieces(data)) {
          GpuPiece& p = g.pieces.emplace_back();
          p.mesh = std::make_unique<Mesh>(piece, r.gameObject().name);
          p.far = FarMesh(piece, r.gameObject().name);
          Bounds(p.lo, p.hi, piece);
        }
      if (g.pieces.empty()) {
        GpuPiece& p = g.pieces.emplace_back();
        p.mesh = std::make_unique<Mesh>(data, r.gameObject().name);
        if (!rewritten) p.far = FarMesh(data, r.gameObject().name);
        Bounds(p.lo, p.hi, data);
      }
      Bounds(g.lo, g.hi, data);
    }
    return g;
  }

  static std::unique_ptr<Mesh> FarMesh(const MeshData& data, const std::string& name) {
    const MeshData far = FarMeshOf(data);
    return far.indices.empty() ? nullptr : std::make_unique<Mesh>(far, name + " (far)");
  }

  static void Bounds(Vec3& lo, Vec3& hi, const MeshData& data) {
    lo = hi = data.positions.empty() ? Vec3(0) : data.positions.front();
    for (const Vec3& p : data.positions) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }

  // Drops the copies of meshes nobody holds any more.
  void Collect() {
    for (auto it = meshes.begin(); it != meshes.end();) it = it->second.data.expired() ? meshes.erase(it) : ++it;
  }

  bool Resolve(Material& m) {
    if (m.GetShader()) return true;
    if (m.ShaderName() == "Ocean") ocean->Prepare(m);
    else if (m.ShaderName() == "Standard" || m.ShaderName().empty()) m.SetShader(renderer.StandardShader());
    else if (m.ShaderName() == "MeshSea") m.SetShader(renderer.MeshSeaShader());
    else if (m.ShaderName() == "Foam") m.SetShader(renderer.FoamShader());
    if (!m.GetShader()) {
      LogWarning("Render: no shader named \"", m.ShaderName(), "\"; using the standard one");
      m.SetShader(renderer.StandardShader());
    }
    return m.GetShader() != nullptr;
  }
};

namespace {

template <class T>
void AddTo(std::vector<Ref<T>>& list, T& item) {
  for (const Ref<T>& r : list)
    if (r.get() == &item) return;
  list.emplace_back(&item);
}

template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == &item; });
}

template <class T>
void Prune(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

// The nearest object at or above `object` that a rigid body moves.
const GameObject* BodyOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (c->IsAlive() && std::strcmp(c->TypeName(), "Rigidbody") == 0) return &t->gameObject();
  return nullptr;
}

Mat4 PoseMatrix(Vec3 position, Quat rotation) {
  return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
}

// Whether one of this frame's lamps (in the globals) lights anything in the box.
bool LampsReach(const ShaderGlobalValues& g, Vec3 lo, Vec3 hi) {
  const int lamps = static_cast<int>(g.sceneCounts.y);
  for (int i = 0; i < lamps; ++i) {
    const Vec3 at(g.lampPosition[i]);
    const Vec3 off = glm::max(glm::max(lo - at, at - hi), Vec3(0));
    if (glm::dot(off, off) * g.lampPosition[i].w < 1) return true;  // w: one over the reach squared
  }
  return false;
}

// The pixels a world box covers on the screen. A box reaching behind the eye is
// cut where its edges pass the eye's plane, so a quay under the camera covers
// only the part of the screen it reaches into.
PixelRect ScreenRectOf(const Mat4& viewProjection, Vec3 lo, Vec3 hi, int width, int height) {
  constexpr float kFront = 0.01f;  // metres ahead of the eye
  Vec4 corners[8];
  for (int i = 0; i < 8; ++i)
    corners[i] = viewProjection * Vec4((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z, 1);
  Vec2 a(1e30f), b(-1e30f);
  const auto take = [&](const Vec4& c) {
    const Vec2 ndc = glm::clamp(Vec2(c) / c.w, Vec2(-2), Vec2(2));
    a = glm::min(a, ndc);
    b = glm::max(b, ndc);
  };
  for (int i = 0; i < 8; ++i) {
    if (corners[i].w >= kFront) take(corners[i]);
    for (int bit = 1; bit < 8; bit <<= 1) {
      if (i & bit) continue;
      const Vec4& p = corners[i];
      const Vec4& q = corners[i | bit];
      if ((p.w < kFront) != (q.w < kFront)) take(glm::mix(p, q, (kFront - p.w) / (q.w - p.w)));
    }
  }
  if (a.x > b.x) return {};  // wholly behind the eye
  const auto px = [](float ndc, int size) {
    return static_cast<int>(std::floor((ndc * 0.5f + 0.5f) * static_cast<float>(size)));
  };
  return {std::max(px(a.x, width), 0), std::max(px(a.y, height), 0), std::min(px(b.x, width) + 1, width),
          std::min(px(b.y, height) + 1, height)};
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// World-space box around a local box.
void TransformBox(const Mat4& m, Vec3 lo, Vec3 hi, Vec3& outLo, Vec3& outHi) {
  outLo = Vec3(1e30f);
  outHi = Vec3(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    const Vec3 w(m * Vec4(corner, 1));
    outLo = glm::min(outLo, w);
    outHi = glm::max(outHi, w);
  }
}

// How the particle systems' picture names are drawn.
struct ParticleLook {
  BillboardShape shape = BillboardShape::SPOT;
  float stretch = 1;
  bool additive = false;
};
ParticleLook LookOf(const std::string& texture) {
  if (texture == "streak") return {BillboardShape::STREAK, 8, false};
  if (texture == "flake") return {BillboardShape::FLAKE, 1, false};
  if (texture == "bolt") return {BillboardShape::BOLT, 6, true};
  if (texture == "smoke" || texture == "puff") return {BillboardShape::PUFF, 1, false};
  return {};
}

// Hands what is drawn so far to the rasteriser. The software rasteriser sorts a
// whole target's triangles into tiles before its threads shade any of them, so
// without this they wait for the frame's last pass while this thread sets up
// the vertices of every pass, and then this thread waits for them. Handed over
// between the larger passes, the meshes are shaded while the sea's vertices
// are set up, and the scene while the interface is laid out.
void StartShading() { glFlush(); }

class PassClock {
 public:
  PassClock(bool timing, FrameReport& report) : timing_(timing), report_(report) {
    if (timing_) glFinish();  // what earlier frames left is not this frame's
    last_ = Now();
  }
  void End(RenderPass pass) {
    if (!timing_) return;
    glFinish();
    const auto now = Now();
    report_.passMs[static_cast<int>(pass)] += std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
  }

 private:
  static std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }
  bool timing_;
  FrameReport& report_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

bool RenderSystem::Attach(int width, int height) {
  auto gpu = std::make_unique<Gpu>();
  gpu->ocean = OceanSurface::Create();
  gpu->sky = SkyRenderer::Create();
  gpu->billboards = BillboardRenderer::Create();
  if (!gpu->renderer.StandardShader() || !gpu->ocean || !gpu->sky || !gpu->billboards) {
    LogError("Render: the built-in shaders do not build on this GL driver; nothing can be drawn");
    return false;
  }
  gpu_ = std::move(gpu);
  SetViewport(width, height);
  return true;
}

void RenderSystem::Detach() { gpu_.reset(); }

void RenderSystem::SetViewport(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  Camera::aspect = static_cast<float>(width_) / static_cast<float>(height_);
  Camera::pixelSize = Vec2(width_, height_);
}

Renderer* RenderSystem::renderer() { return gpu_ ? &gpu_->renderer : nullptr; }

void RenderSystem::AddOverlayPass(int order, OverlayPass pass, SceneShadeQuery shade) {
  overlays_.push_back({order, std::move(pass), std::move(shade)});
  std::stable_sort(overlays_.begin(), overlays_.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
}

void RenderSystem::Add(MeshRenderer& r) { AddTo(meshRenderers_, r); }
void RenderSystem::Remove(MeshRenderer& r) { RemoveFrom(meshRenderers_, r); }
void RenderSystem::Add(Light& l) { AddTo(lights_, l); }
void RenderSystem::Remove(Light& l) { RemoveFrom(lights_, l); }
void RenderSystem::Add(WaterMask& m) { AddTo(waterMasks_, m); }
void RenderSystem::Remove(WaterMask& m) { RemoveFrom(waterMasks_, m); }

void RenderSystem::ResetInterpolation(const GameObject& body) {
  if (auto it = bodies_.find(&body); it != bodies_.end()) it->second.recorded = false;
}

void ResetInterpolation(const GameObject& body) {
  if (!Engine::HasCurrent()) return;
  if (auto* system = Engine::Current().FindSystem<RenderSystem>()) system->ResetInterpolation(body);
}

void RenderSystem::FixedStep(float) {
  // Runs before the physics step of this fixed step (the system exists before
  // any body does), so this is where the body stood after the previous one.
  for (auto it = bodies_.begin(); it != bodies_.end();) {
    if (!it->second.body) {
      it = bodies_.erase(it);
      continue;
    }
    const Transform& t = it->second.body->transform();
    it->second.position = t.position();
    it->second.rotation = t.rotation();
    it->second.recorded = true;
    ++it;
  }
}

Mat4 RenderSystem::BodyCorrection(const GameObject& body) {
  auto [it, added] = bodies_.try_emplace(&body);
  BodyPose& pose = it->second;
  if (added) pose.body = const_cast<GameObject*>(&body);
  const Transform& t = body.transform();
  const Vec3 now = t.position();
  if (!pose.recorded) return Mat4(1.0f);
  if (glm::length(now - pose.position) > kTeleportDistance) {
    pose.recorded = false;
    return Mat4(1.0f);
  }
  const float f = Clamp01(engine_->fixedStepFraction());
  const Quat q = t.rotation();
  const Mat4 shown = PoseMatrix(glm::mix(pose.position, now, f), glm::slerp(pose.rotation, q, f));
  return shown * glm::inverse(PoseMatrix(now, q));
}

Mat4 RenderSystem::DrawnMatrix(const GameObject& object) {
  const Mat4 world = object.transform().localToWorldMatrix();
  const GameObject* body = BodyOf(object);
  if (!body) return world;
  auto [it, added] = corrections_.try_emplace(body);
  if (added) it->second = BodyCorrection(*body);
  return it->second * world;
}

void RenderSystem::DrawPasses(bool behindScene, int width, int height) {
  for (const Overlay& o : overlays_)
    if ((o.order < 0) == behindScene) o.pass(gpu_->renderer, width, height);
}

float RenderSystem::SceneShade(int width, int height) const {
  for (const Overlay& o : overlays_)
    if (o.order >= 0) return o.shade ? std::clamp(o.shade(width, height), 0.0f, 1.0f) : 1.0f;
  return 1;
}

void RenderSystem::GatherSceneLights(const CameraView& view, double now) {
  ShaderGlobalValues& g = gpu_->renderer.Globals();
  // Nearest first, by how far the eye is from the edge of what each one covers.
  const auto nearest = [&view](auto& list, int most, auto&& radius) {
    using T = std::remove_reference_t<decltype(*list.front().get())>;
    std::vector<std::pair<float, T*>> found;
    for (const auto& ref : list) {
      T* item = ref.get();
      if (!item || !item->isActiveAndEnabled()) continue;
      const float r = radius(*item);
      if (!(r > 0)) continue;
      found.emplace_back(glm::length(item->transform().position() - view.position) - r, item);
    }
    const std::size_t n = std::min(found.size(), static_cast<std::size_t>(most));
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(n), found.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    found.resize(n);
    return found;
  };
  constexpr float kLampsSeenWithin = 600;  // m; further lamps light nothing a player can make out
  const auto lamps = nearest(lights_, ShaderGlobalValues::kMaxLamps, [&](const Light& l) {
    return l.type == LightType::POINT && l.intensity > 0 && l.LitAt(now) ? l.reach : 0.0f;
  });
  int lampCount = 0;
  for (const auto& [distance, l] : lamps) {
    if (distance > kLampsSeenWithin) break;
    g.lampPosition[lampCount] = Vec4(l->transform().position(), 1.0f / (l->reach * l->reach));
    g.lampColor[lampCount] = Vec4(Vec3(l->color) * l->intensity, 0);
    ++lampCount;
  }
  // Only hulls in view and near enough for their decks to show: every mask costs
  // each pixel of sea a test.
  constexpr float kDecksSeenWithin = 1500;  // m
  const Frustum frustum(view.ViewProjection());
  const auto masks = nearest(waterMasks_, ShaderGlobalValues::kMaxWaterMasks, [&](const WaterMask& m) {
    const float r = std::max(m.length, m.beam) * 0.5f;
    const Vec3 at = m.transform().position();
    if (!(r > 0) || glm::length(at - view.position) - r > kDecksSeenWithin) return 0.0f;
    return frustum.Intersects(at - Vec3(r), at + Vec3(r)) ? r : 0.0f;
  });
  int maskCount = 0;
  for (const auto& [distance, m] : masks) {
    g.hullFromWorld[maskCount] = glm::inverse(DrawnMatrix(m->gameObject()));
    // A hair inside the hull's sides, so no sliver of sky opens between them and the sea.
    g.hullShape[maskCount] = Vec4(m->length * 0.5f, m->beam * 0.5f * 0.97f, m->keel, m->top);
    g.hullEnds[maskCount] = Vec4(m->bowLength, m->sternLength, m->sternWidth, 0);
    ++maskCount;
  }
  g.sceneCounts = Vec4(static_cast<float>(maskCount), static_cast<float>(lampCount), 0, 0);
}

bool RenderSystem::DrawShadows(const CameraView& view, Vec3 towardsSun, Vec3 sunColor) {
  Gpu& gpu = *gpu_;
  Renderer& r = gpu.renderer;
  ShaderGlobalValues& g = r.Globals();
  g.shadowParams = Vec4(0);
  // A sun too low or too dim to cast a shadow one could see.
  constexpr float kLowestSun = 0.03f;  // sine of its elevation
  if (towardsSun.y < kLowestSun || glm::dot(sunColor, Vec3(1)) < 0.05f) return false;
  ShadowMap* map = gpu.Shadows();
  if (!map) return false;
  const float radius = CurrentGraphicsLevel().shadowRadius;
  const Mat4 sunClip = FitShadowToView(view, towardsSun, radius, map->Size());
  g.shadowMatrix = ShadowTextureMatrix(sunClip);
  const float texel = 2.0f * radius / static_cast<float>(map->Size());
  g.shadowParams = Vec4(1, texel * 1.5f, 0.0005f, 0);
  const Frustum sunBox(sunClip);
  gpu.shadowBox = sunBox;
  map->BeginCasters();
  for (const Ref<MeshRenderer>& ref : meshRenderers_) {
    MeshRenderer* m = ref.get();
    if (!m || !m->mesh || !m->isActiveAndEnabled() || m->mesh->indices.empty()) continue;
    if (m->material.ShaderName() == "Foam") continue;  // foam on the water casts no shadow
    const Mat4 world = DrawnMatrix(m->gameObject());
    GpuMesh& gm = gpu.MeshFor(*m);
    for (const GpuPiece& piece : gm.pieces) {
      Vec3 lo, hi;
      TransformBox(world, piece.lo, piece.hi, lo, hi);
      if (sunBox.Intersects(lo, hi)) r.DrawMesh(*piece.mesh, gpu.caster, world);
    }
  }
  map->EndCasters();
  map->BindForSampling(Shader::kShadowMapUnit);
  return true;
}

void RenderSystem::DrawFoam() {
  Gpu& gpu = *gpu_;
  if (gpu.foam.empty()) return;
  // Laid on the sea's waves: the parameters the foam's material lacks come from the sea's.
  static const Material kFlatSea;
  const OceanRenderer* sea = OceanRenderer::instance.get();
  const Material& waves = sea && sea->material ? *sea->material : kFlatSea;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  for (const auto& [m, world] : gpu.foam)
    for (const GpuPiece& piece : gpu.MeshFor(*m).pieces) gpu.renderer.DrawMeshOver(*piece.mesh, m->material, waves, world);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  gpu.foam.clear();
}

void RenderSystem::Render() {
  corrections_.clear();
  if (!gpu_) return;
  Gpu& gpu = *gpu_;
  Renderer& r = gpu.renderer;
  report_ = {};
  PassClock clock(timing_, report_);
  if (++gpu.frames % 120 == 0) {
    gpu.Collect();
    Prune(meshRenderers_);
    Prune(lights_);
    Prune(waterMasks_);
  }

  // The light of the sky, and of whatever directional lights flash over it.
  SkyDome* dome = SkyDome::instance.get();
  const SkyState sky = dome ? dome->State() : SkyState{};
  const SkyLight light = SkyLighting(sky);
  ShaderGlobalValues& g = r.Globals();
  WriteSkyGlobals(sky, light, g);
  const double now = engine_->time();
  const auto brighten = [&g](Vec3 c) {
    g.ambientColor += Vec4(c, 0);
    g.skyHorizonColor += Vec4(c * 0.5f, 0);
    g.skyZenithColor += Vec4(c * 0.3f, 0);
  };
  gpu.glows.clear();
  for (const Ref<Light>& l : lights_)
    if (l && l->isActiveAndEnabled() && l->type == LightType::DIRECTIONAL && l->LitAt(now))
      brighten(Vec3(l->color) * l->intensity);
  // Lightning: its flash lights the whole scene for an instant.
  for (const LightFlash* flash : FindObjectsOfType<LightFlash>())
    brighten(Vec3(flash->color) * (flash->intensity() * 0.12f));
  r.SetTime(static_cast<float>(now));

  Camera* camera = Camera::main();
  report_.sceneWidth = width_;
  report_.sceneHeight = height_;
  if (!camera) {
    r.BeginFrame(width_, height_, Vec4(light.horizonColor, 1));
    DrawPasses(true, width_, height_);
  } else {
    CameraView view = camera->View();
    view.aspect = static_cast<float>(width_) / static_cast<float>(height_);
    // Ride with what the camera follows as it is drawn, so it does not shake against the camera.
    if (const Transform* followed = camera->follows.get()) {
      if (const GameObject* body = BodyOf(followed->gameObject());
          body && glm::length(body->transform().position() - view.position) < 3000) {
        const Mat4 c = DrawnMatrix(*body) * glm::inverse(body->transform().localToWorldMatrix());
        view.position = Vec3(c * Vec4(view.position, 1));
        view.rotation = glm::normalize(glm::quat_cast(glm::mat3(c)) * view.rotation);
      }
    }
    r.SetCamera(view);
    GatherSceneLights(view, now);
    const bool shadowed = DrawShadows(view, light.sunDirection, light.sunColor);
    clock.End(RenderPass::SHADOWS);
    // The scene at the level's share of the window; the interface is drawn over it at the window's size.
    const GraphicsLevel& level = CurrentGraphicsLevel();
    const SceneSize window{width_, height_};
    SceneSize scene = ScaledSceneSize(width_, height_, level.renderScale, CurrentGraphicsLevels().smallestSceneHeight);
    const bool scaledScene = gpu.BeginScaledScene(scene, window);
    if (!scaledScene) scene = window;
    report_.sceneWidth = scene.width;
    report_.sceneHeight = scene.height;
    r.BeginFrame(scene.width, scene.height, Vec4(light.horizonColor, 1), /*keepTarget=*/scaledScene);
    const bool edgePass = gpu.BeginEdgePass(scene.width, scene.height);
    DrawPasses(true, scene.width, scene.height);
    const Frustum frustum(view.ViewProjection());
    gpu.foam.clear();
    // How far out meshes are drawn (the sea and the sky always reach the horizon).
    const float drawDistance = level.drawDistance;

    // Nearest first, so that the depth test spares the rasteriser what stands
    // behind; only what reaches into the shadow map or a lamp's light pays for
    // the work per pixel.
    const float pixelAngle = std::tan(view.fieldOfView * 0.5f * kDeg2Rad) * 2.0f / static_cast<float>(scene.height);
    std::vector<MeshDraw>& draws = gpu.draws;
    draws.clear();
    const Mat4 viewProjection = view.ViewProjection();
    PixelRect marked;  // where the meshes drawn may mark pixels for the edge pass
    for (const Ref<MeshRenderer>& ref : meshRenderers_) {
      MeshRenderer* m = ref.get();
      if (!m || !m->mesh || !m->isActiveAndEnabled() || m->mesh->indices.empty()) continue;
      const Mat4 world = DrawnMatrix(m->gameObject());
      GpuMesh& gm = gpu.MeshFor(*m);
      Vec3 lo, hi;
      TransformBox(world, gm.lo, gm.hi, lo, hi);
      if (!frustum.Intersects(lo, hi) || !gpu.Resolve(m->material)) continue;
      if (m->material.GetShader() == r.FoamShader()) {
        gpu.foam.emplace_back(m, world);
        continue;
      }
      const bool standard = m->material.GetShader() == r.StandardShader();
      for (const GpuPiece& piece : gm.pieces) {
        if (gm.pieces.size() > 1) {
          TransformBox(world, piece.lo, piece.hi, lo, hi);
          if (!frustum.Intersects(lo, hi)) continue;
        }
        const float distance = glm::length(glm::max(glm::max(lo - view.position, view.position - hi), Vec3(0)));
        if (distance > drawDistance) continue;
        // Too small to cover a pixel where it stands.
        if (glm::length(hi - lo) < distance * pixelAngle * kSmallestDrawnPixels) continue;
        const Shader* variant = nullptr;
        if (standard) variant = r.StandardVariant(shadowed && gpu.shadowBox.Intersects(lo, hi), LampsReach(g, lo, hi));
        // A detailed ship on the horizon: its merged mesh looks the same in the few pixels it covers.
        const bool far = piece.far && glm::length(hi - lo) < distance * pixelAngle * kFarMeshPixels;
        draws.push_back({distance, m, far ? piece.far.get() : piece.mesh.get(), world, variant});
        if (edgePass) marked = Union(marked, ScreenRectOf(viewProjection, lo, hi, scene.width, scene.height));
      }
    }
    std::sort(draws.begin(), draws.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.distance < b.distance; });
    // The meshes' pixels are the ones whose edges the edge pass smooths.
    if (edgePass) gpu.edges->MarkPixels(true);
    for (const MeshDraw& d : draws) {
      if (d.variant) r.DrawMesh(*d.mesh, d.renderer->material, *d.variant, d.world);
      else r.DrawMesh(*d.mesh, d.renderer->material, d.world);
    }
    if (edgePass) gpu.edges->MarkPixels(false);
    clock.End(RenderPass::OPAQUE);
    StartShading();

    const std::size_t before = r.Stats().triangles;
    if (OceanRenderer* sea = OceanRenderer::instance.get(); sea && sea->isActiveAndEnabled()) {
      // The level's grid: fewer cells are fewer triangles, which the
      // software rasteriser sets up one at a time.
      gpu.ocean->SetGrid(level.seaGridSize, level.seaGridCells, level.seaCoarseFrom);
      gpu.Resolve(*sea->material);
      gpu.ocean->Draw(r, view, *sea->material);
    }
    report_.seaTriangles = r.Stats().triangles - before;
    clock.End(RenderPass::SEA);
    StartShading();

    gpu.sky->Draw(r, static_cast<float>(scene.height) / static_cast<float>(height_));
    clock.End(RenderPass::SKY);

    DrawFoam();

    // Glows of point lights: never smaller than a few of the window's pixels, so
    // lamps read at a distance, and as large at every level.
    const float windowPixelAngle = pixelAngle * static_cast<float>(scene.height) / static_cast<float>(height_);
    for (const Ref<Light>& l : lights_) {
      if (!l || !l->isActiveAndEnabled() || l->type != LightType::POINT || !l->LitAt(now)) continue;
      const Vec3 p = l->transform().position();
      const float dist = glm::length(p - view.position);
      const float size = std::max(l->range * 0.3f, dist * windowPixelAngle * 7.0f);
      gpu.glows.push_back({p, size, Vec4(Vec3(l->color) * std::min(l->intensity, 4.0f), 1)});
    }
    gpu.billboards->Draw(r, view, gpu.glows, BillboardStyle{nullptr, true, true});
    CollectParticleBatches(gpu.particles);
    // Particles fade where they meet the waves, instead of being cut off by them.
    const OceanRenderer* sea = OceanRenderer::instance.get();
    const Material* waves = sea && sea->isActiveAndEnabled() && sea->material ? sea->material.get() : nullptr;
    for (ParticleBatch& batch : gpu.particles) {
      const ParticleLook look = LookOf(batch.texture);
      for (Billboard& b : batch.billboards) {
        b.shape = static_cast<float>(look.shape);
        b.stretch = look.stretch;
        b.seed = std::fmod(b.position.x * 0.37f + b.position.z * 0.71f, 97.0f);
      }
      gpu.billboards->Draw(r, view, batch.billboards, BillboardStyle{nullptr, look.additive, true, waves});
    }
    // The sun's flare, unless something stands in front of the sun.
    if (LensFlare* flare = LensFlare::instance.get(); flare && flare->isActiveAndEnabled() && light.sunDiscVisibility > 0.05f) {
      const Vec3 sunPoint = view.position + light.sunDirection * 1000.0f;
      const Vec3 v = view.WorldToViewport(sunPoint);
      if (v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) {
        float depth = 0;
        glReadPixels(static_cast<int>(v.x * static_cast<float>(scene.width)), static_cast<int>(v.y * static_cast<float>(scene.height)),
                     1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        if (depth >= 1.0f) {
          std::vector<Billboard>& flares = gpu.flares;
          flares.clear();
          const Vec2 sun(v.x * 2 - 1, v.y * 2 - 1);
          constexpr float kSteps[] = {1.0f, 0.55f, 0.2f, -0.25f, -0.6f};
          constexpr float kSizes[] = {0.35f, 0.05f, 0.08f, 0.04f, 0.12f};
          const Mat4 inverse = glm::inverse(view.ViewProjection());
          for (int i = 0; i < 5; ++i) {
            const Vec2 s = sun * kSteps[i];
            Vec4 w = inverse * Vec4(s, 0.5f, 1);
            const Vec3 at = Vec3(w) / w.w;
            const float d = glm::length(at - view.position);
            const Vec3 p = view.position + (at - view.position) / d * 50.0f;
            const float a = (i == 0 ? 0.35f : 0.12f) * flare->brightness * light.sunDiscVisibility;
            flares.push_back({p, kSizes[i] * 50.0f, Vec4(light.sunColor * a, 1)});
          }
          gpu.billboards->Draw(r, view, flares, BillboardStyle{nullptr, true, false});
        }
      }
    }
    clock.End(RenderPass::TRANSPARENT);
    // The scene's edges blended, before the overlays draw over it.
    if (edgePass) gpu.edges->Finish(r, marked);
    clock.End(RenderPass::SMOOTHING);
    if (scaledScene) {
      StartShading();
      const float shade = SceneShade(width_, height_);
      clock.End(RenderPass::OVERLAY);  // the interface laid out to answer
      gpu.scaled->Finish(r, width_, height_, shade);
      r.SetSceneShade(shade);
    }
    clock.End(RenderPass::UPSCALE);
  }

  DrawPasses(false, width_, height_);
  clock.End(RenderPass::OVERLAY);
  report_.drawCalls = r.Stats().drawCalls;
  report_.triangles = r.Stats().triangles;
}

}  // namespace bm
