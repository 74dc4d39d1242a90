// The display's GL driver is a shared library of many megabytes whose
// symbols are bound one by one as it loads: most of what the first window
// costs. Loaded on a thread of its own as start-up begins, it loads while the
// game reads its first files, and the window's context finds it in place.
// The thread's own display connection keeps the driver loaded until the
// window's context holds it too; then the connection is closed.
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "Window.h"

namespace {

class TDriverLoader {
public:
    ~TDriverLoader() { release(); }

    void start() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (started_) return;
        started_ = true;
        // Two threads will talk to the X server: Xlib must know before its
        // first call in either.
        XInitThreads();
        thread_ = std::thread([this] { run(); });
    }

    bool waitLoaded() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!started_) return false;
        changed_.wait(lock, [this] { return done_; });
        return loaded_;
    }

    void release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

private:
    void run() {
        Display* display = XOpenDisplay(nullptr);
        int configs = 0;
        // A screen's frame-buffer configurations come from its driver:
        // asking for them loads it.
        if (display) {
            if (GLXFBConfig* list = glXGetFBConfigs(display, DefaultScreen(display), &configs)) XFree(list);
        }
        std::unique_lock<std::mutex> lock(mutex_);
        done_ = true;
        loaded_ = configs > 0;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
        lock.unlock();
        if (display) XCloseDisplay(display);
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool started_ = false, done_ = false, loaded_ = false, released_ = false;
    std::thread thread_;
};

TDriverLoader& loader() {
    static TDriverLoader instance;
    return instance;
}

}  // namespace

void LoadGlDriverAhead() { loader().start(); }
bool GlDriverLoadedAhead() { return loader().waitLoaded(); }
void ReleaseGlDriverAhead() { loader().release(); }
