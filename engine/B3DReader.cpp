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
constexpr size_t kLongestKey = 4 + 12 + 12 + 16;  // frame, position, scale, rotation

// One of the nine chunk tags.
inline bool IsTag(uint32_t tag) {
    // Four capital letters, as few floats or indices are.
    if ((tag & 0xE0E0E0E0u) != 0x40404040u) return false;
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

template <class T>
T Load(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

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
    const uint8_t* Here() const { return data_ + pos_; }
    // How many records of `size` bytes lie whole ahead before one that starts
    // with a chunk tag: those need no check field by field.
    size_t WholeRecords(size_t size) const {
        size_t n = 0;
        for (size_t at = pos_; size_ - at >= size && !IsTag(Load<uint32_t>(data_ + at)); at += size)
            ++n;
        return n;
    }
    // The last record when the end of the file cuts it short, padded with
    // zeros into `record` as a truncated file reads; false when there is none.
    bool CutRecord(size_t size, uint8_t* record) {
        if (Eof() || Left() >= size || IsTag(PeekTag())) return false;
        std::memset(record, 0, size);
        std::memcpy(record, Here(), Left());
        pos_ = size_;
        return true;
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

// A new surface's vertices as the last VRTS chunk gave them, padded to the
// length the growing arrays had (none before the first vertex).
void CopyVertices(const TSurface& from, TSurface& to) {
    const size_t length = from.no_verts > 0 ? size_t(from.vert_array_size) : 0;
    auto copy = [length](std::vector<float>& a, const std::vector<float>& b, size_t per) {
        a.reserve(std::max(b.size(), length * per));
        a = b;
        if (a.size() < length * per) a.resize(length * per, 0.0f);
    };
    copy(to.vert_coords, from.vert_coords, 3);
    copy(to.vert_col, from.vert_col, 4);
    copy(to.vert_norm, from.vert_norm, 3);
    copy(to.vert_tex_coords0, from.vert_tex_coords0, 2);
    copy(to.vert_tex_coords1, from.vert_tex_coords1, 2);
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

    // `count` BONE records (vertex, weight) of the file.
    void AddAll(const uint8_t* records, size_t count, int boneNo) {
        for (const uint8_t* r = records; r != records + count * 8; r += 8) {
            const int32_t index = Load<int32_t>(r);
            if (index < first || index > last || index - first >= size) continue;
            Add(index - first, boneNo, Load<float>(r + 4));
        }
    }

    void Add(int v, int boneNo, float weight) {
        int slot = 0;
        while (slot < 4 && !(weight > weights[slot][v])) ++slot;
        if (slot == 4) return;
        // Only weights above zero are kept, so the slots below the first
        // empty one hold nothing to move down.
        int used = slot;
        while (used < 3 && weights[used][v] != 0) ++used;
        for (int k = used; k > slot; --k) {
            weights[k][v] = weights[k - 1][v];
            bones[k][v] = bones[k - 1][v];
        }
        weights[slot][v] = weight;
        bones[slot][v] = boneNo;
    }
};

class Reader {
   public:
    explicit Reader(const std::vector<uint8_t>& bytes, TEntity* parent)
        : s_(bytes), callerParent_(parent) {}
    // A bone still waiting for its keys when the file ends or proves damaged
    // joins its mesh as it is: listed, it is freed with the scene.
    ~Reader() { RegisterBone(); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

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
    void WholeVertices(int32_t sets, int32_t comps);
    void Triangles();
    void AddTriangles(const uint8_t* records, size_t count, int vertexCount);
    void GiveVertices();
    void ReclaimVertices();
    void Anim();
    void Bone();
    void Keys();
    void AddKeys(int32_t flags, const uint8_t* records, size_t count, size_t size);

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
    // The surface that took the vertex arrays over; a later surface of the
    // same vertices has them back from it.
    std::shared_ptr<TSurface> lentTo_;
    TSurface* surface_ = nullptr;
    bool surfaceWaits_ = false;  // surface_ gets its vertices when its triangles end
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

    // Weight slots reused from chunk to chunk, and one KEYS chunk's frames
    // and values (position, scale, rotation) before the track takes them.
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
        if (!whole || length < 0 || size_t(length) > s_.Left()) {
            GiveVertices();  // what was built stays whole
            RaiseError(u"Invalid b3d file");
        }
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
    lentTo_.reset();
    vrtsFlags_ = s_.Int();
    int32_t sets = s_.Int();
    int32_t comps = s_.Int();
    WholeVertices(sets, comps);
    // A record cut short by the end of the file, value by value.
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

// A colour channel as the file's 0..1 becomes 0..255 and back.
inline float Channel(float c) {
    const float wide = c * 255;
    return wide / 255.0f;
}

// The smallest power of two above `count`: a growing array's length.
inline int GrownSize(int count) {
    int size = 1;
    while (size <= count) size *= 2;
    return size;
}

void Reader::WholeVertices(int32_t sets, int32_t comps) {
    const bool normals = vrtsFlags_ & b3d::VRTS_NORMAL, colours = vrtsFlags_ & b3d::VRTS_COLOR;
    const size_t colourAt = normals ? 24 : 12, texAt = colourAt + (colours ? 16 : 0);
    const uint64_t texValues = sets > 0 && comps > 0 ? uint64_t(sets) * uint64_t(comps) : 0;
    if (texValues > s_.Left()) return;  // not one record is whole
    const size_t size = texAt + size_t(texValues) * 4;
    const size_t count = s_.WholeRecords(size);
    if (count == 0) return;
    const uint8_t* at = s_.Here();
    auto value = [&](size_t v, size_t offset) { return Load<float>(at + v * size + offset); };
    // Sets without components keep the coordinates carried from before.
    const int usedSets = std::clamp(comps > 0 ? sets : std::min(sets, 2), 0, 2);
    const int usedComps = std::clamp(comps, 0, 3);
    const size_t n = std::min<size_t>(count, TSurface::kMaxVertices);

    // Each array sized once and filled in one pass over the records.
    TSurface& vs = *vertexSurface_;
    vs.vert_coords.resize(n * 3);
    vs.vert_norm.resize(n * 3);
    vs.vert_col.resize(n * 4);
    vs.vert_tex_coords0.resize(n * 2);
    vs.vert_tex_coords1.resize(n * 2);
    float* xyz = vs.vert_coords.data();
    for (size_t v = 0; v < n; ++v, xyz += 3) {
        xyz[0] = value(v, 0);
        xyz[1] = value(v, 4);
        xyz[2] = -value(v, 8);
    }
    float* normal = vs.vert_norm.data();
    for (size_t v = 0; v < n; ++v, normal += 3) {
        const Vec3 nv = normals ? Vec3{value(v, 12), value(v, 16), value(v, 20)} : normal_;
        normal[0] = nv.x;
        normal[1] = nv.y;
        normal[2] = -nv.z;
    }
    const float carried[4] = {colour_[0] / 255.0f, colour_[1] / 255.0f, colour_[2] / 255.0f,
                              colour_[3]};
    float* rgba = vs.vert_col.data();
    for (size_t v = 0; v < n; ++v, rgba += 4) {
        for (size_t c = 0; c < 3; ++c)
            rgba[c] = colours ? Channel(value(v, colourAt + c * 4)) : carried[c];
        rgba[3] = colours ? value(v, colourAt + 12) : carried[3];
    }
    for (int set = 0; set < usedSets; ++set) {
        const size_t setAt = texAt + size_t(set) * size_t(std::max(comps, 0)) * 4;
        float* uv = (set == 0 ? vs.vert_tex_coords0 : vs.vert_tex_coords1).data();
        for (size_t v = 0; v < n; ++v, uv += 2) {
            uv[0] = usedComps > 0 ? value(v, setAt) : uvw_[set][0];
            uv[1] = usedComps > 1 ? value(v, setAt + 4) : uvw_[set][1];
        }
    }
    vs.no_verts = int(n);
    vs.vert_array_size = GrownSize(vs.no_verts);

    // What the next vertex carries over: the last record's values.
    const size_t last = count - 1;
    if (normals) normal_ = {value(last, 12), value(last, 16), value(last, 20)};
    if (colours)
        for (size_t c = 0; c < 4; ++c)
            colour_[c] = value(last, colourAt + c * 4) * (c < 3 ? 255 : 1);
    for (int set = 0; set < usedSets; ++set)
        for (int c = 0; c < usedComps; ++c)
            uvw_[set][c] = value(last, texAt + (size_t(set) * size_t(comps) + size_t(c)) * 4);
    s_.Skip(count * size);
}

void Reader::Triangles() {
    int32_t brushIndex = s_.Int();
    bool sameSurface = prevTag_ == b3d::TRIS && brushIndex == trisBrush_ && surface_;
    trisBrush_ = brushIndex;
    if (!mesh_) {  // triangles without a mesh have nowhere to go
        while (!AtRecordEnd()) s_.Skip(12);
        return;
    }
    const int vertexCount = vertexSurface_ ? vertexSurface_->no_verts : 0;
    if (!sameSurface) {
        if (prevTag_ == b3d::TRIS && surface_) GiveVertices();
        surface_ = mesh_->CreateSurface(nullptr);
        surfaceWaits_ = vertexSurface_ != nullptr;
    }
    const size_t whole = s_.WholeRecords(12);
    AddTriangles(s_.Here(), whole, vertexCount);
    s_.Skip(whole * 12);
    uint8_t cut[12];
    if (s_.CutRecord(12, cut)) AddTriangles(cut, 1, vertexCount);
    while (surface_->tri_array_size <= surface_->no_tris) surface_->tri_array_size *= 2;
    if (meshBrush_ != -1)
        if (const TBrush* b = BrushAt(meshBrush_)) mesh_->PaintEntity(b);
    if (trisBrush_ != -1)
        if (const TBrush* b = BrushAt(trisBrush_)) surface_->PaintSurface(b);
    if (Next() == b3d::TRIS) return;
    if (vrtsFlags_ & b3d::VRTS_NORMAL) {
        GiveVertices();
        return;
    }
    // Smoothing sees the last surface with all the vertices, as it always has.
    if (surfaceWaits_) {
        ReclaimVertices();
        CopyVertices(*vertexSurface_, *surface_);
        surfaceWaits_ = false;
    }
    mesh_->UpdateNormals();
    TModel::TrimVerts(surface_);
}

void Reader::AddTriangles(const uint8_t* records, size_t count, int vertexCount) {
    TSurface& s = *surface_;
    s.tris.reserve(s.tris.size() + count * 3);
    for (const uint8_t* r = records; r != records + count * 12; r += 12) {
        const int32_t a = Load<int32_t>(r), b = Load<int32_t>(r + 4), c = Load<int32_t>(r + 8);
        // Indices outside the vertices would be drawn and trimmed out of bounds.
        if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= vertexCount) continue;
        s.vmin = std::min({s.vmin, a, b, c});
        s.vmax = std::max({s.vmax, a, b, c});
        // Stored in reversed winding, as TSurface::AddTriangle keeps them.
        s.tris.push_back(uint16_t(c));
        s.tris.push_back(uint16_t(b));
        s.tris.push_back(uint16_t(a));
        ++s.no_tris;
    }
}

// The surface's share of the vertices, cut to the range its triangles span:
// a surface that spans them all takes the arrays over. One without triangles
// holds them all.
void Reader::GiveVertices() {
    if (!surfaceWaits_) return;
    surfaceWaits_ = false;
    ReclaimVertices();
    TSurface& vs = *vertexSurface_;
    TSurface& s = *surface_;
    if (s.no_tris == 0) {
        CopyVertices(vs, s);
        return;
    }
    const int lo = s.vmin, count = s.vmax - s.vmin + 1;
    const std::shared_ptr<TSurface>& listed = mesh_->surf_list->back();
    // Smoothing would change a lent surface's normals under a later surface.
    if (lo == 0 && count == vs.no_verts && (vrtsFlags_ & b3d::VRTS_NORMAL) && listed.get() == &s) {
        s.vert_coords = std::move(vs.vert_coords);
        s.vert_col = std::move(vs.vert_col);
        s.vert_norm = std::move(vs.vert_norm);
        s.vert_tex_coords0 = std::move(vs.vert_tex_coords0);
        s.vert_tex_coords1 = std::move(vs.vert_tex_coords1);
        lentTo_ = listed;
    } else {
        auto cut = [&](std::vector<float>& to, const std::vector<float>& from, int per) {
            const auto first = from.begin() + ptrdiff_t(lo) * per;
            to.assign(first, first + ptrdiff_t(count) * per);
        };
        cut(s.vert_coords, vs.vert_coords, 3);
        cut(s.vert_col, vs.vert_col, 4);
        cut(s.vert_norm, vs.vert_norm, 3);
        cut(s.vert_tex_coords0, vs.vert_tex_coords0, 2);
        cut(s.vert_tex_coords1, vs.vert_tex_coords1, 2);
        for (auto& i : s.tris) i = uint16_t(i - lo);
    }
    s.no_verts = count;
    s.vert_array_size = count;
    s.reset_vbo = -1;
}

void Reader::ReclaimVertices() {
    if (!lentTo_) return;
    CopyVertices(*lentTo_, *vertexSurface_);
    vertexSurface_->vert_array_size = GrownSize(vertexSurface_->no_verts);
    lentTo_.reset();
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
    // Surface by surface: each weighs its own vertices, in file order.
    const size_t whole = s_.WholeRecords(8);
    for (WeightSlots& ws : slots_) ws.AddAll(s_.Here(), whole, boneCount_);
    s_.Skip(whole * 8);
    uint8_t cut[8];
    if (s_.CutRecord(8, cut))
        for (WeightSlots& ws : slots_) ws.AddAll(cut, 1, boneCount_);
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
    const size_t size = 4 + (flags & b3d::KEY_POSITION ? 12 : 0) +
                        (flags & b3d::KEY_SCALE ? 12 : 0) + (flags & b3d::KEY_ROTATION ? 16 : 0);
    const size_t whole = s_.WholeRecords(size);
    if (keys) AddKeys(flags, s_.Here(), whole, size);
    s_.Skip(whole * size);
    uint8_t cut[kLongestKey];
    if (s_.CutRecord(size, cut) && keys) AddKeys(flags, cut, 1, size);
    if (!keys) return;
    const int kinds[3] = {TAnimationKeys::POSITION, TAnimationKeys::SCALE, TAnimationKeys::ROTATION};
    int lastKind = -1;
    for (int k = 0; k < 3; ++k)
        if (flags & kinds[k]) lastKind = k;
    // The track takes the arrays: the frames go to the last kind keyed and
    // are copied for the others.
    for (int k = 0; k < 3; ++k) {
        if (!(flags & kinds[k])) continue;
        std::vector<int> frames = k == lastKind ? std::move(keyFrames_) : keyFrames_;
        keys->TakeKeys(kinds[k], std::move(frames), std::move(keyValues_[k]));
    }
    if (Next() != b3d::KEYS) RegisterBone();
}

// Room for `count` more values at the end of `v`, to be written at once.
template <class T>
T* Extend(std::vector<T>& v, size_t count) {
    v.resize(v.size() + count);
    return v.data() + v.size() - count;
}

void Reader::AddKeys(int32_t flags, const uint8_t* at, size_t count, size_t size) {
    int* frame = Extend(keyFrames_, count);
    for (size_t k = 0; k < count; ++k) frame[k] = Load<int32_t>(at + k * size);
    const uint8_t* r = at + 4;  // the kind's values in the first record
    if (flags & b3d::KEY_POSITION) {
        float* out = Extend(keyValues_[0], count * 3);
        for (const uint8_t* p = r; p != r + count * size; p += size, out += 3) {
            out[0] = Load<float>(p);
            out[1] = Load<float>(p + 4);
            out[2] = -Load<float>(p + 8);
        }
        r += 12;
    }
    if (flags & b3d::KEY_SCALE) {
        float* out = Extend(keyValues_[1], count * 3);
        for (const uint8_t* p = r; p != r + count * size; p += size, out += 3) {
            out[0] = Load<float>(p);
            out[1] = Load<float>(p + 4);
            out[2] = Load<float>(p + 8);
        }
        r += 12;
    }
    if (flags & b3d::KEY_ROTATION) {
        float* out = Extend(keyValues_[2], count * 4);
        for (const uint8_t* p = r; p != r + count * size; p += size, out += 4) {
            out[0] = -Load<float>(p);
            out[1] = Load<float>(p + 4);
            out[2] = Load<float>(p + 8);
            out[3] = -Load<float>(p + 12);
        }
    }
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
