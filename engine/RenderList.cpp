/*
 * Builds one draw sequence by sorted insertion: positive orders from highest down, then unblended
 * order 0, then blended order 0 by falling alpha_order, then negative orders.
 */
#include "engine/RenderList.h"

#include <iterator>

void RenderListAdd(const RenderItem& item, RenderList& list) {
    if (item.order > 0) {
        auto it = list.begin();
        while (it != list.end() && it->order > item.order) ++it;
        list.insert(it, item);
    } else if (item.order < 0) {
        // Equal orders keep arrival order here: adding -1 to -1, -2 passes only -2 and lands
        // between them.
        auto it = list.end();
        while (it != list.begin() && std::prev(it)->order < item.order) --it;
        list.insert(it, item);
    } else if (item.alpha_order > 0) {
        auto it = list.end();
        while (it != list.begin()) {
            const RenderItem& e = *std::prev(it);
            // A blended positive-order entry is never passed: positive orders lead.
            bool pass = e.order < 0 ||
                        (e.order == 0 && e.alpha_order != 0 && e.alpha_order < item.alpha_order);
            if (!pass) break;
            --it;
        }
        list.insert(it, item);
    } else {
        // Stops right after the positive orders, so later unblended items precede earlier ones.
        auto it = list.begin();
        while (it != list.end() && it->order > 0) ++it;
        list.insert(it, item);
    }
}

std::vector<void*> BuildRenderOrder(const std::vector<RenderItem>& items) {
    RenderList list;
    // Each insertion relies on the list already being sorted, hence the empty start.
    for (const RenderItem& i : items) RenderListAdd(i, list);
    std::vector<void*> out;
    for (const RenderItem& i : list) out.push_back(i.payload);
    return out;
}
