// Renders the generated dogs with the game's engine, lit and framed as the
// in-game screen does, for looking at them: every breed at frame 2, and one
// breed's animations and tricks on contact sheets.
//
//   furbel_dog_render <program folder> <output folder> [breed file name]
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Commands.h"
#include "engine/TFlint2D.h"
#include "engine/TCamera.h"
#include "engine/TGlobal.h"
#include "engine/TLight.h"
#include "engine/TMesh.h"
#include "engine/TTexture.h"
#include "game/dog/CoatAtlas.h"
#include "platform/Draw2D.h"
#include "platform/Files.h"
#include "platform/Pixmap.h"
#include "platform/Window.h"
#include "tools/dog/TClips.h"
#include "tools/dog/TDogFactory.h"

using namespace dog;

namespace {

struct Shown {
    TMesh* mesh;
    TMesh* shadow;
};

TMesh* loadDog(const std::string& mesh, const std::string& tex) {
    TMesh* m = LoadAnimMesh(fromUtf8(mesh));
    // Loaded as the game loads a coat: its mip chain stops where its padding does.
    auto coat = std::make_shared<TTexture>();
    coat->mipmap_limit = kCoatMipmapLevels;
    if (TTexture* t = TTexture::LoadTexture(fromUtf8(tex), 1, coat.get())) EntityTexture(m, t);
    return m;
}

void place(TMesh* m, TMesh* shadow, float x, float y, float z, float yaw, float scale) {
    PositionEntity(m, x, y, z);
    RotateEntity(m, 0, yaw + kFileYawOffset, 0);
    ScaleEntity(m, scale, scale, scale);
    ShowEntity(m);
    if (shadow) {
        PositionEntity(shadow, x, y, z);
        RotateEntity(shadow, 0, yaw + kFileYawOffset, 0);
        ScaleEntity(shadow, 0.5f * scale / 0.5f, 1, 0.5f * scale / 0.5f);
        ShowEntity(shadow);
    }
}

void shoot(const std::string& path) {
    SetClsColor(255, 244, 224);
    Cls();
    TFlint2D::EndPane2D();
    TGlobal::RenderWorld();
    TFlint2D::BeginPane2D();
    TPixmap p = GrabBackBuffer();
    if (!SavePixmapAsPng(p, fromUtf8(path))) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    Flip();
}

void sheet(const TTrack& track, const std::string& mesh, const std::string& tex, float scale,
           const std::string& out) {
    std::vector<TMesh*> shown;
    int cols = 6;
    size_t n = track.placed.size();
    int rows = int((n + size_t(cols) - 1) / size_t(cols));
    TMesh* base = loadDog(mesh, tex);
    HideEntity(base);
    for (size_t i = 0; i < n; ++i) {
        TMesh* m = static_cast<TMesh*>(CopyEntity(base));
        const TPlaced& p = track.placed[i];
        float x = -1150 + 460.f * float(int(i) % cols), y = 380 - 1200.f / float(rows) * float(int(i) / cols) * 1.1f;
        place(m, nullptr, x, y - 300, 200, 200, scale);
        SetAnimTime(m, float(p.start) + 0.5f * float(p.end - p.start));
        shown.push_back(m);
    }
    shoot(out);
    for (TMesh* m : shown) FreeEntity(m);
    FreeEntity(base);
}

// One breed at frame 2 from the front, three-quarters, the side and behind,
// one picture each, filling it (the contact sheet script puts them in rows).
void views(const TBreed& breed, const std::string& out, TCamera* cam) {
    std::string file = "gfx/psy/" + breed.file;
    TMesh* m = loadDog(file + ".b3d", file + ".png");
    // Every breed's mouth is at one height; a long one is drawn smaller so
    // that its side and back fit the picture too.
    const float scale = 1.2f / kFileScale * std::min(1.f, 450.f / std::max(MeshDepth(m), 1.f));
    // From behind a long one stands further off, or its hind paws, close
    // to the camera, leave the picture.
    const float behind = 300 + 0.5f * std::max(0.f, MeshDepth(m) - 450.f) * scale;
    const float yaws[4] = {0, 35, 90, 180};  // the file faces the camera at 0
    const char* names[4] = {"front", "quarter", "side", "back"};
    for (int i = 0; i < 4; ++i) {
        PositionEntity(m, 0, -470, i == 3 ? behind : 300);
        RotateEntity(m, 0, yaws[i], 0);
        ScaleEntity(m, scale, scale, scale);
        ShowEntity(m);
        SetAnimTime(m, 2);
        shoot(out + "_" + names[i] + ".png");
    }
    // The face up close with the lids shut, half way through a blink.
    for (const TPlaced& p : normalTrack().placed)
        if (p.clip->id == "mrugniecie") {
            RotateEntity(m, 0, 25, 0);
            SetAnimTime(m, 0.5f * float(p.start + p.end));
            TEntity* head = FindChild(m, U8("head"));
            if (!head) break;
            float hx = EntityX(head, 1), hy = EntityY(head, 1), hz = EntityZ(head, 1);
            const float away = 900;
            PositionEntity(cam, hx + away * 0.25f, hy + away * 0.15f, hz - away);
            PointEntity(cam, head);
            shoot(out + "_blink.png");
            PositionEntity(cam, 0, 0, -1000);
            RotateEntity(cam, 0, 0, 0);
        }
    FreeEntity(m);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: furbel_dog_render <program folder> <output folder> [breed]\n");
        return 2;
    }
    std::string out = argv[2];
    std::string focus = argc > 3 ? argv[3] : "labrador";
    if (!ChangeDir(argv[1])) return 1;
    TGlobal::Graphics3D(800, 600, 0, 2, 60);
    TFlint2D::BeginPane2D();

    // The in-game screen's camera and lights.
    TMesh* target = CreateMesh();
    TCamera* cam = CreateCamera();
    PositionEntity(cam, 0, 600, -1000);
    PointEntity(cam, target);
    CameraRange(cam, 1, 8000);
    CameraClsMode(cam, 0, 1);
    AmbientLight(140, 140, 140);
    TLight* l1 = CreateLight(1);
    LightRange(l1, 3000);
    RotateEntity(l1, 60, -90, 0);
    TLight* l2 = CreateLight(1);
    LightRange(l2, 6000);
    MoveEntity(l2, 0, -300, 1000);
    RotateEntity(l2, 0, 90, 0);

    TMesh* shadowBase = LoadAnimMesh(U8("gfx/3d/cien.b3d"));
    if (TTexture* t = LoadTexture(U8("gfx/cien.png"), 1)) EntityTexture(shadowBase, t);
    HideEntity(shadowBase);

    // Each breed from four sides, seen level from in front, with room for
    // a chihuahua's ears and a long dog's hind paws close to the camera.
    PositionEntity(cam, 0, 0, -1000);
    RotateEntity(cam, 0, 0, 0);
    CameraZoom(cam, 1.0f);
    for (const TBreed& b : breeds()) views(b, out + "/views_" + b.file, cam);
    CameraZoom(cam, 1);
    PositionEntity(cam, 0, 600, -1000);
    PointEntity(cam, target);

    // Every breed at frame 2, as the carousel shows it, at its in-game size.
    std::vector<Shown> dogs;
    const auto& list = breeds();
    float focusScale = 0.5f;
    for (size_t i = 0; i < list.size(); ++i) {
        TDogBuild d = buildRig(list[i]);
        float ms = list[i].scale / d.k;
        if (list[i].file == focus) focusScale = 0.5f * ms;
        std::string mesh = "gfx/psy/" + list[i].file + ".b3d", tex = "gfx/psy/" + list[i].file + ".png";
        TMesh* m = loadDog(mesh, tex);
        TMesh* s = static_cast<TMesh*>(CopyEntity(shadowBase));
        int col = int(i) % 5, row = int(i) / 5;
        place(m, s, -900 + 450.f * float(col), -250, 700 - 550.f * float(row), 200, 0.5f * ms);
        SetAnimTime(m, 2);
        dogs.push_back({m, s});
    }
    shoot(out + "/render_breeds.png");
    for (auto& d : dogs) {
        HideEntity(d.mesh);
        HideEntity(d.shadow);
    }
    // Toys in the mouth: the rope during the tug, the ball carried in the
    // run, each a child of the dog mesh posed with the dog's frame time.
    {
        TMesh* rope = LoadAnimMesh(U8("gfx/3d/sznor.b3d"));
        TMesh* ball = LoadAnimMesh(U8("gfx/3d/pilka_gum.b3d"));
        if (TTexture* t = LoadTexture(U8("gfx/3d/pilka_gum.png"), 1)) EntityTexture(ball, t);
        HideEntity(rope);
        HideEntity(ball);
        const TTrack& track = normalTrack();
        auto frameOf = [&](const char* id, float at) {
            for (const TPlaced& p : track.placed)
                if (p.clip->id == id) return float(p.start) + at * float(p.end - p.start);
            return 0.f;
        };
        std::vector<TEntity*> shown;
        for (size_t i = 0; i < list.size(); ++i) {
            TDogBuild d = buildRig(list[i]);
            float ms = list[i].scale / d.k;
            TMesh* m = loadDog("gfx/psy/" + list[i].file + ".b3d", "gfx/psy/" + list[i].file + ".png");
            int col = int(i) % 5, row = int(i) / 5;
            bool tug = i % 2 == 0;
            TEntity* toy = CopyEntity(tug ? rope : ball, m);
            ShowEntity(toy);
            place(m, nullptr, -900 + 450.f * float(col), -250, 700 - 550.f * float(row), 160, 0.5f * ms);
            float t = tug ? frameOf("przeciaganie", 0.3f) : frameOf("bieg", 0.4f);
            SetAnimTime(m, t);
            SetAnimTime(toy, t);
            shown.push_back(m);
        }
        shoot(out + "/render_toys.png");
        for (TEntity* e : shown) HideEntity(e);
    }
    std::string mesh = "gfx/psy/" + focus + ".b3d", tex = "gfx/psy/" + focus + ".png";
    sheet(normalTrack(), mesh, tex, focusScale * 0.8f, out + "/render_" + focus + "_anims.png");
    sheet(trickTrack(), "gfx/psy/" + focus + "_sztuczki.b3d", tex, focusScale * 0.8f,
          out + "/render_" + focus + "_tricks.png");
    CloseWindow();
    return 0;
}
