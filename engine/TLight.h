// An entity driving one of the eight fixed-function OpenGL lights.
#pragma once

#include "engine/TEntity.h"

class TLight : public TEntity {
public:
    int light_type = 0;   // 1 directional, 2 point, 3 spot
    float range = 0.001f; // 1 / range
    float red = 1, green = 1, blue = 1;
    float inner_ang = 0, outer_ang = 45;

    static List light_list;
    static int gl_light[8];
    static int no_lights;
    static int max_lights;
    static int light_no;

    // Null once eight lights exist.
    static TLight* CreateLight(int light_type = 1, TEntity* parent = nullptr);
    TEntity* CopyEntity(TEntity* parent = nullptr) override;
    int Update() override;  // GL

    int LightRange(float r) { range = 1.0f / r; return 0; }
    int LightColor(float r, float g, float b);
    int LightConeAngles(float inner, float outer);

    // The OpenGL light id Update drives next (advances the running index).
    static int NextLightId();

protected:
    TLight() = default;
    void OnFree() override;
};
