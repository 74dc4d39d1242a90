/*
 * Builds the prop models and their pictures in memory and returns them without writing to disk.
 * Solid props start as pieces, cross sections strung along a path, which addSolid tessellates and
 * appends to a mesh as one surface each. Toys then pass through carried, which converts them for
 * the file and binds them to one bone keyed from the mouth transforms. Surfaces name their brush
 * by number, so those numbers must match the order of the model's brush list.
 */
#include "tools/dog/TProps.h"

#include "tools/dog/TDogMeshWriter.h"

namespace dog {

namespace {

b3d::Vec3 vec(const V3& v) { return {v.x, v.y, v.z}; }

b3d::Brush colourBrush(const std::string& name, unsigned rgb, float shine = 0.2f) {
    Rgb c = hex(rgb);
    b3d::Brush b;
    b.name = name;
    b.r = c.r, b.g = c.g, b.b = c.b, b.shininess = shine;
    return b;
}

// Adds a tessellated piece to a mesh as its own surface with `brush`.
void addSolid(b3d::Mesh& mesh, const TPiece& piece, int brush) {
    TSkinnedMesh part = tessellate({piece});
    // Taken before the insert, as the new triangles count from it: with 100 vertices already
    // there, corners 0, 1, 2 become 100, 101, 102. Only vertices and triangles are copied, so the
    // piece's bone weights are dropped.
    int base = int(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), part.mesh.vertices.begin(), part.mesh.vertices.end());
    b3d::Surface s;
    s.brush = brush;
    for (auto t : part.mesh.surfaces[0].triangles) s.triangles.push_back({t.a + base, t.b + base, t.c + base});
    mesh.surfaces.push_back(s);
}

// The sections lie on a sphere along z: at 0.7071 r from the centre the radius is also 0.7071 r,
// since the two squares add up to r squared. Zero radii close the poles.
TPiece ball(V3 c, float r, int around, int rings) {
    TPiece p(PartTorso, {0, 1, 0}, around, rings, {0, 0, 1, 1});
    p.add(c - V3{0, 0, r}, 0, only(0));
    p.add(c - V3{0, 0, r * 0.7071f}, r * 0.7071f, only(0));
    p.add(c, r, only(0));
    p.add(c + V3{0, 0, r * 0.7071f}, r * 0.7071f, only(0));
    p.add(c + V3{0, 0, r}, 0, only(0));
    return p;
}

// The tips reach r beyond a and b, so the whole length is the distance plus 2r. The two points
// must differ, or there is no direction to build along.
TPiece rod(V3 a, V3 b, float r, V3 up, int around = 10) {
    TPiece p(PartTorso, up, around, 6, {0, 0, 1, 1});
    V3 d = normalize(b - a);
    p.add(a - d * r, 0, only(0));
    p.add(a, r, only(0));
    p.add(lerp(a, b, 0.5f), r, only(0));
    p.add(b, r, only(0));
    p.add(b + d * r, 0, only(0));
    return p;
}

// A toy mesh skinned to one bone that holds it in the mouth.
b3d::Model carried(const std::string& name, b3d::Mesh mesh, const std::vector<Xf>& mouth,
                   std::vector<b3d::Brush> brushes, std::vector<b3d::Texture> textures = {}) {
    b3d::Model m;
    m.textures = std::move(textures);
    m.brushes = std::move(brushes);
    m.root.name = name;
    // Done for carried toys only; shadowModel and brushModel keep their coordinates as written.
    for (b3d::Vertex& v : mesh.vertices) v.pos = vec(sized({v.pos[0], v.pos[1], v.pos[2]}));
    m.root.mesh = std::move(mesh);
    // Keys are numbered from 0, so 101 transforms give keys 0 to 100 and a frame count of 100. The
    // list must not be empty.
    m.root.animFrames = int32_t(mouth.size()) - 1;
    b3d::Node bone;
    bone.name = "uchwyt";
    bone.bone = true;
    // Full weight on every vertex makes the toy move rigidly, the rope included.
    for (size_t v = 0; v < m.root.mesh->vertices.size(); ++v) bone.weights.push_back({int32_t(v), 1.f});
    for (size_t f = 0; f < mouth.size(); ++f) {
        const Xf x{fileFacing() * mouth[f].rot, filed(mouth[f].pos)};  // with the dog's turn and size in its file
        bone.keys.push_back({int32_t(f), vec(x.pos), std::nullopt,
                             b3d::fileQuat({x.rot.w, x.rot.x, x.rot.y, x.rot.z})});
    }
    m.root.children.push_back(std::move(bone));
    return m;
}

}  // namespace

b3d::Model shadowModel(float length, float width) {
    // A flat disc in the floor plane, facing up; the picture gives the soft
    // edge.
    b3d::Model m;
    // Multiplied over the picture behind, so white leaves it as it is; this
    // works with the colour-only texture flag the game loads it with.
    m.textures.push_back({"cien.png", 1, 2});
    b3d::Brush b = colourBrush("cien", 0xffffff, 0);
    b.fx = 1;
    b.blend = 2;
    b.textures = {0};
    m.brushes.push_back(b);
    m.root.name = "cien";
    b3d::Mesh mesh;
    mesh.brush = 0;
    const int n = 24;
    b3d::Vertex c;
    c.pos = {0, 1, 0};
    c.uv = {0.5f, 0.5f};
    mesh.vertices.push_back(c);
    // One step more than n repeats the first rim point as vertex 25, so the last triangle can use
    // i + 1 without wrapping round.
    for (int i = 0; i <= n; ++i) {
        float a = 2 * kPi * float(i) / float(n);
        b3d::Vertex v;
        v.pos = {std::cos(a) * width * 0.5f, 1, std::sin(a) * length * 0.5f};
        v.uv = {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)};
        mesh.vertices.push_back(v);
    }
    b3d::Surface s;
    s.brush = 0;
    for (int i = 1; i <= n; ++i) {
        // Seen from above (+y), clockwise in interface coordinates.
        V3 a{0, 1, 0}, p{mesh.vertices[size_t(i)].pos[0], 1, mesh.vertices[size_t(i)].pos[2]},
            q{mesh.vertices[size_t(i + 1)].pos[0], 1, mesh.vertices[size_t(i + 1)].pos[2]};
        // With positive sizes the angle runs from +x to +z, the product's y is negative and the
        // swapped order is used, such as 0, 2, 1 for the first triangle. The test keeps the disc
        // facing up if one size is negative.
        if (cross(p - a, q - a).y > 0)
            s.triangles.push_back({0, i, i + 1});
        else
            s.triangles.push_back({0, i + 1, i});
    }
    mesh.surfaces.push_back(s);
    m.root.mesh = mesh;
    return m;
}

TImage shadowImage(int size) {
    TImage img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres mapped to -1..1, so d = 1 is the rim of the disc in the model's
            // texture coordinates.
            float dx = (float(x) + 0.5f) / float(size) * 2 - 1, dy = (float(y) + 0.5f) / float(size) * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // The tint is 0.6 strong up to d = 0.3 and fades out at 0.96. That is short of the
            // rim, so the multiplied edge is white and leaves no visible outline.
            float a = 0.6f * (1 - smooth((d - 0.3f) / 0.66f));
            img.set(x, y, mix({1, 1, 1}, hex(0x5a4a40), a));
        }
    return img;
}

b3d::Model brushModel() {
    b3d::Model m;
    // The order matters: addSolid below gives 0 to the handle and 1 to the bristles.
    m.brushes = {colourBrush("rekojesc", 0xA1887F, 0.4f), colourBrush("wlosie", 0xF2B84B, 0.1f)};
    m.root.name = "szczota";
    b3d::Mesh mesh;
    // No brush for the mesh as a whole; each surface names its own.
    mesh.brush = -1;
    TPiece handle(PartTorso, {0, 1, 0}, 12, 10, {0, 0, 1, 1});
    handle.add({0, 0, -160}, 0, only(0));
    handle.add({0, 0, -150}, 22, 14, 14, only(0));
    handle.add({0, 0, -40}, 26, 16, 16, only(0));
    handle.add({0, 0, 40}, 60, 20, 20, only(0));
    handle.add({0, 0, 120}, 62, 20, 20, only(0));
    handle.add({0, 0, 150}, 0, only(0));
    addSolid(mesh, handle, 0);
    TPiece bristles(PartTorso, {0, 1, 0}, 12, 6, {0, 0, 1, 1});
    bristles.add({0, -22, 20}, 0, only(0));
    bristles.add({0, -22, 35}, 52, 4, 26, only(0));
    bristles.add({0, -22, 130}, 54, 4, 26, only(0));
    bristles.add({0, -22, 140}, 0, only(0));
    addSolid(mesh, bristles, 1);
    m.root.mesh = mesh;
    return m;
}

TImage ballImage(int size) {
    TImage img(size, size);
    Rgb red = hex(0xE5677D), cream = hex(0xFFF4E0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // A ring of stripe around the ball: v runs pole to pole.
            float v = (float(y) + 0.5f) / float(size);
            // Full cream within 0.08 of the middle, all red from 0.11 on: in a picture 100 rows
            // high the solid stripe covers rows 42 to 57.
            float band = 1 - smooth((std::fabs(v - 0.5f) - 0.08f) / 0.03f);
            img.set(x, y, mix(red, cream, band));
        }
    return img;
}

// Each toy is modelled around the origin, which its bone carries to the mouth. Offsets in the
// shapes below therefore decide where the dog holds it.
std::vector<std::pair<TToy, b3d::Model>> toyModels(const std::vector<Xf>& mouth) {
    std::vector<std::pair<TToy, b3d::Model>> out;
    {
        b3d::Mesh mesh;
        addSolid(mesh, ball({0, 0, 0}, 42, 16, 12), 0);
        for (auto& v : mesh.vertices) v.uv = {v.uv[0], v.uv[1]};
        b3d::Brush b = colourBrush("pilka", 0xffffff, 0.5f);
        // Points at the single texture passed to carried. The brush is white so that it does not
        // tint the picture.
        b.textures = {0};
        out.push_back({{"PILKA-GUM", "gfx/3d/pilka_gum.b3d", "rubber ball, textured with gfx/3d/pilka_gum.png by the game"},
                       carried("pilka_gum", mesh, mouth, {b}, {{"pilka_gum.png"}})});
    }
    {
        b3d::Mesh mesh;
        addSolid(mesh, ball({0, 0, 0}, 36, 14, 10), 0);
        out.push_back({{"PILKA-TENIS", "gfx/3d/pilka_tenis.b3d", "tennis ball, brush colour"},
                       carried("pilka_tenis", mesh, mouth, {colourBrush("tenis", 0xD4E157, 0.1f)})});
    }
    {
        // A chew bone held crosswise in the mouth.
        b3d::Mesh mesh;
        addSolid(mesh, rod({-70, 0, 0}, {70, 0, 0}, 16, {0, 1, 0}), 0);
        // Knobs of radius 22 with centres 32 apart overlap each other and the rod's ends. They
        // stay separate surfaces that merely intersect, and the bone spans 200 in all.
        for (float sx : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f}) addSolid(mesh, ball({sx * 78, 0, sz * 16}, 22, 10, 8), 0);
        out.push_back({{"KOSC", "gfx/3d/kosc.b3d", "chew bone, brush colour"},
                       carried("kosc", mesh, mouth, {colourBrush("kosc", 0xF3E2C2, 0.3f)})});
    }
    {
        // A flying ring, held by its rim.
        b3d::Mesh mesh;
        TPiece ring(PartTorso, {0, 1, 0}, 10, 24, {0, 0, 1, 1});
        const int n = 13;
        for (int i = 0; i < n; ++i) {
            // Dividing by n - 1 puts the last section on the first and closes the ring in steps of
            // 30 degrees. The centre is at z = -60, so the rim at 90 degrees passes z = 10 and its
            // tube of radius 12 encloses the origin.
            float a = 2 * kPi * float(i) / float(n - 1);
            ring.add({std::cos(a) * 70, 0, std::sin(a) * 70 - 60}, 12, only(0));
        }
        addSolid(mesh, ring, 0);
        out.push_back({{"RINGO", "gfx/3d/ringo.b3d", "throwing ring, brush colour"},
                       carried("ringo", mesh, mouth, {colourBrush("ringo", 0x4DB6AC, 0.3f)})});
    }
    {
        // The tug rope: knotted at both ends, held in the middle of one end,
        // running forward to the player's hand.
        b3d::Mesh mesh;
        TPiece rope(PartTorso, {1, 0, 0}, 10, 24, {0, 0, 1, 1});
        rope.add({0, 0, -50}, 0, only(0));
        for (int i = 0; i <= 8; ++i) {
            float t = float(i) / 8;
            // Sags by 60 at the middle, where t = 0.5 and z = 170, and returns to y = 0 at both
            // ends.
            rope.add({0, -60 * std::sin(kPi * t), -40 + 420 * t}, 14, only(0));
        }
        rope.add({0, 0, 400}, 0, only(0));
        addSolid(mesh, rope, 0);
        // The knots reach from -56 to -4 and from 359 to 411, which hides the rope's tips at -50
        // and 400.
        addSolid(mesh, ball({0, 0, -30}, 26, 10, 8), 1);
        addSolid(mesh, ball({0, 0, 385}, 26, 10, 8), 1);
        out.push_back({{"SZNOR", "gfx/3d/sznor.b3d", "tug rope: the game poses it with the dog's frame time"},
                       carried("sznor", mesh, mouth,
                               {colourBrush("sznur", 0xE5677D, 0.1f), colourBrush("wezel", 0xFFF4E0, 0.1f)})});
    }
    return out;
}

}  // namespace dog
