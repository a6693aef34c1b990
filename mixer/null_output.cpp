#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "audio_output.h"
#include "mix_engine.h"

namespace {

using Clock = std::chrono::steady_clock;

class NullOutput final : public AudioOutput {
 public:
  NullOutput(const MixerSettings& settings, MixEngine& engine)
      : engine_(engine),
        frames_(static_cast<std::size_t>(settings.buffer_frames)),
        period_(std::chrono::duration_cast<Clock::duration>(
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

  bool Wake() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      woken_ = true;
    }
    wake_.notify_one();
    return true;
  }
  void Tick(bool) override {}
  bool Held() const override { return running_.load(std::memory_order_relaxed); }
  int Opens() const override { return 1; }

 private:
  // Keeps the pace of a device, one period mixed per period of time, while
  // anything is queued, and sleeps without a timeout while nothing is. A play
  // that comes while the clock stands starts on the period grid the clock
  // would have kept, as on a device that had gone on playing silence. The
  // mutex is only taken by the owner to wake or stop the thread.
  void Run() {
    auto next = Clock::now();
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      if (!woken_) {
        running_.store(false, std::memory_order_relaxed);
        wake_.wait(lock, [this] { return stop_ || woken_; });
        running_.store(true, std::memory_order_relaxed);
        if (stop_) break;
        const auto now = Clock::now();
        if (next < now) next += ((now - next) / period_ + 1) * period_;
        wake_.wait_until(lock, next, [this] { return stop_; });
        if (stop_) break;
      }
      woken_ = false;
      lock.unlock();
      engine_.Render(buffer_.data(), frames_);
      const bool drained = engine_.Drained();
      lock.lock();
      next += period_;
      if (drained && !woken_) continue;  // to sleep
      const auto now = Clock::now();
      // After a stall, go on from now instead of racing to catch up.
      if (next < now - 4 * period_) next = now;
      wake_.wait_until(lock, next, [this] { return stop_; });
      woken_ = true;  // still playing: mix the next period without waiting for a play
    }
  }

  MixEngine& engine_;
  const std::size_t frames_;
  const Clock::duration period_;
  std::vector<int16_t> buffer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool woken_ = false;  // a play was queued (or one is still playing) since the last look
  std::atomic<bool> running_{true};
  std::thread thread_;  // last: starts once everything above is ready
};

}  // namespace

std::unique_ptr<AudioOutput> OpenNullOutput(const MixerSettings& settings, MixEngine& engine) {
  return std::make_unique<NullOutput>(settings, engine);
}
