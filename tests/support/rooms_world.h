// Three rooms in a row with a sprite in each, loaded in the 2D editor's world with the undo
// history running, for the tests of selecting and of operations on the selection.
#pragma once

#include <gtest/gtest.h>

#include "model/selection.h"
#include "model/step.h"
#include "support/editmode_world.h"

// Three 256-unit rooms in a row (walls 4k .. 4k + 3 for room k, from its north-west corner
// clockwise), each with a sprite at its middle (sprite k).
inline MapLevel RoomsWithSprites() {
    MapLevel level = RowLevel(3);
    for (int room = 0; room < 3; ++room) level.sprites.push_back(MapSpriteAt(256.0 * room + 128, 128, room));
    return level;
}

// The rooms loaded with an empty history; the selection let go and the history ended after each test.
class RoomsWithSpritesWorld : public EditModeWorld {
protected:
    void SetUp() override {
        EditModeWorld::SetUp();
        ASSERT_EQ(Step_Init(), 1);
        Load(RoomsWithSprites());
        Step_HistoryClear();
    }
    void TearDown() override {
        Selection_Clear();
        Step_DeInit();
        EditModeWorld::TearDown();
    }
    // The whole row in view (scale 0.5), the camera in the middle room.
    void RowInView() {
        Edit_ScaleSet(0.5);
        CameraAt(384, 128);
        Sector_CurrentSectorSet(1);
    }
};
