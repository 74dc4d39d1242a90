#include "PictureDecoder.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <filesystem>
#include <thread>
#include <vector>

#include "Draw2D.h"

namespace {

std::atomic<long long> gDecodes{0};

// A few threads that take queued jobs in turn; they end with the program.
class TWorkers {
public:
    explicit TWorkers(unsigned count) {
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
    }
    ~TWorkers() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    bool empty() const { return threads_.empty(); }
    void push(std::shared_ptr<TDecodeJob> job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void work() {
        for (;;) {
            std::shared_ptr<TDecodeJob> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            job->run();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<TDecodeJob>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// One core is the game's own; up to three of the others decode.
TWorkers& workers() {
    static TWorkers pool([] {
        const unsigned cores = std::thread::hardware_concurrency();
        return cores < 2 ? 0u : std::min(3u, cores - 1);
    }());
    return pool;
}

}  // namespace

TPixmapPtr DecodePictureFile(const std::string& file, bool mask) {
    ++gDecodes;
    TPixmapPtr pix = LoadPixmap(fromUtf8(file));
    if (pix && mask) pix->maskColor(0, 0, 0);
    return pix;
}

long long ImageFileDecodes() { return gDecodes; }

void TDecodeJob::run() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != State::queued) return;
        if (cancelled_) {
            state_ = State::done;
            finished_.notify_all();
            return;
        }
        state_ = State::running;
    }
    TPixmapPtr pix = DecodePictureFile(file_, mask_);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!cancelled_) pixels_ = std::move(pix);
    state_ = State::done;
    finished_.notify_all();
}

TPixmapPtr TDecodeJob::take() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (state_ == State::queued) {
        lock.unlock();
        run();
        lock.lock();
    }
    finished_.wait(lock, [this] { return state_ == State::done; });
    return std::move(pixels_);
}

void TDecodeJob::cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
    pixels_.reset();
}

std::shared_ptr<TDecodeJob> TPictureDecoder::submit(const std::string& file, bool mask) {
    TWorkers& pool = workers();
    if (pool.empty()) return nullptr;
    // The workers must not follow the main thread's folder changes.
    std::error_code ec;
    const std::filesystem::path whole = std::filesystem::absolute(file, ec);
    auto job = std::make_shared<TDecodeJob>(ec ? file : whole.string(), mask);
    pool.push(job);
    return job;
}
