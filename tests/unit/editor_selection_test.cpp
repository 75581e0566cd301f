// The selection in the core: items added, removed and toggled and listed in ascending order, items
// that name no record refused, Ctrl+A, one announcement per change that never marks the level
// modified, and the selection let go when the records it names may have been renumbered.
#include "model/selection.h"

#include "model/history.h"
#include "model/step.h"
#include "support/rooms_world.h"

namespace {

class EditorSelection : public RoomsWithSpritesWorld {
protected:
    void SetUp() override {
        RoomsWithSpritesWorld::SetUp();
        Model_ModifiedSet(0);
        Step_AnnouncedTake();
    }
    std::vector<int> Items(int kind) {
        std::vector<int> items;
        for (int i = 0; i < Selection_CountGet(kind); ++i) items.push_back(Selection_ItemGet(kind, i));
        return items;
    }
};

TEST_F(EditorSelection, ItemsAreAddedRemovedAndToggledAndListedInAscendingOrderPerKind) {
    Selection_Add(SELECT_WALL, 9);
    Selection_Add(SELECT_WALL, 2);
    Selection_Add(SELECT_WALL, 5);
    Selection_Add(SELECT_WALL, 2);  // present: no change
    Selection_Add(SELECT_POINT, 2);  // the same index under another kind is another item
    EXPECT_EQ(Items(SELECT_WALL), (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(Items(SELECT_POINT), (std::vector<int>{2}));
    EXPECT_EQ(Selection_ItemGet(SELECT_WALL, 3), -1);
    EXPECT_EQ(Selection_ItemGet(SELECT_WALL, -1), -1);

    Selection_Remove(SELECT_WALL, 5);
    Selection_Toggle(SELECT_WALL, 9);
    Selection_Toggle(SELECT_SECTOR, 1);
    Selection_Toggle(SELECT_SPRITE, 2);
    EXPECT_EQ(Items(SELECT_WALL), (std::vector<int>{2}));
    EXPECT_EQ(Items(SELECT_SECTOR), (std::vector<int>{1}));
    EXPECT_EQ(Items(SELECT_SPRITE), (std::vector<int>{2}));
    EXPECT_EQ(Selection_Has(SELECT_SECTOR, 1), 1);
    EXPECT_EQ(Selection_Has(SELECT_SECTOR, 0), 0);
    EXPECT_EQ(Selection_EmptyGet(), 0);

    Selection_Clear();
    EXPECT_EQ(Selection_EmptyGet(), 1);
    for (int kind = 0; kind < SELECT_KINDS; ++kind) EXPECT_EQ(Selection_CountGet(kind), 0) << "kind " << kind;
}

TEST_F(EditorSelection, AnItemThatNamesNoRecordOfTheLevelIsNotSelected) {
    Sprite_Delete(1);  // a free slot between two in use
    struct Case {
        int kind, index;
    };
    static const Case cases[] = {
        {-1, 0}, {SELECT_KINDS, 0},
        {SELECT_POINT, -1}, {SELECT_POINT, 12}, {SELECT_WALL, 12}, {SELECT_WALL, MAX_WALLS},
        {SELECT_SECTOR, 3}, {SELECT_SECTOR, -1}, {SELECT_SECTOR, MAX_SECTORS},
        {SELECT_SPRITE, 1}, {SELECT_SPRITE, 3}, {SELECT_SPRITE, MAX_SPRITES}, {SELECT_SPRITE, -5},
    };
    for (const Case& c : cases) {
        Selection_Add(c.kind, c.index);
        Selection_Toggle(c.kind, c.index);
        EXPECT_EQ(Selection_Has(c.kind, c.index), 0) << "kind " << c.kind << " index " << c.index;
        EXPECT_EQ(Selection_EmptyGet(), 1) << "kind " << c.kind << " index " << c.index;
    }
    Selection_Remove(SELECT_WALL, MAX_WALLS);
    Selection_Remove(-1, 0);
    EXPECT_EQ(Selection_CountGet(-1), 0);
    EXPECT_EQ(Selection_ItemGet(SELECT_KINDS, 0), -1);
}

TEST_F(EditorSelection, SelectAllTakesEverySectorAndEverySpriteInUseAndDropsPointsAndWalls) {
    Sprite_Delete(1);
    Selection_Add(SELECT_POINT, 3);
    Selection_Add(SELECT_WALL, 4);
    Selection_AllSet();
    EXPECT_EQ(Items(SELECT_SECTOR), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Items(SELECT_SPRITE), (std::vector<int>{0, 2}));
    EXPECT_EQ(Selection_CountGet(SELECT_POINT), 0);
    EXPECT_EQ(Selection_CountGet(SELECT_WALL), 0);
}

TEST_F(EditorSelection, EachChangeIsAnnouncedWithoutMarkingTheLevelModifiedAndNoChangeIsNotAnnounced) {
    int revision = Selection_RevisionGet();
    Selection_Add(SELECT_SECTOR, 0);
    EXPECT_EQ(Step_AnnouncedTake(), CHANGE_SELECTION);
    EXPECT_EQ(Model_ModifiedGet(), 0);
    EXPECT_EQ(Selection_RevisionGet(), revision + 1);

    // Nothing changes: nothing is announced and the revision stays.
    Selection_Add(SELECT_SECTOR, 0);
    Selection_Remove(SELECT_SECTOR, 2);
    Selection_Add(SELECT_SECTOR, 7);
    EXPECT_EQ(Step_AnnouncedTake(), 0);
    EXPECT_EQ(Selection_RevisionGet(), revision + 1);
    Selection_Clear();
    Step_AnnouncedTake();
    Selection_Clear();
    EXPECT_EQ(Step_AnnouncedTake(), 0);

    // A batch announces at its end only, and only when something changed.
    Selection_BatchBegin();
    Selection_Add(SELECT_WALL, 1);
    Selection_BatchBegin();
    Selection_Add(SELECT_WALL, 2);
    Selection_BatchEnd();
    EXPECT_EQ(Step_AnnouncedTake(), 0);
    Selection_BatchEnd();
    EXPECT_EQ(Step_AnnouncedTake(), CHANGE_SELECTION);
    EXPECT_EQ(Items(SELECT_WALL), (std::vector<int>{1, 2}));
    Selection_BatchBegin();
    Selection_Add(SELECT_WALL, 1);
    Selection_BatchEnd();
    Selection_BatchEnd();  // unpaired: ignored
    EXPECT_EQ(Step_AnnouncedTake(), 0);
    EXPECT_EQ(Model_ModifiedGet(), 0);
}

TEST_F(EditorSelection, AnEditThatRenumbersWallsClearsTheSelectionAndAFieldEditKeepsIt) {
    Selection_Add(SELECT_SECTOR, 1);
    Selection_Add(SELECT_WALL, 6);
    Selection_Add(SELECT_SPRITE, 0);
    Step_Begin(STEP_KIND_ACTION, 0);
    Sector_LoTagSet(1, 5);
    Step_Changed(CHANGE_SECTORS, 1, CHANGE_SOURCE_NONE);
    Step_End();
    EXPECT_EQ(Selection_CountGet(SELECT_SECTOR), 1);
    EXPECT_EQ(Selection_CountGet(SELECT_WALL), 1);

    // Insert on the first room's top wall: a wall more, every later wall one index on.
    Key(KEY_INSERT, 64, 0);
    ASSERT_EQ(Wall_NumWallsGet(), 13);
    EXPECT_EQ(Selection_EmptyGet(), 1);
    EXPECT_NE(Step_AnnouncedTake() & CHANGE_SELECTION, 0);
}

TEST_F(EditorSelection, ADeletedSpriteLeavesTheSelectionAndTheOtherItemsStay) {
    Selection_Add(SELECT_SPRITE, 0);
    Selection_Add(SELECT_SPRITE, 2);
    Selection_Add(SELECT_SECTOR, 2);
    // An edit deletes the first room's sprite (Delete would remove the whole selection).
    Step_Begin(STEP_KIND_ACTION, 0);
    Sprite_Delete(0);
    Step_Changed(CHANGE_SPRITES, 0, CHANGE_SOURCE_NONE);
    Step_End();
    ASSERT_EQ(Sprite_NumSpritesGet(), 2);
    EXPECT_EQ(Items(SELECT_SPRITE), (std::vector<int>{2}));
    EXPECT_EQ(Items(SELECT_SECTOR), (std::vector<int>{2}));
    // A new sprite takes the freed slot again: it is not selected.
    Key(KEY_LETTER('S'), 64, 64);
    ASSERT_EQ(Sprite_NumSpritesGet(), 3);
    ASSERT_NE(Sprite_SectorGet(0), MAX_SECTORS);
    EXPECT_EQ(Items(SELECT_SPRITE), (std::vector<int>{2}));
}

TEST_F(EditorSelection, ALoadNewUndoAndRedoClearTheSelection) {
    Step_Begin(STEP_KIND_ACTION, 0);
    Sector_LoTagSet(0, 3);
    Step_Changed(CHANGE_SECTORS, 0, CHANGE_SOURCE_NONE);
    Step_End();
    struct Case {
        const char* what;
        void (*action)();
    };
    static const Case cases[] = {
        {"undo", [] { Step_Undo(); }},
        {"redo", [] { Step_Redo(); }},
        {"a fresh history (load, New)", [] { Step_HistoryClear(); }},
    };
    for (const Case& c : cases) {
        Selection_Add(SELECT_SECTOR, 2);
        Selection_Add(SELECT_SPRITE, 1);
        c.action();
        EXPECT_EQ(Selection_EmptyGet(), 1) << c.what;
    }
    // With nothing to undo the selection stays.
    Selection_Add(SELECT_SECTOR, 2);
    EXPECT_EQ(Step_Undo(), 0);
    EXPECT_EQ(Selection_Has(SELECT_SECTOR, 2), 1);
}

}  // namespace
