/*
 * Builds the text of the game's catalogues in memory, as nested name { key = value } blocks, and
 * separately puts text on disk. The three text builders return strings and touch no files; the
 * caller passes each result to the writer, which knows nothing of the format. Numbered entries
 * count from 1 and follow the order of the lists passed in.
 */
#include "tools/dog/TDataFiles.h"

#include "tools/dog/TDogMeshWriter.h"
#include "tools/dog/TProps.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace dog {

namespace {

// Keeps four significant digits, so 1.23456 gives 1.235; large values turn to exponent form,
// 123456 giving 1.235e+05.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", double(v));
    return buf;
}

// Nothing is escaped, so s must not contain a quote itself.
std::string str(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// Each entry's breed pointer is dereferenced unchecked and must be set; an empty list still gives
// a valid block with ilosc = 0.
std::string rasyDat(const std::vector<TBreedOut>& list) {
    std::ostringstream o;
    o << "rasy {\n\tilosc = " << list.size() << "\n";
    for (size_t i = 0; i < list.size(); ++i) {
        const TBreedOut& b = list[i];
        float s = b.scale;
        o << "\trasa" << i + 1 << " {\n";
        auto key = [&](const std::string& k, const std::string& v) { o << "\t\t" << k << " = " << v << "\n"; };
        key("id", str(b.breed->id));
        key("txt", str(b.txt));
        key("tytul", "1");
        key("opis", "2");
        key("mesh", str(b.mesh));
        key("dodajnikKata", std::to_string(kFileYawOffset));
        key("scale", num(s));
        key("tekstury", "1");
        key("tex1", str(b.texture));
        key("sound", str(b.breed->sound));
        // The shadow follows the dog's shown size on each screen: the mesh is
        // scaled by 0.5 x scale x the screen's update factor; the shadow
        // model fits a dog of kShadowBreedScale.
        for (auto [name, factor] : {std::pair{"cienKapieli", 4.f}, {"cienSzczotkowania", 4.f},
                                    {"cienKonkursuPieknosci", 6.f}, {"cienKonkursuPosluszenstwa", 1.f},
                                    {"cienToru", 1.f}}) {
            key(std::string(name) + "X", "0");
            key(std::string(name) + "Y", "1");
            key(std::string(name) + "Z", "0");
            // At a scale equal to kShadowBreedScale, factors 4, 6 and 1 give 2, 3 and 0.5.
            key(std::string(name) + "S", num(0.5f * factor * s / kShadowBreedScale));
        }
        key("dodajnikCieniaY", "1");
        key("dodajnikCieniaZ", "0");
        key("pozycja0", "0");
        key("pozycja1", "0");
        key("pozycja2", "0");
        key("podiumAdd", "0");
        o << "\t\tcechy {\n";
        // The order must match the breed's traits array, since names and value pairs are joined by
        // index.
        const char* traits[5] = {"posluszenstwo", "inteligencja", "sprawnosc", "wesolosc", "czujnosc"};
        for (int t = 0; t < 5; ++t)
            o << "\t\t\t" << traits[t] << " = " << b.breed->traits[t][0] << ", " << b.breed->traits[t][1] << "\n";
        o << "\t\t}\n\t}\n";
    }
    o << "}\n";
    return o.str();
}

std::string animacjeDat(const TTrack& normal, const TTrack& tricks) {
    std::ostringstream o;
    // The two blocks share a layout but not their key names, down to the case of End and end, so
    // these are parameters.
    auto group = [&](const char* name, const char* count, const char* item, const char* endKey, const TTrack& t) {
        o << name << " {\n\t" << count << " = " << t.placed.size() << "\n";
        for (size_t i = 0; i < t.placed.size(); ++i) {
            const TPlaced& p = t.placed[i];
            o << "\t" << item << i + 1 << " {\n";
            o << "\t\tid = " << str(p.clip->id) << "\n";
            o << "\t\tstart = " << p.start << "\n";
            o << "\t\t" << endKey << " = " << p.end << "\n";
            o << "\t\tspeed = " << num(p.clip->speed) << "\n";
            o << "\t}\n";
        }
        o << "}\n";
    };
    group("animacje", "ilosc", "anim", "End", normal);
    group("sztuczki", "i", "sztuczka", "end", tricks);
    return o.str();
}

std::string breedText(const TBreed& b) { return "\xEF\xBB\xBF" + b.title + "\n" + b.opis + "\n"; }

bool writeFile(const std::string& path, const std::string& text) {
    std::error_code ec;
    // The error is ignored on purpose: a bare file name has no parent to create, and a folder that
    // is really missing makes the open below fail.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Binary mode keeps line ends as plain \n on Windows too.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    // Flushing here brings out late write errors, such as a full disk, while they can still be
    // returned.
    return bool(out.flush());
}

}  // namespace dog
