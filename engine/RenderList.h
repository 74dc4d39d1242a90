// The ordered render list of one camera pass, over plain records so that
// the ordering can be checked without GL.
#pragma once

#include <list>
#include <vector>

struct RenderItem {
    int order = 0;
    float alpha_order = 0;  // squared camera distance of a blended mesh, else 0
    void* payload = nullptr;
};

using RenderList = std::list<RenderItem>;

// Inserts by order and alpha_order: positive orders (descending, newest
// first among equals), opaque meshes (newest first), blended meshes far to
// near (equal distances oldest first), negative orders (descending, newest
// last among equals).
void RenderListAdd(const RenderItem& item, RenderList& list);

// The payloads of items given in scene order, in drawing order.
std::vector<void*> BuildRenderOrder(const std::vector<RenderItem>& items);
