/*
 * Builds a sprite as an ordinary mesh entity holding one two-triangle quad, then works out per
 * camera the matrix it is drawn with. The setters in the header only store values; UpdateForCamera
 * turns them into mat_sp, so a change shows only after it has run again.
 */
#include "engine/TSprite.h"

#include "engine/TSurface.h"
#include "engine/TTexture.h"
#include "engine/TColTree.h"

TSprite* TSprite::CreateSprite(TEntity* parent) {
    auto* s = new TSprite();
    s->class_name = u"Sprite";
    s->is_sprite = true;
    s->col_tree = std::make_shared<TColTree>();
    s->AddParent(parent);
    s->EntityListAdd(entity_list);
    s->RebuildMat(false);
    TSurface* surf = s->CreateSurface(nullptr);
    surf->AddVertex(-1, -1, 0, 0, 1);
    surf->AddVertex(-1, 1, 0, 0, 0);
    surf->AddVertex(1, 1, 0, 1, 0);
    surf->AddVertex(1, -1, 0, 1, 1);
    surf->AddTriangle(0, 1, 2);
    surf->AddTriangle(0, 2, 3);
    s->EntityFX(1);
    return s;
}

TSprite* TSprite::LoadSprite(const UString& file, int flags, TEntity* parent) {
    TSprite* s = CreateSprite(parent);
    s->EntityTexture(TTexture::LoadTexture(file, flags, nullptr), 0, 0);
    // Without alpha or masking the sprite gets blend 3: the default flags of 1 reach this, flags
    // of 2 or 4 do not.
    if (!(flags & TTexture::ALPHA) && !(flags & TTexture::MASKED)) s->EntityBlend(3);
    return s;
}

TEntity* TSprite::CopyEntity(TEntity* parent) {
    auto* s = new TSprite();
    CopyBase(s, parent);
    CopyMeshFields(s);
    s->angle = angle;
    s->scale_x = scale_x, s->scale_y = scale_y;
    s->handle_x = handle_x, s->handle_y = handle_y;
    s->view_mode = view_mode;
    return s;
}

void TSprite::UpdateForCamera(const TEntity* camera) {
    // This mode applies the scale alone; angle and handle have no effect.
    if (view_mode == 2) {
        mat_sp = mat;
        if (scale_x != 1 || scale_y != 1) mat_sp.Scale(scale_x, scale_y, 1);
        return;
    }
    float tx = mat.grid[3][0], ty = mat.grid[3][1], tz = mat.grid[3][2];
    // Overwrites mat itself, not just mat_sp, so of the sprite's own transform only the position
    // saved above survives.
    mat = camera->mat;
    mat.grid[3][0] = tx, mat.grid[3][1] = ty, mat.grid[3][2] = tz;
    mat_sp = mat;
    if (angle != 0) mat_sp.RotateRoll(angle);
    if (scale_x != 1 || scale_y != 1) mat_sp.Scale(scale_x, scale_y, 1);
    if (handle_x != 0 || handle_y != 0) mat_sp.Translate(-handle_x, -handle_y, 0);
}
