/*
 * Decodes picture files on a small pool of threads and cuts them into cells. A job is shared by
 * the queue and the caller, so it lives until both have let go. Its state, guarded by its own
 * mutex, decides who does the work: a worker, or the caller in take() if no worker has started.
 */
#include "PictureDecoder.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <filesystem>
#include <thread>
#include <vector>

#include "Draw2D.h"

namespace {

// Atomic because workers and callers both count. It counts attempts, so files that fail to load
// are included.
std::atomic<long long> gDecodes{0};

// A few threads that take queued jobs in turn; they end with the program.
class TWorkers {
public:
    explicit TWorkers(unsigned count) {
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
    }
    ~TWorkers() {
        {
            // The flag is set under the lock so that a worker about to sleep cannot miss it.
            // Queued jobs are dropped, but one already running is finished before join returns.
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
                // The condition is tested before sleeping and after each wake-up, so neither an
                // earlier push nor a spurious wake-up does harm.
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            // Runs without the pool's lock, so other workers can take jobs and push() need not
            // wait for a decode.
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
        // hardware_concurrency may return 0 for "unknown", which also gives no threads. Two cores
        // give one worker, four or more give three.
        return cores < 2 ? 0u : std::min(3u, cores - 1);
    }());
    return pool;
}

}  // namespace

TPixmapPtr DecodePictureFile(const std::string& file) {
    ++gDecodes;
    return LoadPixmap(fromUtf8(file));
}

long long ImageFileDecodes() { return gDecodes; }

std::vector<TPixmap> CutCells(const TPixmapPtr& pix, int width, int height, const std::vector<TCellRect>& cells,
                              bool mask, bool mayTake) {
    std::vector<TPixmap> out;
    if (!pix || pix->width() != width || pix->height() != height) return out;
    const bool whole = cells.size() == 1 && cells[0].x == 0 && cells[0].y == 0 && cells[0].w == width &&
                       cells[0].h == height;
    if (whole && mayTake) {
        // This empties the pixmap pix points to, so mayTake is only for a caller that shares it
        // with nobody.
        out.push_back(std::move(*pix));
    } else {
        out.reserve(cells.size());
        for (const TCellRect& r : cells) out.push_back(pix->window(r.x, r.y, r.w, r.h));
    }
    // Masking follows the cutting, so the colours averaged at a cell's edge do not come from the
    // neighbouring cell.
    if (mask)
        for (TPixmap& cell : out) cell.maskColor(0, 0, 0);
    return out;
}

void TDecodeJob::run() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Testing the state and claiming the job happen under one lock, so a job is decoded at
        // most once.
        if (state_ != State::queued) return;
        if (cancelled_) {
            state_ = State::done;
            finished_.notify_all();
            return;
        }
        state_ = State::running;
    }
    std::vector<TPixmap> cells = CutCells(DecodePictureFile(file_), width_, height_, rects_, mask_, true);
    std::lock_guard<std::mutex> lock(mutex_);
    // The job may have been cancelled while it was decoding without the lock, so the flag is
    // looked at again.
    if (!cancelled_) cells_ = std::move(cells);
    state_ = State::done;
    finished_.notify_all();
}

std::vector<TPixmap> TDecodeJob::take() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (state_ == State::queued) {
        // run() locks the same mutex, which is not recursive. If a worker claims the job in this
        // gap, run() returns at once and the wait below covers the worker's decoding.
        lock.unlock();
        run();
        lock.lock();
    }
    finished_.wait(lock, [this] { return state_ == State::done; });
    return std::move(cells_);
}

void TDecodeJob::cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
    cells_.clear();
}

std::shared_ptr<TDecodeJob> TPictureDecoder::submit(const std::string& file, bool mask, int width, int height,
                                                    std::vector<TCellRect> cells) {
    TWorkers& pool = workers();
    if (pool.empty()) return nullptr;
    // The workers must not follow the main thread's folder changes.
    std::error_code ec;
    const std::filesystem::path whole = std::filesystem::absolute(file, ec);
    auto job = std::make_shared<TDecodeJob>(ec ? file : whole.string(), mask, width, height, std::move(cells));
    pool.push(job);
    return job;
}
