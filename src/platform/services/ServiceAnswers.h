#pragma once
// Answers of the online services, handed to the main thread. Slow work (files,
// sockets, HTTP) runs on a service's worker thread; what the game is to be told is
// queued as a callback and run by Dispatch(), which the engine calls once a frame.
//
//   worker.Post([=] { auto bytes = ReadFile(path);            // on the worker
//                     return [=] { done(Status::Success, bytes); }; });  // on the main thread
//
// `NextFrame` (headless runs, tests, windows stepping fixed frames): Dispatch()
// first waits for all work posted before it began, so every answer comes in the
// frame after its request and one command is one run, frame for frame.
// `Background` (the windowed game on the real clock): Dispatch() runs the answers
// that are ready and never waits.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace bm {

enum class ServiceAnswersMode { NextFrame, Background };

namespace ServiceAnswers {

void SetMode(ServiceAnswersMode mode);
ServiceAnswersMode Mode();
// Runs the queued answers on the calling (main) thread; see above.
void Dispatch();
// Makes the current engine dispatch the answers at the start of each frame.
void Attach();

}  // namespace ServiceAnswers

// One thread that runs posted work in order. Each work item returns the answer
// to run on the main thread (or an empty function for none). The destructor
// finishes the work already posted; its answers are dropped.
class ServiceWorker {
 public:
  using Answer = std::function<void()>;
  using Work = std::function<Answer()>;

  ServiceWorker();
  ~ServiceWorker();
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  void Post(Work work);

 private:
  void Run();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Work> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace bm
