// libFuzzer target: the B3D reader on arbitrary bytes, then a pose and a
// pick of whatever it built. Nothing may crash, hang or read out of bounds;
// the reader's own errors are the only exceptions allowed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/B3DReader.h"
#include "engine/TEntity.h"
#include "engine/TMesh.h"
#include "engine/TPick.h"
#include "platform/Console.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        TModel::textureLoader() = [](const UString&, int, TTexture*) -> TTexture* {
            return nullptr;
        };
        return true;
    }();
    (void)quiet;
    std::vector<uint8_t> bytes(data, data + size);
    try {
        if (TMesh* mesh = TModel::LoadAnimB3DFromMemory(bytes, nullptr)) {
            mesh->SetAnimTime(1.5f, 0);
            mesh->SetAnimTime(-7.25f, 0);
            mesh->Animate(2, 0.5f, 0, 3);
            mesh->EntityPickMode(2, 0);
            TPick::LinePick(-10, 0.1f, 0.2f, 20, 0, 0, 0.5f);
            mesh->ExtractAnimSeq(0, 1000000, 0);
            mesh->SetAnimTime(3, mesh->no_seqs);
        }
    } catch (const TUncaughtError&) {
    }
    while (!TEntity::entity_list.empty()) TEntity::entity_list.front()->FreeEntity();
    return 0;
}
