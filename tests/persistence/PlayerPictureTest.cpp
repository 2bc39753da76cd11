// The player's own picture on the menu's badge, from the cloud save's profile
// (profile.json beside the settings names a picture file): shown once the player
// is signed in, the middle square of it in the badge's circle; a picture that is
// missing, damaged or too large leaves the plain default in its place, with a
// line saying why, and the menu goes on.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "persistence/CloudSaveFixture.h"
#include "platform/render/Pictures.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Image.h"

namespace bm {
namespace {

struct PlayerPicture : test::CloudSave {
  // A picture `w` x `h`: red on the left third, green in the middle, blue on the right.
  void WritePicture(const std::string& name, int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        const int third = x * 3 / w;
        p[0] = third == 0 ? 220 : 0, p[1] = third == 1 ? 220 : 0, p[2] = third == 2 ? 220 : 0, p[3] = 255;
      }
    ASSERT_TRUE(WritePng(data / name, w, h, rgba));
  }
  void ProfileWithPicture(const std::string& picture) {
    std::ofstream(data / "profile.json") << Json{{"name", "Ann"}, {"picture", picture}}.dump();
    GamesServices::Reset();  // a new start of the game reads the profile anew
  }
  Image* Badge() {
    PlayGamesManager* m = PlayGamesManager::instance.get();
    return m ? m->imgUser.get() : nullptr;
  }
  bool MarkShown() {
    Image* badge = Badge();
    return badge && badge->transform().childCount() > 0 &&
           badge->transform().GetChild(0)->gameObject().activeSelf();
  }
};

TEST_F(PlayerPicture, TheProfilesPictureIsShownInTheBadgeCutToItsMiddleSquare) {
  WritePicture("ann.png", 150, 100);
  ProfileWithPicture("ann.png");
  Open(1.5);
  EXPECT_EQ(Name(), "Ann");
  Image* badge = Badge();
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->sprite, PlayGamesManager::kPlayerPicture);
  EXPECT_EQ(badge->color, Vec4(1));
  EXPECT_FALSE(MarkShown()) << "the anchor's mark is the default picture's";
  const Picture* shown = engine.System<Pictures>().Find(PlayGamesManager::kPlayerPicture);
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->pixels.width, 100);
  ASSERT_EQ(shown->pixels.height, 100);
  // The middle square of a picture in thirds: green in the middle, red and blue at its edges.
  auto at = [&](int x, int y) { return &shown->pixels.rgba[(static_cast<std::size_t>(y) * 100 + x) * 4]; };
  EXPECT_EQ(at(50, 50)[1], 220);
  EXPECT_EQ(at(1, 50)[0], 220);
  EXPECT_EQ(at(98, 50)[2], 220);
  EXPECT_EQ(at(0, 0)[3], 0) << "round like the default: its corners clear";
  EXPECT_EQ(at(50, 50)[3], 255);
  EXPECT_EQ(Warnings("picture"), 0);
}

struct RefusedPicture {
  const char* name;
  const char* picture;
  const char* warning;
};
void PrintTo(const RefusedPicture& c, std::ostream* os) { *os << c.name; }

class PlayerPictureRefused : public PlayerPicture, public ::testing::WithParamInterface<RefusedPicture> {};

TEST_P(PlayerPictureRefused, LeavesThePlainDefaultSaidOnce) {
  std::ofstream(data / "damaged.png") << "not a picture at all";
  WritePicture("wide.png", 5000, 2);
  ProfileWithPicture(GetParam().picture);
  Open(2.5);
  EXPECT_EQ(Name(), "Ann") << "the rest of the profile stands";
  EXPECT_TRUE(Status().ends_with("Complete")) << Status();
  Image* badge = Badge();
  ASSERT_TRUE(badge);
  EXPECT_NE(badge->sprite, PlayGamesManager::kPlayerPicture);
  EXPECT_TRUE(MarkShown());
  EXPECT_EQ(Warnings(GetParam().warning), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PlayerPictureRefused,
    ::testing::Values(RefusedPicture{"Missing", "nobody.png", "nobody.png is not a readable image"},
                      RefusedPicture{"Damaged", "damaged.png", "damaged.png is not a readable image"},
                      RefusedPicture{"WiderThanAnyPictureShown", "wide.png",
                                     "(5000x2 pixels, more than 4096 a side); the default one stands in"}),
    [](const ::testing::TestParamInfo<RefusedPicture>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bm
