#include "engine/B3DReader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/B3DChunks.h"
#include "engine/TAnimationKeys.h"
#include "engine/TBone.h"
#include "engine/TBrush.h"
#include "engine/TEntity.h"
#include "engine/TMesh.h"
#include "engine/TQuaternion.h"
#include "engine/TSurface.h"
#include "engine/TTexture.h"
#include "platform/Console.h"
#include "platform/Files.h"

namespace {

// Frame counts beyond this are cut, so a hostile count cannot make
// sequences reach absurdly far.
constexpr int kMaxFrames = 16384;
constexpr int kMaxLevels = 100;
constexpr int kBrushSlots = 8;

// Little-endian reads that give 0 past the end, as a truncated file reads.
// Whole values are copied straight from the bytes (the engine runs on
// little-endian machines); only the last few bytes of a file go byte by byte.
class Stream {
   public:
    explicit Stream(const std::vector<uint8_t>& b) : data_(b.data()), size_(b.size()) {}
    bool Eof() const { return pos_ >= size_; }
    size_t Pos() const { return pos_; }
    size_t Left() const { return size_ - pos_; }
    void Skip(size_t n) { pos_ = std::min(size_, pos_ + n); }
    int32_t Int() {
        int32_t v;
        if (size_ - pos_ >= 4) {
            std::memcpy(&v, data_ + pos_, 4);
            pos_ += 4;
            return v;
        }
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= uint32_t(Byte()) << (8 * i);
        return int32_t(u);
    }
    float Float() {
        int32_t i = Int();
        float f;
        std::memcpy(&f, &i, 4);
        return f;
    }
    uint8_t Byte() { return Eof() ? 0 : data_[pos_++]; }
    // Up to and excluding the zero byte, which is consumed.
    std::string String() {
        const uint8_t* start = data_ + pos_;
        const void* zero = std::memchr(start, 0, size_ - pos_);
        const size_t n = zero ? size_t(static_cast<const uint8_t*>(zero) - start) : size_ - pos_;
        pos_ = std::min(size_, pos_ + n + 1);
        return std::string(reinterpret_cast<const char*>(start), n);
    }
    // The next four bytes as a tag, without moving; 0 when fewer remain.
    uint32_t PeekTag() const {
        if (pos_ > size_ || size_ - pos_ < 4) return 0;
        uint32_t v;
        std::memcpy(&v, data_ + pos_, 4);
        return v;
    }

   private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};
static_assert(std::endian::native == std::endian::little, "the B3D reader reads little-endian");

// One of the nine chunk tags.
inline bool IsTag(uint32_t tag) {
    switch (tag) {
        case b3d::TEXS:
        case b3d::BRUS:
        case b3d::NODE:
        case b3d::ANIM:
        case b3d::MESH:
        case b3d::VRTS:
        case b3d::TRIS:
        case b3d::BONE:
        case b3d::KEYS:
            return true;
        default:
            return false;
    }
}

// Restores the current folder however the reader is left.
struct DirGuard {
    std::string saved = CurrentDir();
    ~DirGuard() { ChangeDir(saved); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
};
struct Quat {
    float w = 1, x = 0, y = 0, z = 0;
};

// A new surface's vertices as the last VRTS chunk gave them.
void CopyVertices(const TSurface& from, TSurface& to) {
    to.vert_coords = from.vert_coords;
    to.vert_col = from.vert_col;
    to.vert_norm = from.vert_norm;
    to.vert_tex_coords0 = from.vert_tex_coords0;
    to.vert_tex_coords1 = from.vert_tex_coords1;
    to.no_verts = from.no_verts;
    to.vert_array_size = from.vert_array_size;
}

// The skinned twin of a surface: positions, four bone numbers and weights.
std::shared_ptr<TSurface> NewAnimSurface(const TSurface& s) {
    auto a = std::make_shared<TSurface>();
    a->no_verts = s.no_verts;
    a->vert_array_size = s.vert_array_size;
    a->vert_coords = s.vert_coords;
    const size_t n = size_t(s.no_verts) + 1;
    for (auto* b : {&a->vert_bone1_no, &a->vert_bone2_no, &a->vert_bone3_no, &a->vert_bone4_no})
        b->assign(n, 0);
    for (auto* w : {&a->vert_weight1, &a->vert_weight2, &a->vert_weight3, &a->vert_weight4})
        w->assign(n, 0.0f);
    a->vmin = s.vmin;
    a->vmax = s.vmax;
    return a;
}

// The weight slots of one skinned surface, kept in falling order per vertex.
struct WeightSlots {
    int* bones[4];
    float* weights[4];
    int first, last, size;  // the mesh vertices it holds, and its length

    explicit WeightSlots(TSurface& s)
        : bones{s.vert_bone1_no.data(), s.vert_bone2_no.data(), s.vert_bone3_no.data(),
                s.vert_bone4_no.data()},
          weights{s.vert_weight1.data(), s.vert_weight2.data(), s.vert_weight3.data(),
                  s.vert_weight4.data()},
          first(s.vmin),
          last(s.vmax),
          size(int(s.vert_weight1.size())) {}

    void Add(int v, int boneNo, float weight) {
        for (int slot = 0; slot < 4; ++slot) {
            if (!(weight > weights[slot][v])) continue;
            for (int k = 3; k > slot; --k) {
                weights[k][v] = weights[k - 1][v];
                bones[k][v] = bones[k - 1][v];
            }
            weights[slot][v] = weight;
            bones[slot][v] = boneNo;
            return;
        }
    }
};

class Reader {
   public:
    explicit Reader(const std::vector<uint8_t>& bytes, TEntity* parent)
        : s_(bytes), callerParent_(parent) {}

    TEntity* Read();

   private:
    bool AtRecordEnd() const { return s_.Eof() || IsTag(s_.PeekTag()); }
    uint32_t Next() const { return s_.PeekTag(); }

    void Nest(int32_t length);
    void Textures();
    void Brushes();
    void Node();
    void Mesh();
    void Vertices();
    void Triangles();
    void Anim();
    void Bone();
    void Keys();

    void PlaceNodeEntity(TMesh* mesh);
    void Attach(TEntity* e, bool attachRootToCaller);
    void RegisterBone();
    const TBrush* BrushAt(int index) const {
        return index >= 0 && index < int(brushes_.size()) ? brushes_[index].get() : nullptr;
    }

    Stream s_;
    TEntity* callerParent_;
    std::vector<std::shared_ptr<TTexture>> textures_;
    std::vector<std::shared_ptr<TBrush>> brushes_;
    size_t nodeEnds_[kMaxLevels] = {};
    int level_ = -1;
    TEntity* root_ = nullptr;
    TEntity* nodeParent_ = nullptr;
    TEntity* lastNode_ = nullptr;
    TMesh* mesh_ = nullptr;
    std::unique_ptr<TSurface> vertexSurface_;
    TSurface* surface_ = nullptr;
    TBone* bone_ = nullptr;
    bool boneOfLastNode_ = false;  // keys belong to a bone only if its own node made it
    bool boneRegistered_ = false;
    int boneCount_ = 0;

    std::string nodeName_;
    Vec3 nodePos_, nodeScale_{1, 1, 1};
    Quat nodeQuat_;
    float nodePitch_ = 0, nodeYaw_ = 0, nodeRoll_ = 0;
    int meshBrush_ = -1, trisBrush_ = -1, vrtsFlags_ = 0, animFrames_ = 0;
    uint32_t tag_ = 0, prevTag_ = 0;

    // Reused from chunk to chunk: weight slots, and one KEYS chunk's frames
    // and values (position, scale, rotation) before they join the track.
    std::vector<WeightSlots> slots_;
    std::vector<int> keyFrames_;
    std::vector<float> keyValues_[3];

    // Carried from vertex to vertex and chunk to chunk.
    Vec3 normal_;
    float colour_[4] = {0, 0, 0, 0};
    float uvw_[2][3] = {};
};

TEntity* Reader::Read() {
    uint32_t magic = s_.PeekTag();
    s_.Skip(4);
    const int32_t fileLength = s_.Int();
    int32_t version = s_.Int();
    if (magic != b3d::BB3D) RaiseError(u"Invalid b3d file");
    // A file cut short: its chunks would be read on as zeros.
    if (fileLength < 4 || size_t(fileLength) > s_.Left() + 4) RaiseError(u"Invalid b3d file");
    if (version / 100 > 0) RaiseError(u"Invalid b3d file version");

    while (!s_.Eof()) {
        uint32_t tag = s_.PeekTag();
        if (!IsTag(tag)) {
            tag_ = 0;
            s_.Skip(1);
            continue;
        }
        prevTag_ = tag_;
        tag_ = tag;
        s_.Skip(4);
        const bool whole = s_.Left() >= 4;
        int32_t length = s_.Int();
        // A chunk running past the end of the file is a damaged model.
        if (!whole || length < 0 || size_t(length) > s_.Left()) RaiseError(u"Invalid b3d file");
        if (tag == b3d::NODE) Nest(length);
        switch (tag) {
            case b3d::TEXS:
                Textures();
                break;
            case b3d::BRUS:
                Brushes();
                break;
            case b3d::NODE:
                Node();
                break;
            case b3d::MESH:
                Mesh();
                break;
            case b3d::VRTS:
                Vertices();
                break;
            case b3d::TRIS:
                Triangles();
                break;
            case b3d::ANIM:
                Anim();
                break;
            case b3d::BONE:
                Bone();
                break;
            case b3d::KEYS:
                Keys();
                break;
        }
    }
    return root_;
}

void Reader::Nest(int32_t length) {
    const int before = level_;
    const size_t headerEnd = s_.Pos();
    ++level_;
    while (level_ > 0 && headerEnd >= nodeEnds_[level_ - 1] + 8) --level_;
    // Deeper nesting than the table holds continues as siblings of the deepest level.
    if (level_ >= kMaxLevels) level_ = kMaxLevels - 1;
    nodeEnds_[level_] = headerEnd + size_t(std::max<int32_t>(length, 0));

    if (level_ > before) {
        nodeParent_ = level_ == 0 ? nullptr : lastNode_;
    } else if (level_ < before) {
        TEntity* p = level_ == 0 ? nullptr : root_;
        for (int i = 1; p && i < level_; ++i)
            p = p->child_list.empty() ? nullptr : p->child_list.back();
        nodeParent_ = p;
    }
}

void Reader::Textures() {
    while (!AtRecordEnd()) {
        UString file = fromLatin1(s_.String());
        int flags = s_.Int();
        int blend = s_.Int();
        float xPos = s_.Float(), yPos = s_.Float(), xScale = s_.Float(), yScale = s_.Float();
        float rotation = s_.Float();
        auto tmpl = std::make_shared<TTexture>();
        tmpl->blend = blend;
        tmpl->coords = 0;
        if (flags & 0x10000) {
            tmpl->coords = 1;
            flags &= ~0x10000;
        }
        tmpl->u_pos = xPos;
        tmpl->v_pos = yPos;
        tmpl->u_scale = xScale;
        tmpl->v_scale = yScale;
        tmpl->angle = float(rotation * 57.29577951308232);
        TTexture* loaded = TModel::textureLoader()(file, flags, tmpl.get());
        std::shared_ptr<TTexture> kept;
        if (loaded) kept = loaded == tmpl.get() ? tmpl : loaded->weak_from_this().lock();
        textures_.push_back(kept);
    }
}

void Reader::Brushes() {
    int32_t count = s_.Int();
    while (!AtRecordEnd()) {
        std::shared_ptr<TBrush> brush = TBrush::CreateBrush(255, 255, 255);
        brush->no_texs = std::clamp(count, 0, kBrushSlots);
        brush->name = fromLatin1(s_.String());
        brush->red = s_.Float();
        brush->green = s_.Float();
        brush->blue = s_.Float();
        brush->alpha = s_.Float();
        brush->shine = s_.Float();
        brush->blend = s_.Int();
        brush->fx = s_.Int();
        for (int32_t k = 0; k < count && !s_.Eof(); ++k) {
            int32_t index = s_.Int();
            if (k < kBrushSlots && index >= 0 && index < int32_t(textures_.size()))
                brush->tex[k] = textures_[index];
        }
        brushes_.push_back(brush);
    }
}

void Reader::Node() {
    nodeName_ = s_.String();
    nodePos_ = {s_.Float(), s_.Float(), s_.Float()};
    nodeScale_ = {s_.Float(), s_.Float(), s_.Float()};
    nodeQuat_ = {s_.Float(), s_.Float(), s_.Float(), s_.Float()};
    // Angles of the same rotation the matrix gets below.
    TQuaternion::QuatToEuler(-nodeQuat_.w, nodeQuat_.x, nodeQuat_.y, -nodeQuat_.z, nodePitch_,
                             nodeYaw_, nodeRoll_);
    nodePitch_ = -nodePitch_;
    boneOfLastNode_ = false;

    uint32_t next = Next();
    if (next == b3d::NODE || next == b3d::ANIM) PlaceNodeEntity(TMesh::CreateMesh(nullptr));
}

void Reader::Attach(TEntity* e, bool attachRootToCaller) {
    if (!root_) {
        root_ = e;
        if (attachRootToCaller && callerParent_) {
            e->AddParent(callerParent_);
            return;  // one parent only: a first entity has no node parent yet
        }
    }
    if (level_ > 0 && nodeParent_) e->AddParent(nodeParent_);
}

void Reader::PlaceNodeEntity(TMesh* mesh) {
    mesh->class_name = u"Mesh";
    mesh->name = fromLatin1(nodeName_);
    mesh->px = nodePos_.x;
    mesh->py = nodePos_.y;
    mesh->pz = -nodePos_.z;
    mesh->sx = nodeScale_.x;
    mesh->sy = nodeScale_.y;
    mesh->sz = nodeScale_.z;
    mesh->rx = nodePitch_;
    mesh->ry = nodeYaw_;
    mesh->rz = nodeRoll_;
    mesh->qw = nodeQuat_.w;
    mesh->qx = nodeQuat_.x;
    mesh->qy = nodeQuat_.y;
    mesh->qz = nodeQuat_.z;
    lastNode_ = mesh;  // CreateMesh has listed it
    Attach(mesh, true);

    TMatrix m;
    TQuaternion::QuatToMat(-nodeQuat_.w, nodeQuat_.x, nodeQuat_.y, -nodeQuat_.z, m);
    m.grid[3][0] = mesh->px;
    m.grid[3][1] = mesh->py;
    m.grid[3][2] = mesh->pz;
    m.Scale(nodeScale_.x, nodeScale_.y, nodeScale_.z);
    if (mesh->parent) {
        TMatrix world = mesh->parent->mat;
        world.Multiply(m);
        m = world;
    }
    mesh->mat = m;
}

void Reader::Mesh() {
    meshBrush_ = s_.Int();
    mesh_ = TMesh::CreateMesh(nullptr);
    PlaceNodeEntity(mesh_);
}

void Reader::Vertices() {
    vertexSurface_ = std::make_unique<TSurface>();
    TSurface* vs = vertexSurface_.get();
    vrtsFlags_ = s_.Int();
    int32_t sets = s_.Int();
    int32_t comps = s_.Int();
    while (!AtRecordEnd()) {
        float x = s_.Float(), y = s_.Float(), z = s_.Float();
        if (vrtsFlags_ & b3d::VRTS_NORMAL) normal_ = {s_.Float(), s_.Float(), s_.Float()};
        if (vrtsFlags_ & b3d::VRTS_COLOR) {
            colour_[0] = s_.Float() * 255;
            colour_[1] = s_.Float() * 255;
            colour_[2] = s_.Float() * 255;
            colour_[3] = s_.Float();
        }
        int v = vs->AddVertex(x, y, z, 0, 0, 0);
        bool kept = v >= 0;
        if (kept) {
            vs->VertexColor(v, colour_[0], colour_[1], colour_[2], colour_[3]);
            vs->VertexNormal(v, normal_.x, normal_.y, normal_.z);
        }
        // Without components a set reads nothing: only the two kept sets matter.
        const int32_t readSets = comps > 0 ? sets : std::min(sets, 2);
        for (int32_t set = 0; set < readSets && !s_.Eof(); ++set) {
            for (int32_t c = 0; c < comps && !s_.Eof(); ++c) {
                float value = s_.Float();
                if (set < 2 && c < 3) uvw_[set][c] = value;
            }
            if (set < 2 && kept)
                vs->VertexTexCoords(v, uvw_[set][0], uvw_[set][1], uvw_[set][2], set);
        }
    }
}

void Reader::Triangles() {
    int32_t brushIndex = s_.Int();
    bool sameSurface = prevTag_ == b3d::TRIS && brushIndex == trisBrush_ && surface_;
    trisBrush_ = brushIndex;
    if (!mesh_) {  // triangles without a mesh have nowhere to go
        while (!AtRecordEnd()) s_.Skip(12);
        return;
    }
    TSurface* vs = vertexSurface_.get();
    const int vertexCount = vs ? vs->no_verts : 0;
    if (!sameSurface) {
        if (prevTag_ == b3d::TRIS && surface_) TModel::TrimVerts(surface_);
        surface_ = mesh_->CreateSurface(nullptr);
        if (vs) CopyVertices(*vs, *surface_);
    }
    while (!AtRecordEnd()) {
        int32_t a = s_.Int(), b = s_.Int(), c = s_.Int();
        // Indices outside the vertices would be drawn and trimmed out of bounds.
        if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= vertexCount) continue;
        surface_->vmin = std::min({surface_->vmin, a, b, c});
        surface_->vmax = std::max({surface_->vmax, a, b, c});
        surface_->AddTriangle(a, b, c);
    }
    if (meshBrush_ != -1)
        if (const TBrush* b = BrushAt(meshBrush_)) mesh_->PaintEntity(b);
    if (trisBrush_ != -1)
        if (const TBrush* b = BrushAt(trisBrush_)) surface_->PaintSurface(b);
    if (Next() != b3d::TRIS) {
        if (!(vrtsFlags_ & b3d::VRTS_NORMAL)) mesh_->UpdateNormals();
        TModel::TrimVerts(surface_);
    }
}

void Reader::Anim() {
    s_.Int();  // flags
    int32_t frames = s_.Int();
    s_.Float();  // frames per second
    animFrames_ = std::clamp(frames, 0, kMaxFrames);
    if (!mesh_) return;
    mesh_->anim = 1;
    mesh_->anim_seqs_first[0] = 0;
    mesh_->anim_seqs_last[0] = animFrames_;
    for (const auto& surf : *mesh_->surf_list)
        mesh_->anim_surf_list.push_back(NewAnimSurface(*surf));
}

void Reader::Bone() {
    if (!mesh_) {  // a bone needs a mesh to skin
        while (!AtRecordEnd()) s_.Skip(8);
        return;
    }
    ++boneCount_;
    bone_ = new TBone();
    boneOfLastNode_ = true;
    boneRegistered_ = false;
    slots_.clear();
    for (const auto& as : mesh_->anim_surf_list) slots_.emplace_back(*as);
    while (!AtRecordEnd()) {
        int32_t index = s_.Int();
        float weight = s_.Float();
        for (WeightSlots& ws : slots_) {
            if (index < ws.first || index > ws.last) continue;
            int local = index - ws.first;
            if (local >= ws.size) continue;
            ws.Add(local, boneCount_, weight);
        }
    }
    TBone* b = bone_;
    b->class_name = u"Bone";
    b->name = fromLatin1(nodeName_);
    b->px = b->n_px = nodePos_.x;
    b->py = b->n_py = nodePos_.y;
    b->pz = b->n_pz = -nodePos_.z;
    b->sx = b->n_sx = nodeScale_.x;
    b->sy = b->n_sy = nodeScale_.y;
    b->sz = b->n_sz = nodeScale_.z;
    b->rx = b->n_rx = nodePitch_;
    b->ry = b->n_ry = nodeYaw_;
    b->rz = b->n_rz = nodeRoll_;
    b->qw = b->n_qw = nodeQuat_.w;
    b->qx = b->n_qx = nodeQuat_.x;
    b->qy = b->n_qy = nodeQuat_.y;
    b->qz = b->n_qz = nodeQuat_.z;
    b->keys = std::make_shared<TAnimationKeys>(animFrames_);
    b->SetPoseToRest();
    Attach(b, false);

    TMatrix m;
    TQuaternion::QuatToMat(-nodeQuat_.w, nodeQuat_.x, nodeQuat_.y, -nodeQuat_.z, m);
    m.grid[3][0] = b->n_px;
    m.grid[3][1] = b->n_py;
    m.grid[3][2] = b->n_pz;
    if (auto* pb = dynamic_cast<TBone*>(b->parent)) {
        TMatrix world = pb->mat;
        world.Multiply(m);
        m = world;
    }
    b->mat = m;
    b->inv_mat = m.Inverse();
    if (Next() != b3d::KEYS) RegisterBone();
}

void Reader::RegisterBone() {
    if (!bone_ || boneRegistered_ || !mesh_) return;
    boneRegistered_ = true;
    bone_->EntityListAdd(TEntity::entity_list);
    if (int(mesh_->bones.size()) < boneCount_) mesh_->bones.resize(boneCount_, nullptr);
    mesh_->bones[boneCount_ - 1] = bone_;
    mesh_->no_bones = boneCount_;
    lastNode_ = bone_;
}

void Reader::Keys() {
    int32_t flags = s_.Int();
    TAnimationKeys* keys = boneOfLastNode_ && bone_ ? bone_->keys.get() : nullptr;
    keyFrames_.clear();
    for (auto& v : keyValues_) v.clear();
    while (!AtRecordEnd()) {
        keyFrames_.push_back(s_.Int());
        if (flags & b3d::KEY_POSITION) {
            std::vector<float>& v = keyValues_[0];
            v.push_back(s_.Float());
            v.push_back(s_.Float());
            v.push_back(-s_.Float());
        }
        if (flags & b3d::KEY_SCALE)
            for (int c = 0; c < 3; ++c) keyValues_[1].push_back(s_.Float());
        if (flags & b3d::KEY_ROTATION) {
            std::vector<float>& v = keyValues_[2];
            v.push_back(-s_.Float());
            v.push_back(s_.Float());
            v.push_back(s_.Float());
            v.push_back(-s_.Float());
        }
    }
    if (!keys) return;
    const int kinds[3] = {TAnimationKeys::POSITION, TAnimationKeys::SCALE, TAnimationKeys::ROTATION};
    for (int k = 0; k < 3; ++k)
        if (flags & kinds[k])
            keys->SetKeys(kinds[k], keyFrames_.data(), keyValues_[k].data(), keyFrames_.size());
    if (Next() != b3d::KEYS) RegisterBone();
}

}  // namespace

TModel::TextureLoader& TModel::textureLoader() {
    static TextureLoader loader = [](const UString& file, int flags, TTexture* tmpl) {
        return TTexture::LoadTexture(file, flags, tmpl);
    };
    return loader;
}

int TModel::NewTag(uint32_t tag) { return IsTag(tag) ? 1 : 0; }

TMesh* TModel::LoadAnimB3DFromMemory(const std::vector<uint8_t>& bytes, TEntity* parent) {
    Reader reader(bytes, parent);
    return dynamic_cast<TMesh*>(reader.Read());
}

TMesh* TModel::LoadAnimB3D(const UString& file, TEntity* parent) {
    return dynamic_cast<TMesh*>(LoadB3DRoot(file, parent));
}

TEntity* TModel::LoadB3DRoot(const UString& file, TEntity* parent) {
    std::vector<uint8_t> bytes;
    if (!ReadBinaryFile(file, bytes)) RaiseError(u"File not found: " + file);
    DirGuard guard;
    size_t cut = file.find_last_of(u"\\/");
    if (cut != UString::npos && cut > 0) ChangeDir(ResolvePath(UStringView(file).substr(0, cut)));
    Reader reader(bytes, parent);
    try {
        return reader.Read();
    } catch (const std::exception& error) {
        // The player (and whoever mends the content) must learn which file.
        RaiseError(fromUtf8(error.what()) + u": " + file);
    }
}

int TModel::TrimVerts(TSurface* s) {
    if (!s || s->no_tris == 0) return 0;
    const int lo = s->vmin, count = s->vmax - s->vmin + 1;
    if (lo < 0 || count <= 0 || s->vmax >= s->no_verts) return 0;
    auto cut = [&](std::vector<float>& a, int per) {
        const size_t from = size_t(lo) * per, to = size_t(lo + count) * per;
        if (a.size() < to) a.resize(to, 0.0f);
        std::vector<float>(a.begin() + from, a.begin() + to).swap(a);
    };
    cut(s->vert_coords, 3);
    cut(s->vert_col, 4);
    cut(s->vert_norm, 3);
    cut(s->vert_tex_coords0, 2);
    cut(s->vert_tex_coords1, 2);
    for (auto& i : s->tris) i = uint16_t(i - lo);
    s->no_verts = count;
    s->vert_array_size = count;
    s->reset_vbo = -1;
    return 0;
}
