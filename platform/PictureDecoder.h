// Picture files decoded on worker threads ahead of their first draw, so a
// screen that loads several pictures and draws them at once waits for the
// slowest of them rather than for their sum.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "Pixmap.h"

// Decodes a resolved file (every decode counts in ImageFileDecodes); black
// made transparent when `mask` asks. Null when the file is no picture.
TPixmapPtr DecodePictureFile(const std::string& file, bool mask);

// One file's decoding, shared by the image that waits for it and the worker
// that does it.
class TDecodeJob {
public:
    TDecodeJob(std::string file, bool mask) : file_(std::move(file)), mask_(mask) {}
    bool masked() const { return mask_; }
    // The pixels: waits for the worker that started on them, or decodes them
    // here when none has yet. Once only.
    TPixmapPtr take();
    // No longer wanted: a queued job is skipped, a finished one's pixels are
    // freed, a running one's are dropped when it ends.
    void cancel();
    // A worker's turn: decodes unless the job was taken or cancelled.
    void run();

private:
    enum class State { queued, running, done };
    const std::string file_;
    const bool mask_;
    std::mutex mutex_;
    std::condition_variable finished_;
    State state_ = State::queued;
    bool cancelled_ = false;
    TPixmapPtr pixels_;
};

class TPictureDecoder {
public:
    // Queues the file for a worker; null when the machine has no core to
    // spare, and the picture is decoded at its first draw as usual.
    static std::shared_ptr<TDecodeJob> submit(const std::string& file, bool mask);
};
