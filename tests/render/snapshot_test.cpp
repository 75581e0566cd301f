// Snapshots of the world and their restore: every record comes back as it was, with its derived
// geometry, the saved bytes are those of the state taken, and only what changed is rebuilt.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "geometry/geometry.h"
#include "support/snapshot_world.h"
#include "support/xorshift.h"

namespace {

using Snapshot = std::unique_ptr<WorldSnapshot>;

// The record is allocated without being cleared, so byte comparisons rely on Snapshot_Take writing
// all of it, unused slots included. The caller owns the result.
Snapshot SnapshotTaken() {
    Snapshot snapshot(new WorldSnapshot);
    Snapshot_Take(snapshot.get());
    return snapshot;
}

// Compares raw bytes rather than records, so slots past the counts take part too; two snapshots of
// one state match only because those slots are always filled the same way.
bool SnapshotsEqual(const WorldSnapshot& a, const WorldSnapshot& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

using SnapshotRestore = SnapshotWorldTest;

TEST_F(SnapshotRestore, EveryKindOfEditIsUndoneAndRedoneRecordForRecord) {
    for (const char* level : {"DEMO1.MAP", "SMALL.MAP"}) {
        for (const SnapshotWorldAction& action : SnapshotWorld_Actions()) {
            SCOPED_TRACE(std::string(level) + ", " + action.name);
            // A fresh load for every action keeps one edit's effects out of the next one's
            // starting state.
            Load(level);
            // The full dump is used for the loaded state alone. The edited state is dumped with
            // false, because an edit may leave walls for its caller to build, while a restore does
            // build them.
            const WorldDump before = WorldDump_Take(true);
            const Bytes savedBefore = Saved();
            const Snapshot taken = SnapshotTaken();
            action.apply();
            const WorldDump after = WorldDump_Take(false);
            const Bytes savedAfter = Saved();
            const Snapshot changed = SnapshotTaken();
            // Without this guard an action that did nothing would let every check below pass
            // without testing the restore.
            ASSERT_FALSE(SnapshotsEqual(*taken, *changed)) << "the edit changed nothing";

            ASSERT_EQ(Snapshot_Restore(taken.get()), 1);
            EXPECT_EQ(WorldDump_Difference(before, WorldDump_Take(true)), "");
            EXPECT_TRUE(Saved() == savedBefore);
            // Taking a new snapshot of the restored world and matching it with the old one also
            // covers fields that the dump and the saved file might not show.
            EXPECT_TRUE(SnapshotsEqual(*SnapshotTaken(), *taken));

            // The redo starts from the undone world, so this restore has the whole edit to write
            // again.
            ASSERT_EQ(Snapshot_Restore(changed.get()), 1);
            EXPECT_EQ(WorldDump_Difference(after, WorldDump_Take(false)), "");
            EXPECT_TRUE(Saved() == savedAfter);
            char reason[256] = "";
            EXPECT_EQ(Edit_CheckStorage(reason, sizeof(reason)), 1) << reason;
        }
    }
}

// All derived geometry made again from the records, as a load makes it.
void GeometryRebuildAll() {
    // Old results are zeroed first, so a value that the builders below do not write shows up as a
    // zero instead of a leftover that happens to match.
    for (int w = 0; w < Wall_NumWallsGet(); w++) {
        Wall* r = Wall_PointerGet(w);
        r->floorPoint.y = 0.0;
        r->ceilingPoint.y = 0.0;
        r->upperQuad = WallQuad{};
        r->middleQuad = WallQuad{};
        r->lowerQuad = WallQuad{};
        r->plane = Plane{};
    }
    for (int s = 0; s < Sector_NumSectorsGet(); s++) Sector_Update(s);
    for (int s = 0; s < Sector_NumSectorsGet(); s++) {
        // Walls are reached through their sector's range because a wall without a partner needs
        // that sector passed to Wall_Build.
        for (int w = Sector_FirstWallGet(s); w < Sector_FirstWallGet(s) + Sector_NumWallsGet(s); w++) {
            if (Wall_NextWallGet(w) != -1) {
                Wall_Build(w);
            } else {
                Wall_Build(w, s);
            }
        }
    }
    // Sprites in use need not be contiguous, so every slot is visited; a sector of MAX_SECTORS
    // marks a free slot, which has nothing to build.
    for (int p = 0; p < MAX_SPRITES; p++) {
        if (Sprite_SectorGet(p) != MAX_SECTORS) Sprite_Update(p);
    }
}

// Deleting a sector leaves the walls that faced it to the caller; a restore of that state builds
// them, and everything else it writes, as a load of the records would.
TEST_F(SnapshotRestore, ARestoredStateHasTheGeometryItsRecordsGive) {
    Load("DEMO1.MAP");
    const Snapshot taken = SnapshotTaken();
    Edit_DeleteSector(4);
    const Snapshot changed = SnapshotTaken();
    // Going back to the first state matters: restoring the changed state directly would find the
    // world already in it and rebuild nothing.
    ASSERT_EQ(Snapshot_Restore(taken.get()), 1);
    ASSERT_EQ(Snapshot_Restore(changed.get()), 1);
    // Must be dumped before GeometryRebuildAll, which overwrites the geometry that the restore
    // produced.
    const WorldDump restored = WorldDump_Take(true);
    GeometryRebuildAll();
    EXPECT_EQ(WorldDump_Difference(WorldDump_Take(true), restored), "");
}

// Every plane gets a mark that only a rebuild overwrites.
constexpr double UNBUILT = 12345.0;

// Marks go on after the edit and before the restore, so a mark that is gone points to the restore.
// They are assigned and not computed, which makes exact comparison of the doubles valid.
void PlanesMark() {
    for (int s = 0; s < Sector_NumSectorsGet(); s++) Sector_PointerGet(s)->floorPlane.distance = UNBUILT;
    for (int w = 0; w < Wall_NumWallsGet(); w++) Wall_PointerGet(w)->plane.distance = UNBUILT;
    for (int p = 0; p < MAX_SPRITES; p++) Sprite_PointerGet(p)->plane.distance = UNBUILT;
}

TEST_F(SnapshotRestore, OnlyWhatChangedIsRebuilt) {
    Load("DEMO1.MAP");
    const Snapshot taken = SnapshotTaken();

    // Putting back the state the world is in writes nothing and rebuilds nothing.
    PlanesMark();
    ASSERT_EQ(Snapshot_Restore(taken.get()), 1);
    for (int s = 0; s < Sector_NumSectorsGet(); s++) EXPECT_EQ(Sector_PointerGet(s)->floorPlane.distance, UNBUILT) << s;
    for (int w = 0; w < Wall_NumWallsGet(); w++) EXPECT_EQ(Wall_PointerGet(w)->plane.distance, UNBUILT) << w;

    // A tag of one wall of sector 2: that sector, its walls and the walls facing them are rebuilt.
    const int sector = 2;
    const int first = Sector_FirstWallGet(sector);
    const int last = first + Sector_NumWallsGet(sector);
    // The snapshot from the first load still serves here: a second load gives the same records, so
    // the tag set next is the one difference the restore finds.
    Load("DEMO1.MAP");
    Wall_LoTagSet(first + 1, 99);
    PlanesMark();
    ASSERT_EQ(Snapshot_Restore(taken.get()), 1);
    EXPECT_EQ(Wall_LoTagGet(first + 1), 0);
    for (int s = 0; s < Sector_NumSectorsGet(); s++) {
        // Compares two truth values: the mark must be gone in sector 2 and still there in every
        // other sector.
        EXPECT_EQ(Sector_PointerGet(s)->floorPlane.distance == UNBUILT, s != sector) << "sector " << s;
    }
    // Partners are collected from the restored world. Those outside first to last - 1 belong to
    // other sectors, whose own floor planes must still keep their marks.
    std::vector<bool> facing(MAX_WALLS, false);
    for (int w = first; w < last; w++) {
        if (Wall_NextWallGet(w) != -1) facing[Wall_NextWallGet(w)] = true;
    }
    for (int w = 0; w < Wall_NumWallsGet(); w++) {
        const bool rebuilt = (w >= first && w < last) || facing[w];
        EXPECT_EQ(Wall_PointerGet(w)->plane.distance == UNBUILT, !rebuilt) << "wall " << w;
    }
    for (int p = 0; p < MAX_SPRITES; p++) EXPECT_EQ(Sprite_PointerGet(p)->plane.distance, UNBUILT) << p;

    // One sprite's tile: that sprite alone.
    Load("DEMO1.MAP");
    Sprite_TextureSet(3, 9);
    PlanesMark();
    ASSERT_EQ(Snapshot_Restore(taken.get()), 1);
    for (int s = 0; s < Sector_NumSectorsGet(); s++) EXPECT_EQ(Sector_PointerGet(s)->floorPlane.distance, UNBUILT) << s;
    for (int p = 0; p < MAX_SPRITES; p++) EXPECT_EQ(Sprite_PointerGet(p)->plane.distance == UNBUILT, p != 3) << p;
}

TEST_F(SnapshotRestore, ARoundOfRandomTopologyEditsIsUndoneStepByStep) {
    for (const char* level : {"DEMO1.MAP", "SMALL.MAP"}) {
        SCOPED_TRACE(level);
        Load(level);
        // The seed is fixed and set anew for each level, so a failing step can be repeated
        // exactly.
        XorShift32 random{0x6b43a9b5u};
        Snapshot before(new WorldSnapshot);
        Snapshot after(new WorldSnapshot);
        for (int i = 0; i < 150; i++) {
            // Deletions pile up over the steps; reloading below two sectors keeps walls and
            // sectors there for the random picks that follow.
            if (Sector_NumSectorsGet() < 2) Load(level);
            SCOPED_TRACE("step " + std::to_string(i));
            // Every step is checked by its snapshot, every tenth through the accessors and the
            // saved bytes as well.
            const bool dumped = i % 10 == 0;
            Snapshot_Take(before.get());
            const WorldDump dumpBefore = dumped ? WorldDump_Take(false) : WorldDump{};
            const Bytes savedBefore = dumped ? Saved() : Bytes{};
            // Counts and picks are read afresh at each step, since the previous edit may have
            // removed or renumbered walls and sectors.
            const int walls = Wall_NumWallsGet();
            const int w = random.Below(walls);
            const int s = random.Below(Sector_NumSectorsGet());
            switch (random.Below(6)) {
                case 0: {
                    // The new point is the middle of the wall: ends at x 0 and 64 would give 32.
                    const int next = Wall_NextPointGet(w);
                    Edit_InsertPoint(w, (Wall_PointXGet(w) + Wall_PointXGet(next)) / 2.0,
                                     (Wall_PointZGet(w) + Wall_PointZGet(next)) / 2.0);
                    break;
                }
                case 1: Edit_DeletePoint(w); break;
                case 2: Edit_FirstWallSet(s, Sector_FirstWallGet(s) + random.Below(Sector_NumWallsGet(s))); break;
                case 3: Edit_DeleteSector(s); break;
                case 4: Edit_DragWall(w, Wall_PointXGet(w) + 2.0, Wall_PointZGet(w) - 1.0); break;
                default: {
                    // Insertion gives -1 when it fails, and the position is then skipped. A new
                    // sprite is placed at the start of wall w, which need not belong to sector s.
                    const int k = Sprite_Insert(s, random.Below(3));
                    if (k != -1) {
                        Vector pos = {Wall_PointXGet(w), 1.0, Wall_PointZGet(w)};
                        Sprite_PosSet(k, &pos);
                    }
                    // The index is drawn from all slots, so the deletion may also be asked of a
                    // slot not in use.
                    if (random.Below(2) == 0 && Sprite_NumSpritesGet() > 0) Sprite_Delete(random.Below(MAX_SPRITES));
                    break;
                }
            }
            Snapshot_Take(after.get());
            const WorldDump dumpAfter = dumped ? WorldDump_Take(false) : WorldDump{};
            const Bytes savedAfter = dumped ? Saved() : Bytes{};
            // Undo comes first, then redo, so each step ends in its edited state and the next edit
            // builds on it.
            ASSERT_EQ(Snapshot_Restore(before.get()), 1);
            if (dumped) {
                ASSERT_EQ(WorldDump_Difference(dumpBefore, WorldDump_Take(false)), "");
            }
            ASSERT_TRUE(SnapshotsEqual(*SnapshotTaken(), *before));
            // On steps without a dump the saved bytes are empty placeholders, so the comparison is
            // skipped.
            ASSERT_TRUE(!dumped || Saved() == savedBefore);
            ASSERT_EQ(Snapshot_Restore(after.get()), 1);
            if (dumped) {
                ASSERT_EQ(WorldDump_Difference(dumpAfter, WorldDump_Take(false)), "");
            }
            ASSERT_TRUE(SnapshotsEqual(*SnapshotTaken(), *after));
            ASSERT_TRUE(!dumped || Saved() == savedAfter);
        }
    }
}

TEST_F(SnapshotRestore, SlotsALowerCountLeavesOutAreEmptied) {
    Load("SMALL.MAP");
    const Snapshot taken = SnapshotTaken();
    SnapshotWorld_SectorDraw();
    // The drawn sector is the last one, so its index equals the sector count before drawing, which
    // the restore must bring back.
    const int drawn = Sector_NumSectorsGet() - 1;
    const int firstDrawnWall = Sector_FirstWallGet(drawn);
    // Proves there was something to release; otherwise the null check after the restore would mean
    // nothing.
    ASSERT_NE(Sector_PointerGet(drawn)->prims, nullptr);
    ASSERT_EQ(Snapshot_Restore(taken.get()), 1);
    EXPECT_EQ(Sector_NumSectorsGet(), drawn);
    EXPECT_EQ(Sector_PointerGet(drawn)->prims, nullptr);
    EXPECT_EQ(Sector_PointerGet(drawn)->primCount, 0);
    EXPECT_EQ(Sector_PointerGet(drawn)->numWalls, 0);
    EXPECT_EQ(Wall_PointerGet(firstDrawnWall)->pointX, 0.0);
    // The drawn walls were appended, so the index of the first one is also the old wall count.
    EXPECT_EQ(Wall_NumWallsGet(), firstDrawnWall);
}

// A snapshot whose counts or links would take the stores or the list walks outside their
// arrays is refused whole.
TEST_F(SnapshotRestore, AnUnsoundSnapshotIsRefusedAndChangesNothing) {
    Load("SMALL.MAP");
    const WorldDump before = WorldDump_Take(true);
    struct Fault {
        const char* what;
        void (*apply)(WorldSnapshot*);
    };
    // Each entry spoils a single field, so a refusal can be traced to one check. The last one
    // spoils an unused sprite slot, as this level fills just the first five: links are checked in
    // free slots too.
    static const Fault faults[] = {
        {"negative sector count", [](WorldSnapshot* s) { s->numSectors = -1; }},
        {"sector count beyond the store", [](WorldSnapshot* s) { s->numSectors = MAX_SECTORS + 1; }},
        {"wall count beyond the store", [](WorldSnapshot* s) { s->numWalls = MAX_WALLS + 1; }},
        {"sprite count beyond the store", [](WorldSnapshot* s) { s->numSprites = MAX_SPRITES + 1; }},
        {"list head outside the sprites", [](WorldSnapshot* s) { s->sectorHeads[3] = MAX_SPRITES; }},
        {"free head outside the sprites", [](WorldSnapshot* s) { s->statusHeads[MAX_STATUS] = -2; }},
        {"sprite link outside the sprites", [](WorldSnapshot* s) { s->sprites[MAX_SPRITES - 1].nextStatus = 9000; }},
    };
    for (const Fault& fault : faults) {
        const Snapshot snapshot = SnapshotTaken();
        snapshot->sectors[1].loTag = 1234;  // a change that must not be made
        fault.apply(snapshot.get());
        // The tag changed above is valid in itself, so a restore that wrote records before finding
        // the fault would show up in the dump below.
        EXPECT_EQ(Snapshot_Restore(snapshot.get()), 0) << fault.what;
        EXPECT_EQ(WorldDump_Difference(before, WorldDump_Take(true)), "") << fault.what;
    }
}

TEST_F(SnapshotRestore, ATakenSnapshotHoldsZerosBeyondTheCounts) {
    Load("SMALL.MAP");
    // The count is also the index of the first slot past the used ones, so this dirties a slot
    // that no record occupies.
    Wall_PointerGet(Wall_NumWallsGet())->pointX = 5.0;  // stale data past the count
    Sector_PointerGet(Sector_NumSectorsGet())->loTag = 5;
    const Snapshot taken = SnapshotTaken();
    const SnapshotWall zeroWall = {};
    const SnapshotSector zeroSector = {};
    EXPECT_EQ(std::memcmp(&taken->walls[Wall_NumWallsGet()], &zeroWall, sizeof(zeroWall)), 0);
    EXPECT_EQ(std::memcmp(&taken->sectors[Sector_NumSectorsGet()], &zeroSector, sizeof(zeroSector)), 0);
    EXPECT_EQ(taken->numSprites, 5);
    EXPECT_EQ(taken->sectorHeads[MAX_SECTORS], 5);  // the free list starts after the five loaded
}

}  // namespace
