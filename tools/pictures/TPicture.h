// A Cairo image surface with its context: what every recipe draws into.
#pragma once

#include <cairo.h>
#include <string>

class TPicture {
public:
    TPicture(int width, int height);
    ~TPicture();
    TPicture(TPicture&& other) noexcept;
    TPicture& operator=(TPicture&& other) noexcept;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // A copy of one rectangle of this picture.
    TPicture crop(int x, int y, int w, int h) const;
    // Writes by extension: ".png" keeps alpha, ".jpg" flattens to RGB.
    // Throws std::runtime_error when the file cannot be written.
    void save(const std::string& path) const;

    // Every pixel that would be pure black becomes (1,1,1): the game masks
    // pure black away on most of its pictures.
    void liftPureBlack();

private:
    void saveJpeg(const std::string& path, int quality) const;

    int width_ = 0, height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};
