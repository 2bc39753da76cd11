#pragma once
// Pictures the game makes while it runs, by name, for the interface to show: an
// Image whose sprite is a picture name ("@vessel/greyhond") shows the picture once
// it is there and nothing before, so whatever lies behind it stands in meanwhile.
//
// Game code asks for a picture with the job that makes it: a function that gives
// the pixels, read from a cache or drawn by the studio it is handed. Jobs run at
// frame step 8, after the frame is drawn, and only while a window draws: headless
// runs draw nothing and their jobs wait. They start on the third drawn frame, so
// the first frames come at once, and take a few milliseconds a frame (at least
// one job), so the screen keeps answering while its pictures come.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/EngineSystem.h"
#include "platform/render/ProceduralTextures.h"

namespace bm {

class PictureStudio;
class Renderer;

struct Picture {
  Pixels pixels;              // rows bottom-up
  std::uint64_t version = 0;  // changes whenever the pixels do
};

// The pixels, or nothing when the picture cannot be had (the job has said why).
using PictureJob = std::function<std::optional<Pixels>(PictureStudio&)>;

class Pictures : public EngineSystem {
 public:
  // Picture names begin with '@'; other sprites are files under assets/.
  static bool IsPictureName(std::string_view sprite) { return !sprite.empty() && sprite.front() == '@'; }

  static constexpr int kFirstFrame = 3;          // drawn frames before the first job
  static constexpr double kFrameBudgetMs = 6.0;  // jobs a frame run until this is spent

  Pictures();
  ~Pictures() override;

  // Queues the job, unless the picture is there or already asked for.
  void Ask(const std::string& name, PictureJob job);
  // Shows these pixels under the name from now on.
  void Put(const std::string& name, Pixels pixels);
  const Picture* Find(std::string_view name) const;
  std::size_t waiting() const { return jobs_.size(); }
  std::size_t ready() const { return pictures_.size(); }
  // Shots the studio has drawn (the rest came from elsewhere, such as a cache).
  int drawn() const;

  // Runs jobs while a renderer is attached (see above).
  void Render() override;

 private:
  struct Job {
    std::string name;
    PictureJob make;
  };
  std::deque<Job> jobs_;
  std::map<std::string, Picture, std::less<>> pictures_;
  std::unique_ptr<PictureStudio> studio_;
  const Renderer* studioRenderer_ = nullptr;  // the renderer the studio draws with
  int drawnBefore_ = 0;                       // by studios of earlier renderers
  std::uint64_t versions_ = 0;
  long drawnFrames_ = 0;
};

}  // namespace bm
