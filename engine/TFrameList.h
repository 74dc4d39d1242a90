// A list of entities that a frame walks (the shown meshes, the entities the
// world step animates), kept as entities change instead of being sought
// among every entity each frame. It holds them in the order of
// TEntity::entity_list, by their list_key, since the render order and the
// animation order follow that list.
#pragma once

#include <cstddef>
#include <vector>

class TEntity;

class TFrameList {
public:
    using Items = std::vector<TEntity*>;

    // Both do nothing when the entity already is (is not) in the list.
    void Insert(TEntity* e);
    void Erase(TEntity* e);
    bool Contains(const TEntity* e) const;
    // Drops every entity for which drop(e) is true.
    template <class Pred>
    void EraseIf(Pred drop) {
        std::erase_if(items_, drop);
    }
    void Clear() { items_.clear(); }

    const Items& Entities() const { return items_; }
    Items::const_iterator begin() const { return items_.begin(); }
    Items::const_iterator end() const { return items_.end(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

private:
    Items::iterator Find(const TEntity* e);
    Items items_;
};
