// Reads the generated key/value catalogues for the tests: groups nest with
// braces, entries are "key = value, value"; look-ups ignore case.
#pragma once

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Nested groups are flattened into one map: "Speed = 3, 4" inside "Dog {" is stored under
// "dog::speed" with the values "3" and "4".
class DatFile {
public:
    // Returns false for a file that cannot be opened, unbalanced braces or a line of no known
    // form. Lines are trimmed first, so a key with nothing after its equals sign fails too.
    // Entries read before a failure stay in the map.
    bool load(const std::string& path) {
        std::ifstream in(path);
        if (!in) return false;
        std::vector<std::string> groups;
        std::string line;
        while (std::getline(in, line)) {
            line = trim(line);
            if (line.empty()) continue;
            if (line.back() == '{') {
                groups.push_back(lower(trim(line.substr(0, line.size() - 1))));
            } else if (line == "}") {
                if (groups.empty()) return false;
                groups.pop_back();
            } else if (auto eq = line.find(" = "); eq != std::string::npos) {
                std::string key;
                for (auto& g : groups) key += g + "::";
                key += lower(trim(line.substr(0, eq)));
                std::vector<std::string> vals;
                std::stringstream ss(line.substr(eq + 3));
                for (std::string v; std::getline(ss, v, ',');) {
                    v = trim(v);
                    // The length check keeps a lone quote character from being taken for a pair.
                    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
                    vals.push_back(v);
                }
                // A key that occurs again replaces the earlier values.
                entries_[key] = vals;
            } else {
                return false;
            }
        }
        return groups.empty();
    }
    // A missing key and an index past the last value both give an empty string.
    std::string str(const std::string& key, size_t i = 0) const {
        auto it = entries_.find(lower(key));
        return it != entries_.end() && i < it->second.size() ? it->second[i] : std::string();
    }
    // A missing value counts as 0; text that is not a number makes std::stof throw.
    float num(const std::string& key, size_t i = 0) const {
        std::string s = str(key, i);
        return s.empty() ? 0.f : std::stof(s);
    }
    float numOr(const std::string& key, float fallback) const {
        std::string s = str(key);
        return s.empty() ? fallback : std::stof(s);
    }
    bool has(const std::string& key) const { return entries_.count(lower(key)) > 0; }

private:
    std::map<std::string, std::vector<std::string>> entries_;
    // Trimming the carriage return lets files with Windows line ends read the same.
    static std::string trim(const std::string& s) {
        size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
        return a == std::string::npos ? "" : s.substr(a, b - a + 1);
    }
    // std::tolower needs a value in unsigned char range, hence the parameter type.
    static std::string lower(std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    }
};
