// The key/value data-file reader on arbitrary bytes: parsing, the tree's
// text form and look-ups along paths taken from the parsed tree itself.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Text.h"
#include "toolkit/datafile/TKelFile.h"

namespace {

void lookUpAlongTree(const TKelFile& file) {
    const TKelGroup* g = file._grupa.get();
    UString prefix;
    // Follows the first subgroup a few levels down, asking for each entry
    // through the file's own path look-up, in and out of range.
    for (int depth = 0; g && depth < 8; ++depth) {
        for (const TKelEntry& e : g->_listaWpisow) {
            const UString path = prefix + e._id;
            (void)file.getString(path, 0);
            (void)file.getFloat(path, int(e._value.size()));
            (void)file.getString(LowerCase(path), -1);
            (void)e.toTxt();
        }
        if (g->_listaGrup.empty()) break;
        g = g->_listaGrup.front().get();
        prefix += g->_id + u"::";
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TKelFile file;
    file.LoadFromText(fromLatin1(bytes), u"data/fuzz.dat");
    lookUpAlongTree(file);
    (void)file.getString(u"a::b::c", 1);
    return 0;
}
