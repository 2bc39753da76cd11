// The portrait's job: the cache first, else the model from the vessel's template.
#include "visuals/VesselPicture.h"

#include <fstream>
#include <iterator>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SummaryFields.h"
#include "platform/core/Template.h"
#include "platform/render/PictureRecipe.h"
#include "platform/render/Pictures.h"
#include "platform/ui/Image.h"
#include "visuals/PictureCache.h"
#include "visuals/VesselPortrait.h"

namespace bm {
namespace {

// Part of every key besides the shot and its shaders: raise it when the studio
// draws otherwise in a way neither shows (its passes, its averaging down).
constexpr std::string_view kPortraitStyle = "vessel portrait 2";

// The look authored in a vessel's template, wherever in its tree it stands.
const Json* LookIn(const Json& object) {
  if (auto components = object.find("components"); components != object.end() && components->is_array())
    for (const Json& c : *components)
      if (c.is_object() && c.value("type", "") == "VesselLook") return &c;
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const Json& child : *children)
      if (const Json* look = LookIn(child)) return look;
  return nullptr;
}

std::optional<Pixels> MakePortrait(const std::string& vessel, PictureStudio& studio) {
  const std::string path = "Ships/" + vessel;
  const std::optional<std::filesystem::path> file = Resources::Locate(path);
  if (!file) {
    LogWarning("vessel picture: no vessel \"", vessel, "\" under assets/Ships; its picture stays blank");
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  const std::string model{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::shared_ptr<const Template> t = Resources::LoadTemplate(path);
  if (!t) return std::nullopt;  // the resource store has said what is wrong with it
  const Json* authored = LookIn(t->object());
  if (!authored) {
    LogWarning("vessel picture: ", file->string(), " has no VesselLook to draw; its picture stays blank");
    return std::nullopt;
  }
  VesselLook look;
  ReadContext context;
  context.site = {file->string(), t->name(), "VesselLook"};
  FieldReader reader(*authored, context);
  look.VisitFields(reader);
  // The kept picture stands while the model file, the shot made of it (the model
  // builder's meshes, the camera, the sky) and the shaders are what they were.
  const PictureShot shot = VesselPortraitShot(look);
  static const std::uint64_t drawing = PictureCache::Key(PictureShaderSources(), PictureCache::Key(kPortraitStyle));
  const std::uint64_t key = PictureCache::Key(model, PictureCache::Key(PictureRecipe(shot), drawing));
  const std::string name = "vessel-" + vessel;
  if (std::optional<Pixels> kept = PictureCache::Load(name, key, kPortraitWidth, kPortraitHeight)) return kept;

  Pixels picture = studio.Draw(shot);
  if (picture.rgba.empty()) return std::nullopt;  // the studio has said why
  PictureCache::Store(name, key, picture);
  return picture;
}

}  // namespace

std::string VesselPictureName(std::string_view vessel) { return "@vessel/" + std::string(vessel); }

void AskVesselPicture(const std::string& vessel) {
  if (vessel.empty() || !Engine::HasCurrent()) return;
  Engine::Current().System<Pictures>().Ask(
      VesselPictureName(vessel), [vessel](PictureStudio& studio) { return MakePortrait(vessel, studio); });
}

void VesselPicture::Awake() {
  if (Image* image = gameObject().GetComponent<Image>()) image->sprite = VesselPictureName(vessel);
  AskVesselPicture(vessel);
}

BM_REGISTER_COMPONENT(VesselPicture)

// The run's pictures: how many are shown, how many of them were drawn (the rest
// came from the cache) and how many still wait (all of them headless).
BM_SUMMARY_FIELD(pictures, [](const Engine& engine) -> Json {
  const Pictures* p = engine.FindSystem<Pictures>();
  if (!p) return nullptr;
  return Json{{"ready", p->ready()}, {"drawn", p->drawn()}, {"waiting", p->waiting()}};
})

}  // namespace bm
