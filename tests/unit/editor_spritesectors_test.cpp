// Sprites after edits that move sector boundaries: a sprite its room held before the edit and
// no longer holds (beyond the filing tolerance) is filed anew; a sprite the mapper left outside
// its room stays where it was filed. Found by the soak run (DEMO1.MAP, seeds 1 and 3 to 7: a
// dragged or deleted point left a sprite outside its sector, inside a neighbour).
#include "support/editmode_world.h"

namespace {

class SpriteSectors : public EditModeWorld {};

TEST_F(SpriteSectors, ASpriteLeftOutsideItsRoomByADragJoinsTheRoomThatNowHoldsIt) {
    MapLevel level = RowLevel(2);
    level.sprites.push_back(MapSpriteAt(240, 32, 0));
    Load(level);
    ASSERT_EQ(Sprite_SectorGet(0), 0);
    // The shared corner (256, 0) moves to (208, 0): the shared wall now passes left of the sprite.
    Drag({256, 0}, {208, 0});
    EXPECT_EQ(Sprite_SectorGet(0), 1);
    EXPECT_EQ(SpritesIn(0), 0);
    EXPECT_EQ(SpritesIn(1), 1);
    ExpectSoundAndSavedAlike();
}

TEST_F(SpriteSectors, AnEditRefilesOnlySpritesItsRoomKeptBeforeAndNoLongerKeeps) {
    MapLevel level = RowLevel(2);
    level.sprites.push_back(MapSpriteAt(240, 32, 0));  // room 0 holds it until the drag
    level.sprites.push_back(MapSpriteAt(400, 32, 0));  // filed under room 0 but standing in room 1
    level.sprites.push_back(MapSpriteAt(200, 200, 0));  // stays inside room 0
    // A decal a hair (8 MAP units) outside room 0's west wall, the drag does not reach it.
    level.sprites.push_back(MapSpriteAt(-0.5, 128, 0));
    Load(level);
    Drag({256, 0}, {208, 0});
    EXPECT_EQ(Sprite_SectorGet(0), 1);
    EXPECT_EQ(Sprite_SectorGet(1), 0);
    EXPECT_EQ(Sprite_SectorGet(2), 0);
    EXPECT_EQ(Sprite_SectorGet(3), 0);
    ExpectSoundAndSavedAlike();
}

}  // namespace
