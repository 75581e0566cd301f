/*
 * Checks the corners, plane and texture coordinates computed for one sprite record. The fixture
 * loads its tiles once for the suite; each test then fills slot 0 through Make, which runs the
 * geometry and texture steps in turn, and compares the results with literal values or with a copy
 * of an earlier build. Every test works on that same slot, so a result needed for a later
 * comparison has to be copied out before the slot is built again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/geometry_world.h"

namespace {

constexpr uint32_t FLIP_X = 0x4, FLIP_Y = 0x8;

class SpriteGeometry : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GeoTilesLoad(); }
    static void TearDownTestSuite() { GeoTilesUnload(); }

    // Sprite slot 0 written directly: tile 64 x 128, repeats 64 x 32 (a 64 x 64 quad).
    Sprite* Make(SPRITE_ROTATE_TYPE kind, double angle, uint32_t flags) {
        // The pointer leads into the store itself, so clearing the record here keeps fields set by
        // an earlier build, such as offsets or flags, out of this one.
        Sprite* s = Sprite_PointerGet(0);
        *s = Sprite{};
        s->pos = Vector{10, 5, 20};
        s->texture = GEO_TILE_64X128;
        // A repeat of 64 draws a tile at its own size: 64 * 64 / 64 = 64 wide and 128 * 32 / 64 =
        // 64 high.
        s->repeatX = 64;
        s->repeatY = 32;
        s->rotateType = kind;
        s->angle = angle;
        s->flags = flags;
        Sprite_Build(0);
        Sprite_TexCoordsBuild(0);
        return s;
    }
};

// The program writes a record through its pointer and asks for the rebuild.
TEST_F(SpriteGeometry, UpdateBuildsTheQuadAndTheTextureCoordinatesOfAWrittenRecord) {
    Sprite* s = Make(SPRITE_ROTATE_FACE, 0, 0);
    // The first build left a quad in the plane x = 10 with u = 0 at corner 0. The expectations
    // below differ from both, so they fail if the update skips either the quad or the texture
    // coordinates.
    s->rotateType = SPRITE_ROTATE_WALL;
    s->angle = 90;
    s->flags = FLIP_X;
    Sprite_Update(0);
    const Vector corners[4] = {{-22, 5, 20}, {42, 5, 20}, {42, 69, 20}, {-22, 69, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(s->corners[i].x, corners[i].x, 1e-9) << "corner " << i;
        EXPECT_NEAR(s->corners[i].y, corners[i].y, 1e-9) << "corner " << i;
        EXPECT_NEAR(s->corners[i].z, corners[i].z, 1e-9) << "corner " << i;
    }
    EXPECT_NEAR(s->plane.normal.z, 1.0, 1e-12);
    EXPECT_EQ(s->texCoords[0].u, 1.0);
    EXPECT_EQ(s->texCoords[1].u, 0.0);
}

TEST_F(SpriteGeometry, CornersAndPlaneForEachKindAndAngle) {
    struct Row {
        SPRITE_ROTATE_TYPE kind;
        double angle;
        uint32_t flags;
        Vector corners[4];
        Vector normal;
    };
    // Position is the middle of the bottom edge for upright kinds and the centre for floor ones. A
    // wall sprite at angle 0 spans z 20 - 32 to 20 + 32, while a face sprite spans only 20 - 26 to
    // 20 + 26 at the same height. FLIP_Y on a floor sprite reverses the corner order, which turns
    // the normal downwards.
    static const Row rows[] = {
        {SPRITE_ROTATE_WALL, 0, 0, {{10, 5, 52}, {10, 5, -12}, {10, 69, -12}, {10, 69, 52}}, {1, 0, 0}},
        {SPRITE_ROTATE_FACE, 0, 0, {{10, 5, 46}, {10, 5, -6}, {10, 69, -6}, {10, 69, 46}}, {1, 0, 0}},
        {SPRITE_ROTATE_WALL, 90, 0, {{-22, 5, 20}, {42, 5, 20}, {42, 69, 20}, {-22, 69, 20}}, {0, 0, 1}},
        {SPRITE_ROTATE_WALL, 180, 0, {{10, 5, -12}, {10, 5, 52}, {10, 69, 52}, {10, 69, -12}}, {-1, 0, 0}},
        {SPRITE_ROTATE_FLOOR, 0, 0, {{-22, 5, -12}, {-22, 5, 52}, {42, 5, 52}, {42, 5, -12}}, {0, 1, 0}},
        {SPRITE_ROTATE_FLOOR, 0, FLIP_Y, {{42, 5, -12}, {42, 5, 52}, {-22, 5, 52}, {-22, 5, -12}}, {0, -1, 0}},
        {SPRITE_ROTATE_FLOOR, 90, 0, {{42, 5, -12}, {-22, 5, -12}, {-22, 5, 52}, {42, 5, 52}}, {0, 1, 0}},
    };
    for (const Row& row : rows) {
        const Sprite* s = Make(row.kind, row.angle, row.flags);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(s->corners[i].x, row.corners[i].x, 1e-9) << "kind " << row.kind << " angle " << row.angle << " corner " << i;
            EXPECT_NEAR(s->corners[i].y, row.corners[i].y, 1e-9) << "kind " << row.kind << " corner " << i;
            EXPECT_NEAR(s->corners[i].z, row.corners[i].z, 1e-9) << "kind " << row.kind << " angle " << row.angle << " corner " << i;
        }
        EXPECT_NEAR(s->plane.normal.x, row.normal.x, 1e-12) << "kind " << row.kind << " angle " << row.angle;
        EXPECT_NEAR(s->plane.normal.y, row.normal.y, 1e-12) << "kind " << row.kind << " angle " << row.angle;
        EXPECT_NEAR(s->plane.normal.z, row.normal.z, 1e-12) << "kind " << row.kind << " angle " << row.angle;
        // The plane passes through the quad.
        const double d = s->plane.normal.x * s->corners[3].x + s->plane.normal.y * s->corners[3].y +
                         s->plane.normal.z * s->corners[3].z + s->plane.distance;
        EXPECT_NEAR(d, 0.0, 1e-9);
    }
}

TEST_F(SpriteGeometry, OffsetsAndCentringLeaveTheQuadAndUnknownKindsStandUpright) {
    constexpr uint32_t CENTRED = 0x80, ONE_SIDED = 0x40;
    // Copied by value, because the changes below go to the same slot.
    const Sprite plain = *Make(SPRITE_ROTATE_WALL, 30, 0);
    Sprite* s = Sprite_PointerGet(0);
    s->offsetX = 20;
    s->offsetY = 200;
    s->flags = CENTRED | ONE_SIDED;
    Sprite_Build(0);
    for (int i = 0; i < 4; ++i) {
        // Exact equality is wanted: the same inputs must go through the same arithmetic, with no
        // offset added and taken away again.
        EXPECT_EQ(s->corners[i].x, plain.corners[i].x) << i;
        EXPECT_EQ(s->corners[i].y, plain.corners[i].y) << i;
        EXPECT_EQ(s->corners[i].z, plain.corners[i].z) << i;
    }
    s->rotateType = static_cast<SPRITE_ROTATE_TYPE>(3);  // the one unnamed value of the two kind bits
    Sprite_Build(0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s->corners[i].x, plain.corners[i].x) << i;
        EXPECT_EQ(s->corners[i].y, plain.corners[i].y) << i;
    }
}

TEST_F(SpriteGeometry, TextureCoordinatesFollowTheFlips) {
    struct Row {
        uint32_t flags;
        TexCoord c[4];
    };
    // Corners 0 and 1 are the bottom edge, where v is 0 without flips. FLIP_X swaps u within each
    // edge and FLIP_Y swaps v between the edges.
    static const Row rows[] = {
        {0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {FLIP_X, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
        {FLIP_Y, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {FLIP_X | FLIP_Y, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
    };
    for (const Row& row : rows) {
        const Sprite* s = Make(SPRITE_ROTATE_WALL, 0, row.flags);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(s->texCoords[i].u, row.c[i].u) << "flags " << row.flags << " corner " << i;
            EXPECT_EQ(s->texCoords[i].v, row.c[i].v) << "flags " << row.flags << " corner " << i;
        }
    }
}

TEST_F(SpriteGeometry, AFlippedFloorSpriteMapsEveryPointOfItsQuadAsBefore) {
    const Sprite plain = *Make(SPRITE_ROTATE_FLOOR, 30, 0);
    const Sprite flipped = *Make(SPRITE_ROTATE_FLOOR, 30, FLIP_Y);
    for (int i = 0; i < 4; ++i) {
        // Corners are paired by position, since the flip reorders them. At angle 0, plain corner 0
        // at (-22, -12) is flipped corner 3, and both carry (0, 0).
        int match = -1;
        for (int j = 0; j < 4; ++j) {
            if (std::fabs(flipped.corners[j].x - plain.corners[i].x) < 1e-9 &&
                std::fabs(flipped.corners[j].z - plain.corners[i].z) < 1e-9) {
                match = j;
            }
        }
        // Has to stop the test here, as -1 would index before the array below.
        ASSERT_NE(match, -1) << "corner " << i;
        EXPECT_EQ(flipped.texCoords[match].u, plain.texCoords[i].u);
        EXPECT_EQ(flipped.texCoords[match].v, plain.texCoords[i].v);
    }
}

// With no width the quad collapses to a line and has no direction to normalise. The normal must
// come out as exact zeros; a NaN from dividing by a zero length would fail these comparisons.
TEST_F(SpriteGeometry, ASpriteOfZeroRepeatHasAZeroPlane) {
    Sprite* s = Make(SPRITE_ROTATE_WALL, 0, 0);
    s->repeatX = 0;
    Sprite_Build(0);
    EXPECT_EQ(s->plane.normal.x, 0.0);
    EXPECT_EQ(s->plane.normal.y, 0.0);
    EXPECT_EQ(s->plane.normal.z, 0.0);
}

}  // namespace
