// The demo's pictures, drawn in the game's palette and saved as PNG files.
#pragma once

#include <string>

// Writes demo_gfx/*.png into `folder`; false when a file cannot be written.
bool writeDemoPictures(const std::string& folder);
