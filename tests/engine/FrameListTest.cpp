// The lists a frame walks instead of every entity: shown meshes in
// entity_list order, and what they hold as entities are hidden, shown,
// moved between parents, copied and freed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SceneFixture.h"
#include "engine/TEntity.h"
#include "engine/TGlobal.h"
#include "engine/TMesh.h"

namespace {

class EngineFrameLists : public SceneTest {
protected:
    static std::vector<TEntity*> drawn() {
        return {TEntity::shown_meshes.begin(), TEntity::shown_meshes.end()};
    }
    // What RenderCamera walked before the lists: every mesh of entity_list,
    // in its order, that is not Hidden().
    static std::vector<TEntity*> shownByWalk() {
        std::vector<TEntity*> out;
        for (TEntity* e : TEntity::entity_list)
            if (e->AsMesh() && !e->Hidden()) out.push_back(e);
        return out;
    }
};

TEST_F(EngineFrameLists, VisibilityFollowsHiddenAncestors) {
    // pivot > mesh > child mesh, each hidden or shown in turn.
    struct Case {
        bool pivot, mesh, child;  // hidden
        bool meshDrawn, childDrawn;
    } cases[] = {
        {false, false, false, true, true},   {true, false, false, false, false},
        {false, true, false, false, false},  {false, false, true, true, false},
        {true, false, true, false, false},   {false, true, true, false, false},
        {true, true, false, false, false},   {false, false, false, true, true},
    };
    TPivot* pivot = TPivot::CreatePivot();
    TMesh* mesh = TMesh::CreateCube(pivot);
    TMesh* child = TMesh::CreateCube(mesh);
    auto set = [](TEntity* e, bool hidden) { hidden ? e->HideEntity() : e->ShowEntity(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pivot << c.mesh << c.child);
        set(pivot, c.pivot);
        set(mesh, c.mesh);
        set(child, c.child);
        EXPECT_EQ(TEntity::shown_meshes.Contains(mesh), c.meshDrawn);
        EXPECT_EQ(TEntity::shown_meshes.Contains(child), c.childDrawn);
        EXPECT_EQ(drawn(), shownByWalk());
    }
}

TEST_F(EngineFrameLists, ParentChangesMoveTheSubtree) {
    TPivot* hiddenRoot = TPivot::CreatePivot();
    hiddenRoot->HideEntity();
    TPivot* shownRoot = TPivot::CreatePivot();
    TMesh* mesh = TMesh::CreateCube(shownRoot);
    TMesh* child = TMesh::CreateCube(mesh);
    struct Step {
        TEntity* parent;
        bool drawn;
    } steps[] = {{hiddenRoot, false}, {shownRoot, true}, {hiddenRoot, false}, {nullptr, true}};
    for (const Step& s : steps) {
        mesh->EntityParent(s.parent, 1);
        EXPECT_EQ(TEntity::shown_meshes.Contains(mesh), s.drawn);
        EXPECT_EQ(TEntity::shown_meshes.Contains(child), s.drawn);
    }
    // A mesh created under a hidden parent starts out of the list.
    TMesh* late = TMesh::CreateCube(hiddenRoot);
    EXPECT_FALSE(TEntity::shown_meshes.Contains(late));
    hiddenRoot->ShowEntity();
    EXPECT_EQ(drawn(), shownByWalk());
}

TEST_F(EngineFrameLists, OrderOfEntityListKeptThroughInsertionsAndShows) {
    // A negative order makes later entities go in before it, so they take
    // keys between their neighbours until the list is numbered afresh.
    TMesh* last = TMesh::CreateCube();
    last->EntityOrder(-1);
    std::vector<TMesh*> meshes;
    for (int i = 0; i < 80; ++i) {
        meshes.push_back(TMesh::CreateMesh());
        if (i % 3 == 0) meshes.back()->HideEntity();
    }
    EXPECT_EQ(drawn(), shownByWalk());
    for (size_t i = 0; i < meshes.size(); i += 3) meshes[i]->ShowEntity();
    for (size_t i = 1; i < meshes.size(); i += 4) meshes[i]->HideEntity();
    EXPECT_EQ(drawn(), shownByWalk());
    EXPECT_EQ(TEntity::shown_meshes.Entities().back(), last);
}

TEST_F(EngineFrameLists, CopiesAndFreedEntitiesLeaveNothingBehind) {
    TPivot* root = TPivot::CreatePivot();
    TMesh* mesh = TMesh::CreateCube(root);
    TMesh::CreateCube(mesh);
    TMesh* kept = TMesh::CreateCube();
    // A copy is shown even when its source is hidden, unless its new parent
    // is hidden.
    mesh->HideEntity();
    TEntity* copy = mesh->CopyEntity();
    EXPECT_TRUE(TEntity::shown_meshes.Contains(copy));
    TPivot* hiddenParent = TPivot::CreatePivot();
    hiddenParent->HideEntity();
    TEntity* hiddenCopy = mesh->CopyEntity(hiddenParent);
    EXPECT_FALSE(TEntity::shown_meshes.Contains(hiddenCopy));
    EXPECT_EQ(drawn(), shownByWalk());

    mesh->ShowEntity();
    root->FreeEntity();
    copy->FreeEntity();
    hiddenParent->FreeEntity();
    EXPECT_EQ(drawn(), std::vector<TEntity*>{kept});
    EXPECT_TRUE(TEntity::animated_list.empty());
    TGlobal::ClearWorld(1, 0, 0);
    EXPECT_TRUE(TEntity::shown_meshes.empty());
}

}  // namespace
