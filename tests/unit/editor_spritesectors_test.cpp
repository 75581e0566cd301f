// Sprites after edits that move sector boundaries: a level loads every sprite into the sector
// that holds its position, so the editor has to leave them there too, or a level saved, loaded
// and saved again comes out different. Found by the soak run (DEMO1.MAP, seeds 1 and 3 to 7:
// a dragged or deleted point leaves a sprite outside its sector, inside a neighbour).
#include "unit/editmode_world.h"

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

}  // namespace
