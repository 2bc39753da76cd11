#include "platform/services/ServiceAnswers.h"

#include <atomic>
#include <chrono>
#include <vector>

namespace bm {
namespace {

// Everything the workers hand over, and how much posted work is not done yet.
struct AnswerQueue {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<ServiceWorker::Answer> ready;
  int unfinished = 0;
};

// Never destroyed: workers of services that outlive main() still hand over to it.
AnswerQueue& Queue() {
  static AnswerQueue* queue = new AnswerQueue;
  return *queue;
}

std::atomic<ServiceAnswersMode> mode{ServiceAnswersMode::NextFrame};

// Longest a fixed-frame dispatch waits for work (every request of the services
// has a shorter time-out of its own; this only guards against a hung worker).
constexpr auto kLongestWait = std::chrono::seconds(30);

}  // namespace

void ServiceAnswers::SetMode(ServiceAnswersMode m) { mode = m; }
ServiceAnswersMode ServiceAnswers::Mode() { return mode; }

void ServiceAnswers::Dispatch() {
  AnswerQueue& q = Queue();
  std::deque<ServiceWorker::Answer> answers;
  {
    std::unique_lock lock(q.mutex);
    if (mode == ServiceAnswersMode::NextFrame)
      q.changed.wait_for(lock, kLongestWait, [&] { return q.unfinished == 0; });
    answers.swap(q.ready);
  }
  // Answers may post new work; that is answered in a later frame.
  for (auto& answer : answers)
    if (answer) answer();
}

ServiceWorker::ServiceWorker() : thread_([this] { Run(); }) {}

ServiceWorker::~ServiceWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void ServiceWorker::Post(Work work) {
  {
    std::lock_guard lock(Queue().mutex);
    ++Queue().unfinished;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(work));
  }
  wake_.notify_one();
}

void ServiceWorker::Run() {
  for (;;) {
    Work job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Answer answer;
    try {
      answer = job();
    } catch (...) {
      answer = nullptr;  // a work item must answer itself; one that throws is dropped
    }
    const bool keep = [&] {
      std::lock_guard lock(mutex_);
      return !stopping_;
    }();
    {
      std::lock_guard lock(Queue().mutex);
      if (keep && answer) Queue().ready.push_back(std::move(answer));
      --Queue().unfinished;
    }
    Queue().changed.notify_all();
  }
}

}  // namespace bm
