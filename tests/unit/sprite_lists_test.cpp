/*
 * Checks that the sprite store's sector and status lists stay consistent while sprites are
 * inserted, deleted and moved. Free slots are listed too, under sector MAX_SECTORS and status
 * MAX_STATUS, and these two free lists must offer the same slot at the same time. The tests change
 * the store through the sprite calls and then read a sector's list with SectorList, which verifies
 * the back links as it goes. Expected slot numbers follow from the exact order of the calls before
 * them, because a freed slot goes to the front and is handed out next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "morvane/sprite.h"
#include "support/world_fixture.h"
#include "world/world.h"

namespace {

// The sector list of a sector, front to back, checking the back links on the way.
std::vector<int> SectorList(int sector) {
    std::vector<int> out;
    int previous = -1;
    // The size limit ends the walk if damaged links form a loop, so the test fails on the contents
    // instead of hanging.
    for (int i = Sprite_SectorHeadSpriteGet(sector); i != -1 && out.size() <= MAX_SPRITES;
         i = Sprite_NextSpriteGet(i)) {
        // The head must have -1 as its back link, which is why previous starts at -1.
        EXPECT_EQ(Sprite_PrevSpriteGet(i), previous) << "sprite " << i;
        EXPECT_EQ(Sprite_SectorGet(i), sector) << "sprite " << i;
        out.push_back(i);
        previous = i;
    }
    return out;
}

}  // namespace

using SpriteLists = WorldTest;

TEST_F(SpriteLists, InsertHandsOutSlotsInOrderAndListsNewestFirst) {
    EXPECT_EQ(Sprite_Insert(3, 0), 0);
    EXPECT_EQ(Sprite_Insert(3, 0), 1);
    EXPECT_EQ(Sprite_SectorHeadSpriteGet(3), 1);
    EXPECT_EQ(Sprite_NextSpriteGet(1), 0);
    EXPECT_EQ(Sprite_NextSpriteGet(0), -1);
    EXPECT_EQ(Sprite_PrevSpriteGet(0), 1);
    EXPECT_EQ(Sprite_PrevSpriteGet(1), -1);
    EXPECT_EQ(Sprite_NumSpritesGet(), 2);
    EXPECT_EQ(Sprite_StatusGet(1), 0);
    EXPECT_EQ(SectorList(3), (std::vector<int>{1, 0}));
}

// A slot keeps what it held but its flags and the level file's values of the sprite before,
// which a save would otherwise write for the new sprite (its filler byte, both orientation bits).
TEST_F(SpriteLists, InsertClearsTheFlagsAndTheFileValuesOnly) {
    // Slot 0 heads the free list of the fresh store, so these values are written to a free slot
    // and the insertion below then takes that slot.
    Sprite* stale = Sprite_PointerGet(0);
    stale->flags = 0xFFFF;
    stale->loTag = 9;
    stale->statFile = 0x30;
    stale->angleFile = 77;
    stale->clipDistanceFile = -3;
    stale->fillerFile = 200;
    const int sprite = Sprite_Insert(2, 5);
    const Sprite* fresh = Sprite_PointerGet(sprite);
    EXPECT_EQ(fresh->flags, 0u);
    EXPECT_EQ(fresh->statFile, 0);
    EXPECT_EQ(fresh->angleFile, 0);
    EXPECT_EQ(fresh->clipDistanceFile, 0);
    EXPECT_EQ(fresh->fillerFile, 0);
    // The tag of the former sprite survives, so a caller that needs a blank record must clear the
    // other fields itself.
    EXPECT_EQ(Sprite_LoTagGet(sprite), 9);
}

TEST_F(SpriteLists, DeletedSlotsComeBackFirst) {
    Sprite_Insert(3, 0);
    Sprite_Insert(3, 0);
    Sprite_Insert(4, 1);
    Sprite_Delete(0);
    EXPECT_EQ(Sprite_NumSpritesGet(), 2);
    // A free slot reports the number of the free list as its sector, which is how it can be told
    // from a used one.
    EXPECT_EQ(Sprite_SectorGet(0), MAX_SECTORS);
    EXPECT_EQ(SectorList(3), (std::vector<int>{1}));
    // Slot 2 now goes in front of slot 0, so the free list runs 2, 0, 3 and the insertions below
    // receive the slots in that order.
    Sprite_Delete(2);
    EXPECT_EQ(SectorList(4), (std::vector<int>{}));
    // Deleting a free slot changes nothing.
    Sprite_Delete(2);
    EXPECT_EQ(Sprite_NumSpritesGet(), 1);
    EXPECT_EQ(Sprite_Insert(5, 0), 2);
    EXPECT_EQ(Sprite_Insert(5, 0), 0);
    EXPECT_EQ(Sprite_Insert(5, 0), 3);
    EXPECT_EQ(SectorList(5), (std::vector<int>{3, 0, 2}));
}

TEST_F(SpriteLists, InsertRefusesSectorsOutsideTheStore) {
    // MAX_SECTORS is the number of the free list, so accepting it would list a sprite in use among
    // the free slots.
    for (int sector : {MAX_SECTORS, -1, -2, 5000}) {
        EXPECT_EQ(Sprite_Insert(sector, 0), -1) << "sector " << sector;
    }
    EXPECT_EQ(Sprite_NumSpritesGet(), 0);
    // Slot 0 is still the first one handed out, so the refusals took nothing from the free list.
    EXPECT_EQ(Sprite_Insert(0, 0), 0);
}

TEST_F(SpriteLists, InsertRefusesWhenEverySlotIsTaken) {
    for (int i = 0; i < MAX_SPRITES; i++) {
        // An assertion rather than an expectation, so that one wrong slot does not repeat its
        // failure for the rest of the store.
        ASSERT_EQ(Sprite_Insert(i % MAX_SECTORS, i % MAX_STATUS), i);
    }
    EXPECT_EQ(Sprite_Insert(0, 0), -1);
    EXPECT_EQ(Sprite_NumSpritesGet(), MAX_SPRITES);
    // The store is full, so this is the only free slot and the next insertion has to return it.
    Sprite_Delete(100);
    EXPECT_EQ(Sprite_Insert(7, 0), 100);
}

TEST_F(SpriteLists, InsertAtPutsADeletedSpriteBackAtItsOwnSlot) {
    for (int i = 0; i < 4; i++) Sprite_Insert(3, 0);
    Sprite_PointerGet(2)->loTag = 9;
    Sprite_Delete(0);
    Sprite_Delete(2);  // the free list now runs 2, 0, 4, 5, ...
    // Written after the deletion, so that the insertion has flags to clear on a slot that was
    // already free.
    Sprite_PointerGet(0)->flags = 0xFF;
    // A slot from the middle of the free list and one from its front.
    EXPECT_EQ(Sprite_InsertAt(0, 4, 6), 0);
    EXPECT_EQ(Sprite_PointerGet(0)->flags, 0u);
    EXPECT_EQ(Sprite_StatusGet(0), 6);
    EXPECT_EQ(Sprite_InsertAt(2, 4, 6), 2);
    EXPECT_EQ(Sprite_LoTagGet(2), 9);
    EXPECT_EQ(SectorList(4), (std::vector<int>{2, 0}));
    EXPECT_EQ(SectorList(3), (std::vector<int>{3, 1}));
    EXPECT_EQ(Sprite_NumSpritesGet(), 4);
    // Both free lists kept in step without the slots taken: the next insertions take 4, then 5.
    EXPECT_EQ(Sprite_Insert(7, 1), 4);
    EXPECT_EQ(Sprite_Insert(7, 1), 5);
    // Slots 5 and 4 share status list 1 with 5 in front. Taking the head away must leave 4 listed
    // with its status unchanged.
    EXPECT_EQ(Sprite_ChangeSpriteStatus(5, 2), 0);
    EXPECT_EQ(Sprite_StatusGet(4), 1);
}

TEST_F(SpriteLists, InsertAtRefusesSlotsInUseOrOutsideAndSectorsOutside) {
    Sprite_Insert(3, 0);
    struct Refusal {
        const char* what;
        int sprite;
        int sector;
    };
    static const Refusal kRefusals[] = {
        {"slot in use", 0, 3},       {"slot -1", -1, 3},           {"slot past the store", MAX_SPRITES, 3},
        {"sector -1", 5, -1},        {"sector past the store", 5, MAX_SECTORS},
    };
    // Slot 0 in sector 3 is the only sprite throughout. An unchanged count and list, and slot 1 as
    // the next one handed out, show that a refusal leaves no partial change.
    for (const Refusal& row : kRefusals) {
        EXPECT_EQ(Sprite_InsertAt(row.sprite, row.sector, 0), -1) << row.what;
        EXPECT_EQ(Sprite_NumSpritesGet(), 1) << row.what;
    }
    EXPECT_EQ(SectorList(3), (std::vector<int>{0}));
    EXPECT_EQ(Sprite_Insert(3, 0), 1);
}

TEST_F(SpriteLists, InsertAtWithAStatusOutsideTheListsKeepsTheFreeListsInStep) {
    EXPECT_EQ(Sprite_InsertAt(5, 2, 5000), 5);
    EXPECT_EQ(Sprite_StatusGet(5), 5000);
    EXPECT_EQ(SectorList(2), (std::vector<int>{5}));
    // Slot 5 was taken from the middle of the free lists, so the insertions skip from 4 to 6. If
    // only the sector free list had dropped it, a status would land on the wrong slot.
    for (int expected : {0, 1, 2, 3, 4, 6}) {
        EXPECT_EQ(Sprite_Insert(1, 7), expected);
        EXPECT_EQ(Sprite_StatusGet(expected), 7);
    }
    Sprite_Delete(5);
    // Deletion must put the slot back on the status free list although its status 5000 had no list
    // to leave.
    EXPECT_EQ(Sprite_StatusGet(5), MAX_STATUS);
    EXPECT_EQ(Sprite_Insert(1, 8), 5);
    EXPECT_EQ(Sprite_StatusGet(5), 8);
}

TEST_F(SpriteLists, ChangeSectorMovesToTheFrontOfTheTarget) {
    Sprite_Insert(1, 0);
    Sprite_Insert(1, 0);
    Sprite_Insert(1, 0);
    Sprite_Insert(2, 0);
    EXPECT_EQ(Sprite_ChangeSpriteSector(1, 2), 0);
    // The list was 2, 1, 0, so removing the middle sprite has to join 2 and 0 in both directions.
    EXPECT_EQ(SectorList(1), (std::vector<int>{2, 0}));
    EXPECT_EQ(SectorList(2), (std::vector<int>{1, 3}));
    EXPECT_EQ(Sprite_NumSpritesGet(), 4);
    EXPECT_EQ(Sprite_StatusGet(1), 0);
    // The free lists were left as they were: the next slot handed out is still 4.
    EXPECT_EQ(Sprite_Insert(9, 0), 4);
}

TEST_F(SpriteLists, ChangeRefusesBadTargetsAndFreeSlots) {
    struct ChangeCase {
        const char* name;
        // Both change functions have this signature, so one table can drive them.
        int (*change)(int, int);
        int target;
        int expected;
    };
    static const ChangeCase kCases[] = {
        {"own sector", Sprite_ChangeSpriteSector, 3, 0},     {"sector 1025", Sprite_ChangeSpriteSector, 1025, -1},
        {"sector -1", Sprite_ChangeSpriteSector, -1, -1},     {"sector 1024", Sprite_ChangeSpriteSector, 1024, -1},
        {"own status", Sprite_ChangeSpriteStatus, 6, 0},     {"status 1025", Sprite_ChangeSpriteStatus, 1025, -1},
        {"status -1", Sprite_ChangeSpriteStatus, -1, -1},     {"status 1024", Sprite_ChangeSpriteStatus, 1024, -1},
    };
    Sprite_Insert(3, 6);
    Sprite_Insert(3, 6);
    for (const ChangeCase& row : kCases) {
        // A sprite's own sector or status succeeds without relisting it: slot 0 stays behind slot
        // 1 instead of moving to the front. Each row relies on the one before having changed
        // nothing.
        EXPECT_EQ(row.change(0, row.target), row.expected) << row.name;
        EXPECT_EQ(SectorList(3), (std::vector<int>{1, 0})) << row.name;
        EXPECT_EQ(Sprite_StatusGet(0), 6) << row.name;
    }
    // A free slot moves nowhere.
    EXPECT_EQ(Sprite_ChangeSpriteSector(5, 3), -1);
    EXPECT_EQ(Sprite_ChangeSpriteStatus(5, 3), -1);
    EXPECT_EQ(Sprite_SectorGet(5), MAX_SECTORS);
    EXPECT_EQ(Sprite_ChangeSpriteStatus(0, 9), 0);
    EXPECT_EQ(Sprite_StatusGet(0), 9);
}

TEST_F(SpriteLists, StatusOutsideTheListsKeepsTheFreeListsInStep) {
    // If the status free list fell behind, the next insertion would give its status to slot 0.
    EXPECT_EQ(Sprite_Insert(3, 5000), 0);
    EXPECT_EQ(Sprite_StatusGet(0), 5000);
    EXPECT_EQ(Sprite_Insert(3, 7), 1);
    EXPECT_EQ(Sprite_StatusGet(0), 5000);
    EXPECT_EQ(Sprite_StatusGet(1), 7);
    EXPECT_EQ(SectorList(3), (std::vector<int>{1, 0}));
    // Such a sprite has no status list to leave.
    EXPECT_EQ(Sprite_ChangeSpriteStatus(0, 8), -1);

    // Deleting it returns the slot to both free lists at the front.
    Sprite_Delete(0);
    EXPECT_EQ(Sprite_NumSpritesGet(), 1);
    EXPECT_EQ(Sprite_StatusGet(0), MAX_STATUS);
    EXPECT_EQ(Sprite_Insert(4, 9), 0);
    EXPECT_EQ(Sprite_Insert(4, 9), 2);
    EXPECT_EQ(Sprite_StatusGet(0), 9);
    EXPECT_EQ(Sprite_StatusGet(2), 9);
    // Status list 9 holds 2, 0 at this point. Moving 0 away works only if the earlier deletion and
    // insertion gave it proper status links again.
    EXPECT_EQ(Sprite_ChangeSpriteStatus(0, 1), 0);
    EXPECT_EQ(Sprite_StatusGet(2), 9);
}

TEST_F(SpriteLists, HeadAndLinkAccessorsStayInsideTheirArrays) {
    Sprite_Insert(0, 0);
    EXPECT_EQ(Sprite_SectorHeadSpriteGet(MAX_SECTORS), 1);  // the free head
    Sprite_SectorHeadSpriteSet(4, -1);
    EXPECT_EQ(Sprite_SectorHeadSpriteGet(4), -1);
    // There is one head more than there are sectors, for the free list, so MAX_SECTORS + 1 is the
    // first number outside. The write of 3 must be dropped and the read must give -1.
    for (int outside : {-1, MAX_SECTORS + 1}) {
        Sprite_SectorHeadSpriteSet(outside, 3);
        EXPECT_EQ(Sprite_SectorHeadSpriteGet(outside), -1);
    }
    EXPECT_EQ(Sprite_NextSpriteGet(-1), -1);
    EXPECT_EQ(Sprite_NextSpriteGet(MAX_SPRITES), -1);
    EXPECT_EQ(Sprite_PrevSpriteGet(MAX_SPRITES), -1);
    // Untouched free slots are linked in ascending order, so the last slot ends the list and its
    // back link is the slot before it.
    EXPECT_EQ(Sprite_NextSpriteGet(MAX_SPRITES - 1), -1);
    EXPECT_EQ(Sprite_PrevSpriteGet(MAX_SPRITES - 1), MAX_SPRITES - 2);
}

TEST_F(SpriteLists, PositionMovesTheSpriteToTheSectorHoldingIt) {
    const int a = WorldSquareAdd(0, 0, 10, 10);
    const int s0 = WorldSectorAdd(a, 0, 10, true);
    const int b = WorldSquareAdd(10, 0, 20, 10);
    const int s1 = WorldSectorAdd(b, 0, 10, true);
    // Inserted first, so that the sprite arriving later has a neighbour to be placed in front of.
    const int other = Sprite_Insert(s1, 0);
    const int sprite = Sprite_Insert(s0, 0);
    Vector pos = {15.0, 1.0, 5.0};
    Sprite_PosSet(sprite, &pos);
    EXPECT_EQ(Sprite_SectorGet(sprite), s1);
    EXPECT_EQ(SectorList(s1), (std::vector<int>{sprite, other}));
    EXPECT_EQ(SectorList(s0), (std::vector<int>{}));
    EXPECT_EQ(Sprite_PosYGet(sprite), 1.0);
    // Outside every sector the sprite stays where it was listed.
    pos = Vector{50.0, 0.0, 50.0};
    Sprite_PosSet(sprite, &pos);
    EXPECT_EQ(Sprite_SectorGet(sprite), s1);
    EXPECT_EQ(Sprite_PosXGet(sprite), 50.0);
}
