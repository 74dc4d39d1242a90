// Picture files decoded on worker threads ahead of their first draw, so a
// screen that loads several pictures and draws them at once waits for the
// slowest of them rather than for their sum.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Pixmap.h"

// Decodes a resolved file (every decode counts in ImageFileDecodes). Null
// when the file is no picture.
TPixmapPtr DecodePictureFile(const std::string& file);

// Where one cell lies in its picture.
struct TCellRect {
    int x, y, w, h;
};

// The `cells` of `pix`, each masked when `mask` asks; empty when `pix` is null
// or not `width` x `height` (the size the cells were laid out on). A single
// cell that is the whole picture takes the pixels over when `mayTake`.
std::vector<TPixmap> CutCells(const TPixmapPtr& pix, int width, int height, const std::vector<TCellRect>& cells,
                              bool mask, bool mayTake);

// One file's decoding, shared by the image that waits for it and the worker
// that does it. The worker also cuts the picture into the image's cells and
// masks them, so that the draw only uploads.
class TDecodeJob {
public:
    // `cells` of a picture of `width` x `height`, each masked when `mask`
    // asks. A single cell that is the whole picture is the picture itself.
    TDecodeJob(std::string file, bool mask, int width, int height, std::vector<TCellRect> cells)
        : file_(std::move(file)), mask_(mask), width_(width), height_(height), rects_(std::move(cells)) {}
    // The cells: waits for the worker that started on them, or makes them
    // here when none has yet. Empty when the file is no picture, or no
    // longer of the size the cells were laid out on. Once only.
    std::vector<TPixmap> take();
    // No longer wanted: a queued job is skipped, a finished one's pixels are
    // freed, a running one's are dropped when it ends.
    void cancel();
    // A worker's turn: decodes unless the job was taken or cancelled.
    void run();

private:
    enum class State { queued, running, done };
    const std::string file_;
    const bool mask_;
    const int width_, height_;
    const std::vector<TCellRect> rects_;
    std::mutex mutex_;
    std::condition_variable finished_;
    State state_ = State::queued;
    bool cancelled_ = false;
    std::vector<TPixmap> cells_;
};

class TPictureDecoder {
public:
    // Queues the file for a worker; null when the machine has no core to
    // spare, and the picture is decoded at its first draw as usual.
    static std::shared_ptr<TDecodeJob> submit(const std::string& file, bool mask, int width, int height,
                                              std::vector<TCellRect> cells);
};
