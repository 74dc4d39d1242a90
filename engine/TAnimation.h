// Skinned keyframe animation: posing a mesh's bones and deforming its
// animation surfaces.
#pragma once

class TEntity;
class TMesh;

class TAnimation {
   public:
    // Poses every bone at `frame` within first..last and deforms the vertices.
    static int AnimateMesh(TEntity* entity, float frame, int first, int last);
    // Blends every bone from its current pose to the first key of the range.
    static int AnimateMesh2(TEntity* entity, float blend, int first, int last);
    static int VertexDeform(TMesh* mesh);
    static int NormaliseWeights(TMesh* mesh);

    // The time of SetAnimTime inside first..last: above last it comes back by
    // whole lengths into (first, last], below first forward into [first, last).
    static float WrapTime(float time, int first, int last);
    // One world step of the entity's animation with time factor `speed`.
    static void UpdateEntity(TEntity* entity, float speed);

    // The weighted skinning of VertexDeform over plain arrays: for each vertex
    // whose first bone is set, out = sum of weight * matrix * rest over the
    // used slots. `matrices[n - 1]` is the 16-float column-major skinning
    // matrix of bone number n, or null; slots naming no bone end the chain.
    static void SkinVertices(int count, const float* rest, const int* const bones[4],
                             const float* const weights[4], const float* const* matrices,
                             int boneCount, float* out);
};
