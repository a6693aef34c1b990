#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "audio_engine.h"
#include "audio_output.h"

namespace {

class NullOutput final : public AudioOutput {
 public:
  NullOutput(const MixerSettings& settings, MixEngine& engine)
      : engine_(engine),
        frames_(static_cast<std::size_t>(settings.buffer_frames)),
        period_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(double(settings.buffer_frames) / settings.rate))),
        buffer_(frames_ * MixerSettings::kChannels),
        thread_([this] { Run(); }) {}

  ~NullOutput() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

 private:
  // Keeps the pace of a device: one period mixed per period of time. The
  // mutex is only ever taken by the owner to stop the thread.
  void Run() {
    auto next = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      lock.unlock();
      engine_.Render(buffer_.data(), frames_);
      lock.lock();
      next += period_;
      const auto now = std::chrono::steady_clock::now();
      // After a stall, go on from now instead of racing to catch up.
      if (next < now - 4 * period_) next = now;
      wake_.wait_until(lock, next, [this] { return stop_; });
    }
  }

  MixEngine& engine_;
  const std::size_t frames_;
  const std::chrono::steady_clock::duration period_;
  std::vector<int16_t> buffer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;  // last: starts once everything above is ready
};

}  // namespace

std::unique_ptr<AudioOutput> OpenNullOutput(const MixerSettings& settings, MixEngine& engine) {
  return std::make_unique<NullOutput>(settings, engine);
}
