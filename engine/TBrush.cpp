/*
 * Makes brushes from a colour, an image file or whatever an entity or surface already wears, then
 * edits and compares them. Brushes taken from an entity or surface are copies, so changing a
 * copy's fields leaves its source as it was. Textures come in as raw pointers and are held through
 * shared_from_this, so a slot shares ownership with the other holders.
 */
#include "engine/TBrush.h"

#include <algorithm>

#include "engine/TEntity.h"
#include "engine/TSurface.h"
#include "engine/TTexture.h"

std::shared_ptr<TBrush> TBrush::CreateBrush(float r, float g, float b) {
    auto brush = std::make_shared<TBrush>();
    brush->BrushColor(r, g, b);
    return brush;
}

std::shared_ptr<TBrush> TBrush::LoadBrush(const UString& file, int flags, float, float) {
    auto brush = std::make_shared<TBrush>();
    TTexture* t = TTexture::LoadTexture(file, flags, nullptr);
    brush->tex[0] = t ? t->shared_from_this() : nullptr;
    brush->no_texs = 1;
    return brush;
}

std::shared_ptr<TBrush> TBrush::GetEntityBrush(const TEntity* entity) {
    return entity && entity->brush ? entity->brush->Copy() : nullptr;
}

std::shared_ptr<TBrush> TBrush::GetSurfaceBrush(const TSurface* surface) {
    return surface && surface->brush ? surface->brush->Copy() : nullptr;
}

int TBrush::CompareBrushes(const TBrush* a, const TBrush* b) {
    if (!a && !b) return 1;
    if (!a || !b) return 0;
    if (a->no_texs != b->no_texs || a->red != b->red || a->green != b->green ||
        a->blue != b->blue || a->alpha != b->alpha || a->shine != b->shine ||
        a->blend != b->blend || a->fx != b->fx)
        return 0;
    for (int i = 0; i < 8; ++i) {
        const TTexture* ta = a->tex[i].get();
        const TTexture* tb = b->tex[i].get();
        if (!ta && !tb) continue;
        if (!ta || !tb) return 0;
        // Textures match by gltex, blend and coords, not by address, so two separate TTexture
        // objects can still count as equal.
        if (ta->gltex != tb->gltex || ta->blend != tb->blend || ta->coords != tb->coords) return 0;
    }
    return 1;
}

void TBrush::BrushColor(float r, float g, float b) {
    red = r / 255.0f;
    green = g / 255.0f;
    blue = b / 255.0f;
}

void TBrush::BrushTexture(TTexture* texture, int frame, int index) {
    if (index < 0 || index > 7) return;
    tex[index] = texture ? texture->shared_from_this() : nullptr;
    if (no_texs < index + 1) no_texs = index + 1;
    int last = texture ? texture->no_frames - 1 : 0;
    // With 4 frames, a request for 9 becomes 3 and -2 becomes 0. The brush has one tex_frame for
    // all layers, so the last assignment decides it.
    tex_frame = std::max(0, std::min(frame, last));
}

void TBrush::PaintFrom(const TBrush& o) {
    no_texs = o.no_texs;
    name = o.name;
    red = o.red;
    green = o.green;
    blue = o.blue;
    alpha = o.alpha;
    shine = o.shine;
    blend = o.blend;
    fx = o.fx;
    tex = o.tex;
}

bool TBrush::NeedsBlending() const {
    if (alpha < 1 || blend == 2 || blend == 3 || (fx & 32)) return true;
    // Only layer 0 is asked for the ALPHA flag; an alpha texture in a higher layer does not turn
    // blending on by itself.
    return tex[0] && (tex[0]->flags & TTexture::ALPHA);
}
