// A mesh of one textured quad that normally faces the camera.
#pragma once

#include "engine/TMesh.h"

class TSprite : public TMesh {
public:
    float angle = 0;
    float scale_x = 1, scale_y = 1;
    float handle_x = 0, handle_y = 0;
    int view_mode = 1;  // 2: own orientation; other: faces the camera

    static TSprite* CreateSprite(TEntity* parent = nullptr);
    static TSprite* LoadSprite(const UString& file, int flags = 1, TEntity* parent = nullptr);
    TEntity* CopyEntity(TEntity* parent = nullptr) override;

    int RotateSprite(float a) { angle = a; return 0; }
    int ScaleSprite(float x, float y) { scale_x = x; scale_y = y; return 0; }
    int HandleSprite(float x, float y) { handle_x = x; handle_y = y; return 0; }
    int SpriteViewMode(int mode) { view_mode = mode; return 0; }

    // Builds mat_sp for drawing through `camera` (see TGlobal::UpdateSprites).
    void UpdateForCamera(const TEntity* camera);

protected:
    TSprite() = default;
};
