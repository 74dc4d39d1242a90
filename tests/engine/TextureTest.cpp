#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SceneFixture.h"
#include "engine/TBrush.h"
#include "engine/TTexture.h"
#include "platform/Files.h"
#include "platform/Pixmap.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder as program folder and current directory, with two
// sub-folders that both hold a "skin.png".
class EngineTexture : public SceneTest {
protected:
    fs::path dir, oldCwd;
    void SetUp() override {
        SceneTest::SetUp();
        dir = makeScratchFolder("tex");
        fs::create_directories(dir / "a");
        fs::create_directories(dir / "b");
        oldCwd = fs::current_path();
        SetProgramFolder(dir.string());
        ChangeDir(dir.string());
        save("plain.png", 100, 60, 0xFF8040FF);
        save("a/skin.png", 8, 8, 0x00FF00FF);
        save("b/skin.png", 8, 8, 0x0000FFFF);
        std::ofstream(dir / "broken.png") << "not an image";
    }
    void TearDown() override {
        SceneTest::TearDown();
        ChangeDir(oldCwd.string());
        fs::remove_all(dir);
    }
    void save(const std::string& name, int w, int h, uint32_t rgba) const {
        writeSolidPng(dir / name, w, h, rgba);
    }
};

TEST_F(EngineTexture, PowerOfTwoSizesAndMipmaps) {
    struct Case {
        int n, pow2;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {60, 64}, {100, 128}, {128, 128}, {129, 256}};
    for (auto& c : cases) EXPECT_EQ(TTexture::Pow2Size(c.n), c.pow2) << c.n;

    TTexture* t = TTexture::LoadTexture(u"plain.png", 8);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->TextureWidth(), 128);
    EXPECT_EQ(t->TextureHeight(), 64);
    EXPECT_EQ(t->CountMipmaps(), 7);
    EXPECT_EQ(t->MipmapWidth(7), 1);
    EXPECT_EQ(t->MipmapHeight(6), 1);
    EXPECT_EQ(t->MipmapWidth(3), 16);
    EXPECT_EQ(t->MipmapWidth(8), 0);
    TTexture* flat = TTexture::LoadTexture(u"plain.png", 1);
    EXPECT_EQ(flat->CountMipmaps(), 0);
}

// An atlas padded for three mip levels gets no smaller ones. It is not shared
// with a full chain loaded before it, but a later load that asks for no limit
// (a model's own brush) shares it.
TEST_F(EngineTexture, AtlasKeepsOnlyTheMipLevelsItIsPaddedFor) {
    TTexture* full = TTexture::LoadTexture(u"plain.png", 1 | 8);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->CountMipmaps(), 7);
    auto atlas = std::make_shared<TTexture>();
    atlas->mipmap_limit = 3;
    TTexture* t = TTexture::LoadTexture(u"a/skin.png", 1 | 8, atlas.get());
    ASSERT_EQ(t, atlas.get());
    EXPECT_EQ(t->CountMipmaps(), 3);
    EXPECT_EQ(t->MipmapWidth(3), 1);
    EXPECT_EQ(t->MipmapWidth(4), 0);
    auto padded = std::make_shared<TTexture>();
    padded->mipmap_limit = 3;
    TTexture* p = TTexture::LoadTexture(u"plain.png", 1 | 8, padded.get());
    EXPECT_NE(p, full);
    EXPECT_EQ(p->CountMipmaps(), 3);
    EXPECT_EQ(p->MipmapWidth(3), 16);
    EXPECT_EQ(TTexture::LoadTexture(u"a/skin.png", 1 | 8), t);
}

// A texture loaded halved keeps its mip limit counted from the whole picture,
// is not shared with a whole load of the file, and is made whole in place.
TEST_F(EngineTexture, HalvedLoadsAreApartAndComeBackWhole) {
    auto padded = std::make_shared<TTexture>();
    padded->mipmap_limit = 3;
    TTexture::loadHalvings() = 1;
    TTexture* half = TTexture::LoadTexture(u"plain.png", 1 | 8, padded.get());
    TTexture::loadHalvings() = 0;
    ASSERT_EQ(half, padded.get());
    EXPECT_EQ(half->TextureWidth(), 64);
    EXPECT_EQ(half->TextureHeight(), 32);
    EXPECT_EQ(half->CountMipmaps(), 2);
    TTexture* whole = TTexture::LoadTexture(u"plain.png", 1 | 8);
    EXPECT_NE(whole, half);
    EXPECT_EQ(whole->TextureWidth(), 128);

    ASSERT_TRUE(half->ReloadHalved(0));
    EXPECT_EQ(half->TextureWidth(), 128);
    EXPECT_EQ(half->CountMipmaps(), 3);
}

TEST_F(EngineTexture, SharingAndFilters) {
    TTexture::TextureFilter(u"", 9);
    TTexture* a = TTexture::LoadTexture(u"plain.png", 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->flags, 9);  // the default filter's colour and mipmap flags
    EXPECT_EQ(TTexture::LoadTexture(u"plain.png", 0), a);
    EXPECT_EQ(TTexture::LoadTexture(u"plain.png", 1), a);  // filtered flags equal
    TTexture* alpha = TTexture::LoadTexture(u"plain.png", 2);
    EXPECT_NE(alpha, a);
    // Two folders' files of one name stay apart.
    TTexture* skinA = TTexture::LoadTexture(u"a/skin.png", 1);
    TTexture* skinB = TTexture::LoadTexture(u"b/skin.png", 1);
    ASSERT_NE(skinA, nullptr);
    ASSERT_NE(skinB, nullptr);
    EXPECT_NE(skinA, skinB);
    EXPECT_EQ(skinB->pixmap->rgba(0, 0), 0x0000FFFFu);
    EXPECT_EQ(TTexture::texture_list.size(), 4u);
}

TEST_F(EngineTexture, FileFallbackAndFailures) {
    // Folders in front of a name that exists only bare in the current folder.
    TTexture* t = TTexture::LoadTexture(u"models/dogs/plain.png", 1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->file, u"plain.png");
    EXPECT_EQ(t->TextureName(), fromUtf8(fs::current_path().string()) + u"/plain.png");
    size_t listed = TTexture::texture_list.size();
    EXPECT_EQ(TTexture::LoadTexture(u"missing.png", 1), nullptr);
    // An unreadable image gives null and leaves nothing for later loads to share.
    EXPECT_EQ(TTexture::LoadTexture(u"broken.png", 1), nullptr);
    EXPECT_EQ(TTexture::LoadTexture(u"broken.png", 1), nullptr);
    EXPECT_EQ(TTexture::texture_list.size(), listed);
    auto brush = TBrush::LoadBrush(u"missing.png");
    EXPECT_EQ(brush->tex[0], nullptr);
    EXPECT_EQ(brush->no_texs, 1);
}

TEST_F(EngineTexture, FreeTextureUnlistsButKeepsHolders) {
    TTexture* t = TTexture::LoadTexture(u"plain.png", 1);
    TBrush b;
    b.BrushTexture(t);
    t->FreeTexture();
    EXPECT_TRUE(TTexture::texture_list.empty());
    ASSERT_NE(b.tex[0], nullptr);  // still a valid object
    EXPECT_TRUE(b.tex[0]->gltex.empty());
}

TEST_F(EngineTexture, PixelPreparation) {
    TPixmap p(3, 1);
    p.setRgba(0, 0, 0x0A0A0BFF);
    p.setRgba(1, 0, 0x000000FF);
    p.setRgba(2, 0, 0x204060FF);
    auto a = TTexture::ApplyAlpha(p);
    EXPECT_EQ(a->rgba(0, 0) & 0xFF, 10u);  // (10 + 10 + 11) / 3 truncated
    TTexture::MaskBlack(p);
    EXPECT_EQ(p.rgba(1, 0), 0x152535'00u);  // average of the two neighbours
    EXPECT_EQ(p.rgba(0, 0) & 0xFF, 255u);
    int col = 0, row = 0;
    TTexture::FramePosition(256, 64, 5, col, row);  // a 4 x 2 sheet
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 1);
    TTexture::FramePosition(32, 64, 3, col, row);  // frame wider than the sheet
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 3);
}

TEST_F(EngineTexture, TextureMatrixValues) {
    TTexture t;
    t.ScaleTexture(2, 4);
    EXPECT_EQ(t.u_scale, 0.5f);
    EXPECT_EQ(t.v_scale, 0.25f);
    t.PositionTexture(0.25f, 0);
    EXPECT_EQ(t.u_pos, -0.25f);
    TTexture* made = TTexture::CreateTexture(64, 32, 1, 3);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->no_frames, 3);
    EXPECT_EQ(made->gltex.size(), 3u);
    EXPECT_EQ(made->TextureWidth(), 64);
}

}  // namespace
