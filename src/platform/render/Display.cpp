#include "platform/render/Display.h"

#include <SDL2/SDL_video.h>

#include <algorithm>

namespace bm::Display {
namespace {

int targetFrameRate = 30;
int vSyncCount = 0;
int qualityLevel = 1;

}  // namespace

void SetTargetFrameRate(int fps) { targetFrameRate = fps; }
int TargetFrameRate() { return targetFrameRate; }

void SetVSyncCount(int count) {
  vSyncCount = std::clamp(count, 0, 1);
  // Only takes when a window's context is current; the loop sets it again after creating one.
  if (SDL_GL_GetCurrentContext()) SDL_GL_SetSwapInterval(vSyncCount);
}
int VSyncCount() { return vSyncCount; }

void SetQualityLevel(int level) { qualityLevel = std::clamp(level, 0, kQualityLevelCount - 1); }
int QualityLevel() { return qualityLevel; }

}  // namespace bm::Display
