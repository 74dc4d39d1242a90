// The end-to-end tests' eyes: grabs the X screen the game runs on and reads
// pixels and differences out of the grab, in a few milliseconds where an
// image editor's start-up alone takes a tenth of a second (every wait of a
// test that looks at the screen polls with it).
//
//   e2e_screen grab FILE                       the root window as a binary PPM
//   e2e_screen pixel FILE X Y                  "r g b" of a pixel
//   e2e_screen diff A B X0 Y0 X1 Y1 [FUZZ]     how many pixels of the box differ
//   e2e_screen changed A B X0 Y0 X1 Y1 [FUZZ]  "w h x y" of the box round the
//                                              pixels that differ (x y from X0 Y0)
// Boxes are screen pixels, X1 and Y1 excluded; FUZZ is a colour distance in
// percent of full scale (0 = exact), as an image editor's fuzz.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(size_t(y) * w + x) * 3]; }
};

int fail(const std::string& why) {
    std::cerr << "e2e_screen: " << why << "\n";
    return 2;
}

// The shift that brings a channel's mask down to its lowest bit.
int shiftOf(unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++s;
    return s;
}

int grab(const char* file) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return fail("no X display");
    Window root = DefaultRootWindow(d);
    XWindowAttributes a;
    XGetWindowAttributes(d, root, &a);
    XImage* img = XGetImage(d, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) return fail("the screen cannot be read");
    const int rs = shiftOf(img->red_mask), gs = shiftOf(img->green_mask), bs = shiftOf(img->blue_mask);
    std::vector<unsigned char> rgb(size_t(a.width) * a.height * 3);
    size_t i = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            rgb[i++] = (p & img->red_mask) >> rs;
            rgb[i++] = (p & img->green_mask) >> gs;
            rgb[i++] = (p & img->blue_mask) >> bs;
        }
    XDestroyImage(img);
    XCloseDisplay(d);
    // Written beside and renamed: a reader never sees half a picture.
    const std::string tmp = std::string(file) + ".part";
    std::ofstream out(tmp, std::ios::binary);
    out << "P6\n" << a.width << " " << a.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), std::streamsize(rgb.size()));
    out.close();
    if (!out || std::rename(tmp.c_str(), file) != 0) return fail(std::string("cannot write ") + file);
    return 0;
}

bool load(const char* file, Picture& p) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> p.w >> p.h >> maxval;
    in.get();
    if (!in || magic != "P6" || maxval != 255 || p.w <= 0 || p.h <= 0) return false;
    p.rgb.resize(size_t(p.w) * p.h * 3);
    in.read(reinterpret_cast<char*>(p.rgb.data()), std::streamsize(p.rgb.size()));
    return bool(in);
}

bool differ(const unsigned char* a, const unsigned char* b, double fuzz) {
    const double dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return std::sqrt((dr * dr + dg * dg + db * db) / 3.0) > fuzz * 255.0 / 100.0;
}

int compare(bool box, int argc, char** argv) {
    if (argc < 8) return fail("diff/changed: A B X0 Y0 X1 Y1 [FUZZ]");
    Picture a, b;
    if (!load(argv[2], a)) return fail(std::string("not a grab: ") + argv[2]);
    if (!load(argv[3], b)) return fail(std::string("not a grab: ") + argv[3]);
    if (a.w != b.w || a.h != b.h) return fail("grabs of different sizes");
    const int x0 = std::max(0, atoi(argv[4])), y0 = std::max(0, atoi(argv[5]));
    const int x1 = std::min(a.w, atoi(argv[6])), y1 = std::min(a.h, atoi(argv[7]));
    const double fuzz = argc > 8 ? atof(argv[8]) : 0.0;
    long count = 0;
    int lx = x1, ly = y1, hx = -1, hy = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (differ(a.at(x, y), b.at(x, y), fuzz)) {
                ++count;
                lx = std::min(lx, x), ly = std::min(ly, y), hx = std::max(hx, x), hy = std::max(hy, y);
            }
    if (!box) std::printf("%ld\n", count);
    else if (count == 0) std::printf("0 0 0 0\n");
    else std::printf("%d %d %d %d\n", hx - lx + 1, hy - ly + 1, lx - x0, ly - y0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "grab" && argc == 3) return grab(argv[2]);
    if (cmd == "pixel" && argc == 5) {
        Picture p;
        if (!load(argv[2], p)) return fail(std::string("not a grab: ") + argv[2]);
        const int x = atoi(argv[3]), y = atoi(argv[4]);
        if (x < 0 || y < 0 || x >= p.w || y >= p.h) return fail("pixel outside the grab");
        const unsigned char* c = p.at(x, y);
        std::printf("%d %d %d\n", c[0], c[1], c[2]);
        return 0;
    }
    if (cmd == "diff") return compare(false, argc, argv);
    if (cmd == "changed") return compare(true, argc, argv);
    return fail("usage: grab FILE | pixel FILE X Y | diff|changed A B X0 Y0 X1 Y1 [FUZZ]");
}
