// Textures: image files (or empty buffers) uploaded as power-of-two OpenGL
// textures, optionally cut into frames or cube faces, with mipmaps. Loads
// of one file with the same settings share one texture.
#pragma once

#include <array>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "platform/Pixmap.h"
#include "platform/Text.h"

class TBrush;

class TTextureFilter {
public:
    UString text;
    int flags = 0;
    static std::list<std::shared_ptr<TTextureFilter>> filter_list;
};

class TTexture : public std::enable_shared_from_this<TTexture> {
public:
    enum : int {
        COLOR = 1, ALPHA = 2, MASKED = 4, MIPMAP = 8, CLAMP_U = 16, CLAMP_V = 32,
        SPHERE_MAP = 64, CUBE_MAP = 128
    };

    UString file;
    int flags = 0;
    int blend = 2;
    int coords = 0;
    float u_scale = 1, v_scale = 1;
    float u_pos = 0, v_pos = 0;
    float angle = 0;
    UString file_abs;
    int width = 0, height = 0;
    TPixmapPtr pixmap;
    std::vector<unsigned> gltex = std::vector<unsigned>(1, 0u);
    // Per name in gltex, the flags whose filtering and wrapping were last set
    // on it (-1: not yet).
    std::vector<int> gl_params = std::vector<int>(1, -1);
    std::array<TPixmapPtr, 7> cube_pixmap{};
    int no_frames = 1;
    int no_mipmaps = 0;
    // The last mip level built and sampled, -1: down to 1x1. An atlas whose
    // islands are padded for level n sets n before it is loaded: the smaller
    // levels would blend its islands into each other. A later load of the
    // file that sets no limit shares the limited texture.
    int mipmap_limit = -1;
    // Times the picture was halved before it went to the driver: a texture
    // only ever seen small (a coat on a dog at the back of a ring) keeps a
    // quarter of its memory per halving. Taken from loadHalvings() as it
    // is loaded.
    int halvings = 0;
    int cube_face = 0;
    int cube_mode = 1;

    static std::list<std::shared_ptr<TTexture>> texture_list;
    // The halvings of the textures loaded from files while it is set.
    static int& loadHalvings();

    // The creating functions fill `texture` when given, else a new one.
    // They return null when the file is missing or cannot be read.
    static TTexture* CreateTexture(int width, int height, int flags = 1, int frames = 1,
                                   TTexture* texture = nullptr);
    static TTexture* LoadTexture(const UString& file, int flags = 1, TTexture* texture = nullptr);
    static TTexture* LoadAnimTexture(const UString& file, int flags, int frame_width,
                                     int frame_height, int first_frame, int frame_count,
                                     TTexture* texture = nullptr);
    static TTexture* CreateCubeMapTexture(int width, int height, int flags,
                                          TTexture* texture = nullptr);
    static TTexture* LoadCubeMapTexture(const UString& file, int flags,
                                        TTexture* texture = nullptr);
    static TTexture* GetBrushTexture(const TBrush* brush, int index = 0);
    static void ClearTextureFilters();
    static void TextureFilter(const UString& text, int flags);
    // 1 when the file exists; else retries with the bare name (kept in file).
    static int FileFind(UString& file);
    static UString FileAbs(const UString& file);
    static TPixmapPtr AdjustPixmap(const TPixmapPtr& pixmap);
    static int Pow2Size(int n);
    static TPixmapPtr ApplyAlpha(const TPixmap& pixmap);
    // Black pixels become transparent with the average colour of their
    // non-black 3x3 neighbours; every other pixel becomes opaque.
    static void MaskBlack(TPixmap& pixmap);

    // Unlists the texture and deletes its OpenGL names. Brushes that still
    // hold it draw that layer untextured.
    void FreeTexture();
    // Reads the file again and uploads it halved `n` times, in place, so
    // that whatever holds the texture draws the new one. False (the texture
    // as it was) for a sheet, a cube map or a file that no longer reads.
    bool ReloadHalved(int n);
    void TextureBlend(int b) { blend = b; }
    void TextureCoords(int c) { coords = c; }
    void ScaleTexture(float u, float v) { u_scale = 1.0f / u; v_scale = 1.0f / v; }
    void PositionTexture(float u, float v) { u_pos = -u; v_pos = -v; }
    void RotateTexture(float a) { angle = a; }
    int TextureWidth() const { return width; }
    int TextureHeight() const { return height; }
    const UString& TextureName() const { return file_abs; }
    void SetCubeFace(int face) { cube_face = face; }
    void SetCubeMode(int mode) { cube_mode = mode; }
    void BackBufferToTex(int mipmap_level = 0, int frame = 0);
    int CountMipmaps() const { return no_mipmaps; }
    int MipmapWidth(int level) const;
    int MipmapHeight(int level) const;
    // The first listed texture loaded alike (same absolute file and settings).
    TTexture* TexInList() const;
    void FilterFlags();

    // Filtering and wrapping of the bound 2D texture for these flags
    // (mipmapped, clamped in u, in v).
    static void ApplySampling(int flags);

    // The number of the last mipmap level of a w x h image (halving to 1x1).
    static int MipmapLevels(int w, int h);
    // Column and row of sheet frame `frame` for frames fw wide in an image
    // image_width wide (left to right, then top to bottom).
    static void FramePosition(int image_width, int fw, int frame, int& col, int& row);

private:
    // The shared path of the file loaders: find the file, reuse a texture
    // loaded alike, else read, list, prepare and hand the image to `upload`.
    static TTexture* LoadFromFile(const UString& file, int flags, TTexture* given,
                                  const std::function<void(TTexture&, const TPixmap&)>& upload);
    void UploadFrames(const TPixmap& image, int frame_width, int frame_height, int first_frame,
                      int frame_count);
    void UploadCube(const TPixmap& image);
};
