// The switch between the platform's 2D drawing state and the engine's 3D
// state around each render, and debug text inside the 3D view.
#pragma once

#include <string>

class TFlint2D {
public:
    // Back to 2D after a render; a pop without a saved state is tolerated.
    static int BeginPane2D();
    // Saves the 2D state and sets up the 3D state.
    static int EndPane2D();
    static int Text(int x, int y, const std::string& text);
};
