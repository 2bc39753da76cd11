// What one pass over the whole 1280x720 window costs on this machine's
// rasteriser, and what in it is paid for: a clear, a flat fill with and
// without blending or a depth test, the same into a target of our own, the
// scene's picture spread from a smaller target (filtered, nearest, by a
// blit), and the swap. Each case is issued and waited for (glFinish), as the
// frame's pass clock does. Runs offscreen with two rasteriser threads unless
// the environment says otherwise.
//
//   bench_frame_fill [benchmark flags]
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Log.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Window.h"

using namespace bm;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// One triangle that covers the window without a vertex buffer. gl_VertexID 0, 1, 2 gives v_Uv
// (0,0), (2,0), (0,2), so the corners land at (-1,-1), (3,-1), (-1,3); clipping leaves the window,
// over which v_Uv runs from 0 to 1.
const std::string_view kCorners = R"(
out vec2 v_Uv;
void main() {
  v_Uv = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(v_Uv * 2.0 - 1.0, 0.5, 1.0);
}
)";
// The alpha of 0.5 only changes the colour where blending is on: the result is then half this
// colour and half what was there.
const std::string_view kFlat = R"(
in vec2 v_Uv;
out vec4 o_Color;
void main() { o_Color = vec4(0.2, 0.4, 0.6, 0.5); }
)";
const std::string_view kFiltered = R"(
uniform sampler2D _Scene;
in vec2 v_Uv;
out vec4 o_Color;
void main() { o_Color = texture(_Scene, v_Uv); }
)";
const std::string_view kFilteredRgb = R"(
uniform sampler2D _Scene;
in vec2 v_Uv;
out vec4 o_Color;
void main() { o_Color = vec4(texture(_Scene, v_Uv).rgb, 1.0); }
)";
// Reads one texel by its index, with no filter. The 0.5 holds only while the scene is half the
// window's size: the last column's centre, 1279.5, becomes 639.75 and so texel 639 of 640.
const std::string_view kFetched = R"(
uniform sampler2D _Scene;
in vec2 v_Uv;
out vec4 o_Color;
void main() { o_Color = texelFetch(_Scene, ivec2(gl_FragCoord.xy * 0.5), 0); }
)";

// Members are destroyed in reverse order, so the window, declared first, outlasts the renderer,
// shaders and targets that depend on its GL context.
struct Context {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::shared_ptr<Shader> flat, filtered, filteredRgb, fetched;
  std::unique_ptr<RenderTarget> scene;      // what the scaled levels draw into
  std::unique_ptr<RenderTarget> fullSize;   // a window-sized target of our own
  unsigned vao = 0;
};

// Built on the first call and kept until the program ends. Without a window every other member
// stays null, so callers must test before drawing. The environment has to be set before that first
// call.
Context& Shared() {
  static Context context = [] {
    Context c;
    c.window = Window::Create({.title = "bench", .width = kWidth, .height = kHeight, .hidden = true});
    if (!c.window) return c;
    c.renderer = std::make_unique<Renderer>();
    c.flat = Shader::Create("flat", {kCorners}, {kFlat});
    c.filtered = Shader::Create("filtered", {kCorners}, {kFiltered});
    c.filteredRgb = Shader::Create("filtered rgb", {kCorners}, {kFilteredRgb});
    c.fetched = Shader::Create("fetched", {kCorners}, {kFetched});
    // Half the window each way, 640x360: a quarter of its pixels.
    c.scene = RenderTarget::CreateSampled(kWidth / 2, kHeight / 2, /*stencil=*/true);
    c.fullSize = RenderTarget::CreateSampled(kWidth, kHeight, /*stencil=*/true);
    // A core-profile context needs a vertex array bound for any draw, even though the corners
    // shader reads no attributes.
    glGenVertexArrays(1, &c.vao);
    // Something in the scene's picture, so the reads are of real pixels.
    c.scene->Bind();
    // The clear colour is GL state that Run does not set for itself.
    glClearColor(0.3f, 0.5f, 0.7f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    RenderTarget::BindDefault();
    glViewport(0, 0, kWidth, kHeight);
    return c;
  }();
  return context;
}

// The values are the benchmark's arguments and also index kCaseNames, so both lists must keep the
// same order. A new case belongs between kNothing and kSwap, the ends of the registered range.
enum Case {
  kNothing,
  kClearColour,
  kClearAll,
  kFillOpaque,
  kFillBlended,
  kFillDepthTested,
  kFillNoAlphaWrite,
  kFillOwnTarget,
  kUpscaleFiltered,
  kUpscaleFilteredRgb,
  kUpscaleFetched,
  kUpscaleNoAlphaWrite,
  kUpscaleOwnTarget,
  kFillBlendedNoAlphaWrite,
  kBlitLinear,
  kBlitNearest,
  kSwap,
};
constexpr const char* kCaseNames[] = {
    "nothing (the wait alone)", "clear colour", "clear colour+depth+stencil", "fill opaque", "fill blended",
    "fill depth-tested", "fill without alpha write", "fill into a target of our own", "upscale texture()",
    "upscale texture().rgb, alpha 1", "upscale texelFetch", "upscale without alpha write",
    "upscale into a target of our own", "fill blended without alpha write", "blit linear", "blit nearest", "swap after a clear",
};

void DrawTriangle(Context& c, const Shader& shader) {
  shader.Use();
  // Unit 0 is where Run binds the scene's picture. The flat shader has no _Scene, hence the test.
  if (const Shader::Uniform* u = shader.FindUniform("_Scene")) glUniform1i(u->location, 0);
  glBindVertexArray(c.vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

// Puts back all the state that some case changes before issuing its own, so no case inherits
// another's blending, mask or target. These calls are timed in every case, kNothing included,
// which makes that one the baseline to subtract from the others.
void Run(Context& c, Case which) {
  RenderTarget::BindDefault();
  glViewport(0, 0, kWidth, kHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // glClear obeys the colour mask too, so a mask left over from another case would change what the
  // clears write.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, c.scene->ColorTexture());
  switch (which) {
    case kNothing: break;
    case kClearColour: glClear(GL_COLOR_BUFFER_BIT); break;
    case kClearAll: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
    case kFillOpaque: DrawTriangle(c, *c.flat); break;
    case kFillBlended:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      DrawTriangle(c, *c.flat);
      break;
    case kFillDepthTested:
      glEnable(GL_DEPTH_TEST);
      // Depth is not cleared between passes and the triangle always comes at the same depth.
      // GL_LEQUAL lets equal depths pass; GL_LESS would reject every pixel from the second pass
      // on.
      glDepthFunc(GL_LEQUAL);
      glDepthMask(GL_TRUE);
      DrawTriangle(c, *c.flat);
      break;
    case kFillNoAlphaWrite:
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
      DrawTriangle(c, *c.flat);
      break;
    case kFillOwnTarget:
      // Same size as the window, so the viewport set above covers it fully.
      c.fullSize->Bind();
      DrawTriangle(c, *c.flat);
      break;
    case kUpscaleFiltered: DrawTriangle(c, *c.filtered); break;
    case kUpscaleFilteredRgb: DrawTriangle(c, *c.filteredRgb); break;
    case kUpscaleFetched: DrawTriangle(c, *c.fetched); break;
    case kUpscaleNoAlphaWrite:
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
      DrawTriangle(c, *c.filtered);
      break;
    case kUpscaleOwnTarget:
      c.fullSize->Bind();
      DrawTriangle(c, *c.filtered);
      break;
    case kFillBlendedNoAlphaWrite:
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      DrawTriangle(c, *c.flat);
      break;
    case kBlitLinear:
    case kBlitNearest:
      c.scene->Bind();  // read from it, draw into the window
      // Only the draw side returns to the window; the read side stays on the scene.
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, kWidth / 2, kHeight / 2, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT,
                        which == kBlitLinear ? GL_LINEAR : GL_NEAREST);
      break;
    case kSwap:
      // The clear gives the swap a new frame to show and is part of the time; subtract the clear
      // colour case to estimate the swap alone.
      glClear(GL_COLOR_BUFFER_BIT);
      c.window->SwapBuffers();
      break;
  }
  // GL calls may return before the work is done; without this wait the clock would measure little
  // more than issuing them.
  glFinish();
}

void BM_FullWindowPass(benchmark::State& state) {
  Context& c = Shared();
  if (!c.window || !c.flat || !c.filtered || !c.fetched || !c.scene || !c.fullSize) {
    state.SkipWithError("no GL window or a shader did not build");
    return;
  }
  const auto which = static_cast<Case>(state.range(0));
  // Three untimed passes, so work the driver puts off until first use stays out of the figures.
  for (int i = 0; i < 3; ++i) Run(c, which);
  for (auto _ : state) Run(c, which);
  state.SetLabel(kCaseNames[which]);
  // Each pass counts 1280 x 720 / 1e6 = 0.9216 Mpixel, multiplied by the iterations and divided by
  // the time: a 2 ms pass shows 460.8. The blits and the swap count the window's pixels too.
  state.counters["Mpixel/s"] = benchmark::Counter(static_cast<double>(kWidth) * kHeight / 1e6,
                                                 benchmark::Counter::kIsIterationInvariantRate);
}
// DenseRange includes both ends. Wall time is used because rasteriser threads can do the work
// while this thread waits in glFinish.
BENCHMARK(BM_FullWindowPass)->DenseRange(kNothing, kSwap)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.3);

void PrintWindowFormat() {
  // Zeroed, so a query that fails prints 0 bits.
  GLint bits[6] = {};
  const GLenum names[] = {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE,   GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                          GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE,  GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE};
  RenderTarget::BindDefault();
  // The window's own framebuffer names its attachments GL_BACK_LEFT, GL_DEPTH and GL_STENCIL,
  // unlike a framebuffer object's GL_COLOR_ATTACHMENT0 and the like.
  for (int i = 0; i < 4; ++i) glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, names[i], &bits[i]);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, names[4], &bits[4]);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, names[5], &bits[5]);
  GLint encoding = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING,
                                        &encoding);
  LogInfo("window framebuffer: R", bits[0], " G", bits[1], " B", bits[2], " A", bits[3], ", depth ", bits[4],
          ", stencil ", bits[5], encoding == GL_SRGB ? ", sRGB" : ", linear");
}

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps a value already in the environment. Both must be set before Shared()
  // creates the window, since the video driver and the rasteriser read them as they start.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  if (Shared().window) {
    LogInfo("GL: ", Shared().window->GlVersion(), " on ", Shared().window->GlRenderer(), ", video driver ",
            SDL_GetCurrentVideoDriver());
    PrintWindowFormat();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
