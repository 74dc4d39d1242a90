// Surface appearance: colour, alpha, shine, blend, effects and 8 texture
// layers. Brushes share their textures; Copy() is shallow on them.
#pragma once

#include <array>
#include <memory>

#include "platform/Text.h"

class TTexture;
class TEntity;
class TSurface;

class TBrush {
public:
    int no_texs = 0;
    UString name;
    float red = 1, green = 1, blue = 1;
    float alpha = 1;
    float shine = 0;
    int blend = 0;
    int fx = 0;
    int tex_frame = 0;
    std::array<std::shared_ptr<TTexture>, 8> tex{};

    static std::shared_ptr<TBrush> CreateBrush(float r = 255, float g = 255, float b = 255);
    // Slot 0 = LoadTexture(file, flags); the scale arguments are unused.
    static std::shared_ptr<TBrush> LoadBrush(const UString& file, int flags = 1, float u_scale = 1,
                                             float v_scale = 1);
    static std::shared_ptr<TBrush> GetEntityBrush(const TEntity* entity);
    static std::shared_ptr<TBrush> GetSurfaceBrush(const TSurface* surface);
    // 1 when the two brushes draw alike (name and tex_frame are ignored).
    static int CompareBrushes(const TBrush* a, const TBrush* b);

    std::shared_ptr<TBrush> Copy() const { return std::make_shared<TBrush>(*this); }
    void FreeBrush() {}
    void BrushColor(float r, float g, float b);
    void BrushAlpha(float a) { alpha = a; }
    void BrushShininess(float s) { shine = s; }
    // A null texture empties the slot (frame 0); no_texs still rises.
    void BrushTexture(TTexture* texture, int frame = 0, int index = 0);
    void BrushBlend(int b) { blend = b; }
    void BrushFX(int f) { fx = f; }
    // The values PaintEntity/PaintSurface copy (the receiver keeps tex_frame).
    void PaintFrom(const TBrush& other);
    // Whether drawing with this brush needs blending (Alpha test of meshes).
    bool NeedsBlending() const;
};
