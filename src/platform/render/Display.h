#pragma once
// Display settings of the running game: the frame rate the windowed loop holds
// to, vertical synchronisation, and the graphics quality level.
namespace bm::Display {

// Frames per second the loop waits for; 0 or less runs as fast as it can.
void SetTargetFrameRate(int framesPerSecond);
int TargetFrameRate();

// 0 off, 1 wait for every display refresh. Drivers may refuse (Xvfb does).
void SetVSyncCount(int count);
int VSyncCount();

// Quality levels "Fast", "Good" and "Beautiful" (0, 1, 2): what each changes is
// in GraphicsLevels.h, and the sea's grid is finer at the higher ones.
// Out-of-range levels are clamped.
inline constexpr int kQualityLevelCount = 3;
void SetQualityLevel(int level);
int QualityLevel();

}  // namespace bm::Display
