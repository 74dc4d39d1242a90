/*
 * Poses the dog's mesh and rasterizes it in software into PNG pictures. A frame first goes through
 * pose, which gives skinned vertices in model space; draw then turns them by a view, projects them
 * without perspective and fills the pixels that pass the depth test. Several draw calls may share
 * one canvas, and then they share its depth too. writeSheet reads back the _views.png files that
 * writePreviews saves, so for each breed writePreviews has to run first with the same folder.
 */
#include "tools/dog/TPreview.h"

#include <cairo.h>

#include <algorithm>
#include <limits>

namespace dog {

namespace {

struct TView {
    Q rot;          // model to view
    float scale;    // pixels per model unit
    float cx, cy;   // where the model origin lands
};

struct TCanvas {
    TImage img;
    // One value per pixel, row by row. It starts at the largest float, so the first surface on a
    // pixel wins over the background; smaller is nearer.
    std::vector<float> depth;
    TCanvas(int w, int h) : img(w, h), depth(size_t(w) * size_t(h), std::numeric_limits<float>::max()) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.set(x, y, hex(0xFFF4E0));
    }
};

struct TVert {
    V3 p, n;
    float u, v;
};

// Skins the rest mesh with a frame: each vertex follows its bones.
std::vector<TVert> pose(const TDogBuild& d, const Frame* frame) {
    // A null frame returns the rest mesh as it is and never touches the skeleton or the weights.
    const b3d::Mesh& m = d.skin.mesh;
    std::vector<TVert> out(m.vertices.size());
    Frame w{};
    if (frame) w = d.skeleton->world(*frame);
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        const auto& v = m.vertices[i];
        V3 p{v.pos[0], v.pos[1], v.pos[2]}, n{v.normal[0], v.normal[1], v.normal[2]};
        if (frame) {
            V3 sp, sn;
            for (auto& [bone, wt] : d.skin.weights[i]) {
                // The vertex is taken relative to the bone's joint, moved by the bone's world
                // transform, and the results are averaged by weight. Weights of 0.75 and 0.25 with
                // results at x = 4 and x = 8 give 5. They must add up to one, or the vertex drifts
                // toward or away from the origin.
                sp += w[size_t(bone)].apply(p - d.skeleton->joint(Bone(bone))) * wt;
                sn += w[size_t(bone)].rot.rotate(n) * wt;
            }
            // Blending rotated normals shortens them, so the length is restored here.
            p = sp, n = normalize(sn);
        }
        out[i] = {p, n, v.uv[0], v.uv[1]};
    }
    return out;
}

void draw(TCanvas& c, const TDogBuild& d, const TImage& coat, const std::vector<TVert>& verts, const TView& view) {
    V3 light = normalize(V3{-0.4f, 0.8f, -0.5f});
    int W = c.img.width(), H = c.img.height();
    for (const auto& t : d.skin.mesh.surfaces[0].triangles) {
        const TVert* v[3] = {&verts[size_t(t.a)], &verts[size_t(t.b)], &verts[size_t(t.c)]};
        V3 s[3];
        for (int k = 0; k < 3; ++k) {
            V3 q = view.rot.rotate(v[k]->p);
            // Image rows run downward while y points up, hence the minus: with cy 290 and scale
            // 0.2, a height of 1000 lands on row 90. z stays unscaled, as it is only compared.
            s[k] = {view.cx + q.x * view.scale, view.cy - q.y * view.scale, q.z};
        }
        // Twice the signed area. Dividing by it below makes the inside weights positive for either
        // winding, so back faces are drawn too and the depth test hides them. Slivers near zero
        // would blow up the division.
        float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        if (std::fabs(area) < 1e-6f) continue;
        int x0 = std::max(0, int(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
        int x1 = std::min(W - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
        int y0 = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
        int y1 = std::min(H - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float px = float(x) + 0.5f, py = float(y) + 0.5f;
                float b0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
                float b1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
                float b2 = 1 - b0 - b1;
                // A weight of exactly zero counts as inside, so triangles sharing an edge leave no
                // gap between them.
                if (b0 < 0 || b1 < 0 || b2 < 0) continue;
                float z = b0 * s[0].z + b1 * s[1].z + b2 * s[2].z;
                float& dz = c.depth[size_t(y) * size_t(W) + size_t(x)];
                if (z >= dz) continue;
                dz = z;
                float u = b0 * v[0]->u + b1 * v[1]->u + b2 * v[2]->u;
                float vv = b0 * v[0]->v + b1 * v[1]->v + b2 * v[2]->v;
                V3 n = normalize(v[0]->n * b0 + v[1]->n * b1 + v[2]->n * b2);
                // A u of exactly 1 would read one column past the picture: 512 of 512 becomes 511.
                int tx = std::clamp(int(u * float(coat.width())), 0, coat.width() - 1);
                int ty = std::clamp(int(vv * float(coat.height())), 0, coat.height() - 1);
                Rgb col = coat.rgb(tx, ty);
                // Lamp and normals are both in model space, so the view does not change the
                // shading. Faces turned away keep 0.55, and one square to the lamp gets 1.05.
                float lit = 0.55f + 0.5f * std::max(0.f, dot(n, light));
                c.img.set(x, y, {col.r * lit, col.g * lit, col.b * lit});
            }
    }
}

// View rotations: the camera looks along +z of the view space.
Q sideView() { return rotY(90); }            // nose to the right
Q frontView() { return rotY(180); }          // looking at the face
Q threeQuarter() { return rotX(-20) * rotY(145); }

}  // namespace

void writePreviews(const TDogBuild& d, const TImage& coat, const std::string& folder) {
    std::vector<TVert> rest = pose(d, nullptr);
    {
        // writeSheet lays these pictures out in cells of 900 by 320, so a new size has to be
        // changed there as well.
        TCanvas c(900, 320);
        float sc = 0.22f / d.k;
        draw(c, d, coat, rest, {sideView(), sc, 150, 290});
        draw(c, d, coat, rest, {frontView(), sc, 420, 290});
        draw(c, d, coat, rest, {threeQuarter(), sc, 680, 270});
        c.img.savePng(folder + "/" + d.breed->file + "_views.png");
    }
    // Faces up close: standing, blinking, sleeping, begging.
    {
        TCanvas c(1200, 300);
        const char* clips[] = {"nic", "mrugniecie", "spij", "szczotkowanie"};
        for (int i = 0; i < 4; ++i)
            for (const TPlaced& p : normalTrack().placed)
                if (p.clip->id == clips[i]) {
                    // Clips are found by id on the normal track; an id that is not placed there
                    // leaves its quarter of the picture empty.
                    Frame f = p.clip->pose(*d.poser, 0.5f);
                    std::vector<TVert> v = pose(d, &f);
                    draw(c, d, coat, v, {threeQuarter(), 0.4f / d.k, 150.f + 300.f * float(i), 330});
                }
        c.img.savePng(folder + "/" + d.breed->file + "_faces.png");
    }
    // Contact sheets: each clip at five moments, side view.
    for (int which = 0; which < 2; ++which) {
        const TTrack& track = which == 0 ? normalTrack() : trickTrack();
        int cols = 5, rows = int(track.placed.size());
        int cw = 240, ch = 170;
        TCanvas c(cw * cols, ch * rows);
        for (int r = 0; r < rows; ++r) {
            const TClip& clip = *track.placed[size_t(r)].clip;
            for (int k = 0; k < cols; ++k) {
                // Dividing by cols - 1 includes both ends: 0, 0.25, 0.5, 0.75 and 1.
                Frame f = clip.pose(*d.poser, float(k) / float(cols - 1));
                std::vector<TVert> v = pose(d, &f);
                // The origin lands 14 pixels above the cell's lower edge, at y = 326 for the
                // second row. Nothing clips a dog to its cell, so a larger scale can spill into
                // the neighbours.
                draw(c, d, coat, v, {which == 0 && (clip.id == "kapiel" || clip.id == "przeciaganie") ? threeQuarter() : sideView(),
                                     0.14f / d.k, float(k * cw + cw / 2), float(r * ch + ch - 14)});
            }
        }
        c.img.savePng(folder + "/" + d.breed->file + (which == 0 ? "_anims.png" : "_tricks.png"));
    }
}

void writeSheet(const std::vector<TBreedOut>& breeds, const std::string& folder) {
    int n = int(breeds.size()), cols = 2;
    // Rounds up, so five breeds get three rows.
    int rows = (n + cols - 1) / cols;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 900 * cols, 320 * rows);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 0.957, 0.878);
    cairo_paint(cr);
    for (int i = 0; i < n; ++i) {
        std::string path = folder + "/" + breeds[size_t(i)].breed->file + "_views.png";
        cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
        // A picture that cannot be read leaves its cell blank but labelled. Cairo then returns an
        // error surface, which may be destroyed like a good one.
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
            cairo_set_source_surface(cr, img, 900 * (i % cols), 320 * (i / cols));
            cairo_paint(cr);
        }
        cairo_surface_destroy(img);
        cairo_set_source_rgb(cr, 0.3, 0.2, 0.18);
        cairo_move_to(cr, 900 * (i % cols) + 10, 320 * (i / cols) + 20);
        cairo_set_font_size(cr, 16);
        cairo_show_text(cr, breeds[size_t(i)].breed->id.c_str());
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(sheet, (folder + "/breeds.png").c_str());
    cairo_surface_destroy(sheet);
}

}  // namespace dog
