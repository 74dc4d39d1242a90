// Both game fonts must draw every letter the texts may hold.
#pragma once

#include <string>
#include <vector>

// The characters missing from the TrueType file (empty when it covers them
// all); throws when the file cannot be read.
std::vector<char32_t> missingCharacters(const std::string& ttfPath, const std::u32string& wanted);
// The Polish letters, digits and the signs the panels print.
const std::u32string& requiredCharacters();
