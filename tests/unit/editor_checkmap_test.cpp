// Check Map: the list made from the level in memory, and what choosing a line selects: the
// record's highlight and info windows, and in the 2D view the camera moved onto the record;
// a line whose fault an edit since the check removed or renumbered.
#include "support/editmode_world.h"

#include "dialogs/checkmap.h"
#include "view3d/navigation.h"
#include "shell/tables.h"
#include "shell/command.h"
#include "shell/file.h"
#include "support/tool_run.h"
#include "model/model.h"
#include "model/session.h"

namespace {

// Three rooms of 256 x 256 side by side from x 0 (walls 0 .. 3, 4 .. 7, 8 .. 11, each loop
// starting at its north-west corner), the red pairs 1 / 7 and 5 / 11, the start at (128, 128)
// in room 0, sprite 0 in room 0 and sprite 1 at (640, 64) in room 2.
MapLevel ThreeRooms() {
    MapLevel level;
    MapSector sector;
    MapWall wall;
    for (int room = 0; room < 3; room++) {
        double x = 256.0 * room;
        MapFixture_SectorAdd(&level, sector, MapLoop({{x, 0}, {x + 256, 0}, {x + 256, 256}, {x, 256}}), {}, wall);
    }
    MapFixture_RedWallsLink(&level);
    level.startX = 128 * MAP_PER_WORLD;
    level.startY = 128 * MAP_PER_WORLD;
    level.startSector = 0;
    level.sprites.push_back(MapSpriteAt(64, 64, 0));
    level.sprites.push_back(MapSpriteAt(640, 64, 2));
    return level;
}

std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (int i = 0; i < CheckMap_LineCountGet(); i++) lines.push_back(CheckMap_LineTextGet(i));
    return lines;
}

class CheckMap : public EditModeWorld {
protected:
    // Loads the level, then a selection and camera that no choice below gives.
    void Start(const MapLevel& level) {
        Load(level);
        CameraAt(10.0, 20.0);
        Edit_SectorHighlightSet(-2);
        Edit_WallHighlightSet(-2);
        FakeWindow_Get()->sectorShown = -2;
        FakeWindow_Get()->wallShown = -2;
        FakeWindow_Get()->spriteShown = -2;
    }
    void ExpectSelection(int sector, int wall) {
        EXPECT_EQ(Edit_SectorHighlightGet(), sector);
        EXPECT_EQ(FakeWindow_Get()->sectorShown, sector);
        EXPECT_EQ(Edit_WallHighlightGet(), wall);
        EXPECT_EQ(FakeWindow_Get()->wallShown, wall);
    }
};

}  // namespace

TEST_F(CheckMap, EachFaultsLineSelectsItsRecordAndCentresTheEditView) {
    static const struct {
        const char* fault;
        void (*plant)(MapLevel*);  // in the file
        void (*after)();           // in memory: the loader files each sprite under the sector holding it
        const char* line;
        int sector, wall, sprite;  // selected (the sprite -2 when Sprite Info is not told)
        WorldPoint centre;         // where the camera goes: clear of the walls of the sector concerned
    } cases[] = {
        // The partner no longer names wall 5 back, so only the wall ranges tell its sector.
        {"one-way link", [](MapLevel* l) { l->walls[11].nextWall = -1, l->walls[11].nextSector = -1; }, nullptr,
         "Error: Wall 5 names wall 11 as its partner, but wall 11 is one-sided.", 1, 5, -2, {505, 128}},
        {"sector of two walls",
         [](MapLevel* l) {
             MapFixture_SectorAdd(l, MapSector(), MapLoop({{1000, 900}, {1100, 1000}}), {}, MapWall());
         },
         nullptr,
         "Warning: Sector 3 has 2 walls; a sector needs at least 3.", 3, 12, -2, {1050, 950}},  // no inside: the point
        {"sprite outside its sector", [](MapLevel*) {}, [] { Sprite_ChangeSpriteSector(1, 0); },
         "Warning: Sprite 1 at (640, 64) lies outside its sector 0; it lies in sector 2.", 0, -1, 1, {640, 64}},
        {"sprite naming no sector of the level", [](MapLevel*) {}, [] { Sprite_ChangeSpriteSector(1, 9); },
         "Error: Sprite 1 names sector 9, but the level has 3 sectors; it lies in sector 2.", 2, -1, 1, {640, 64}},
        {"start outside every sector", [](MapLevel* l) { l->startY = -40 * MAP_PER_WORLD; }, nullptr,
         "Warning: The start position (128, -40) lies outside every sector.", 0, -1, -2, {128, 7}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.fault);
        MapLevel level = ThreeRooms();
        row.plant(&level);
        Start(level);
        if (row.after != nullptr) row.after();
        ASSERT_EQ(CheckMap_Run(), 1);
        EXPECT_EQ(Lines(), std::vector<std::string>{row.line});
        EXPECT_EQ(CheckMap_SummaryGet(), std::string(row.line).rfind("Error", 0) == 0 ? "1 error found." : "1 warning found.");

        EXPECT_EQ(CheckMap_Choose(0), 0);
        ExpectSelection(row.sector, row.wall);
        EXPECT_EQ(FakeWindow_Get()->spriteShown, row.sprite);
        EXPECT_NEAR(Position_PosXGet(), row.centre.x, 1e-3);
        EXPECT_NEAR(Position_PosZGet(), row.centre.z, 1e-3);
        int holder = -1;
        MoveColl_SectorUpdate(Position_PosXGet(), Position_PosZGet(), &holder);
        EXPECT_EQ(Sector_CurrentSectorGet(), holder);
    }
}

// The 3D view entered with the camera on a wall's line (where the 2D view's centre was put) walks
// in every direction without leaving the level; a jump to a wall lands inside its sector at eye
// height, clear of the walls.
TEST_F(CheckMap, TheThreeDViewEnteredFromAJumpOrFromAWallsLineWalksWithinTheLevel) {
    static const double headings[] = {0.0, 90.0, 180.0, 270.0};
    static const struct {
        const char* what;
        WorldPoint camera;  // before the jump or the switch
        int jump;           // choose the finding of wall 5
    } starts[] = {
        {"a jump to wall 5", {10, 20}, 1},
        {"on the west wall", {0, 128}, 0},
        {"on the north wall", {64, 0}, 0},
        {"on the corner", {0, 0}, 0},
    };
    for (const auto& start : starts) {
        for (double heading : headings) {
            SCOPED_TRACE(::testing::Message() << start.what << ", heading " << heading);
            MapLevel level = ThreeRooms();
            level.walls[11].nextWall = -1;
            level.walls[11].nextSector = -1;
            Start(level);
            CameraAt(start.camera.x, start.camera.z);
            if (start.jump) {
                CheckMap_Run();
                ASSERT_EQ(CheckMap_Choose(0), 0);
                EXPECT_EQ(Position_PosYGet(), 40.0);
            }
            Command_Dispatch(COMMAND_MODE_3D);
            Position_AngleSet(heading);
            Session_FrameTimeSet(0.02);
            Input_LiveKeySet(KEY_UP, 1);
            for (int frame = 0; frame < 100; ++frame) {
                Input_KeyboardPoll();
                Navigation_WalkStep();
                Navigation_VerticalStep();
                ASSERT_NE(Sector_CurrentSectorGet(), -1) << "frame " << frame;
            }
            Input_LiveKeySet(KEY_UP, 0);
            Input_KeyboardPoll();
            Navigation_Reset();
            Command_Dispatch(COMMAND_MODE_EDIT);
        }
    }
}

TEST_F(CheckMap, In3DTheChoiceSelectsButTheCameraStays) {
    MapLevel level = ThreeRooms();
    level.walls[11].nextWall = -1;
    level.walls[11].nextSector = -1;
    Start(level);
    Scene_EditModeSet(0);
    CheckMap_Run();
    EXPECT_EQ(CheckMap_Choose(0), 0);
    ExpectSelection(1, 5);
    EXPECT_EQ((WorldPoint{Position_PosXGet(), Position_PosZGet()}), (WorldPoint{10, 20}));
}

TEST_F(CheckMap, ACleanLevelListsNothingAndAFaultOfTheWholeLevelSelectsNothing) {
    Start(ThreeRooms());
    EXPECT_EQ(CheckMap_Run(), 0);
    EXPECT_EQ(CheckMap_SummaryGet(), "No problems found.");
    EXPECT_EQ(CheckMap_Choose(0), -1);

    // Sprite 0 moved into room 1 by its fields alone: only the sprite lists are wrong, which
    // the storage checker reports for the level as a whole.
    Sprite_PosGet(0)->x = 300.0;
    Sprite_SectorSet(0, 1);
    ASSERT_EQ(CheckMap_Run(), 1);
    EXPECT_EQ(CheckMap_Choose(0), 0);
    ExpectSelection(-2, -2);
    EXPECT_EQ((WorldPoint{Position_PosXGet(), Position_PosZGet()}), (WorldPoint{10, 20}));
}

TEST_F(CheckMap, ALineIsChosenOnlyWhileAFreshCheckStillFindsItsFault) {
    Start(ThreeRooms());
    for (int wall : {7, 11}) {
        Wall_PointerGet(wall)->nextWall = -1;
        Wall_PointerGet(wall)->nextSector = -1;
    }
    ASSERT_EQ(CheckMap_Run(), 2);
    const std::string last = CheckMap_LineTextGet(1);
    EXPECT_EQ(last, "Error: Wall 5 names wall 11 as its partner, but wall 11 is one-sided.");
    EXPECT_EQ(CheckMap_SummaryGet(), "2 errors found.");

    // The first fault mended since the check: the second line's fault is now the first.
    Wall_PointerGet(7)->nextWall = 1;
    Wall_PointerGet(7)->nextSector = 0;
    int revision = CheckMap_RevisionGet();
    EXPECT_EQ(CheckMap_Choose(1), 0);
    EXPECT_NE(CheckMap_RevisionGet(), revision);
    EXPECT_EQ(Lines(), std::vector<std::string>{last});
    ExpectSelection(1, 5);

    // Mended too: nothing is selected, and the list says why it changed.
    Wall_PointerGet(11)->nextWall = 5;
    Wall_PointerGet(11)->nextSector = 1;
    Edit_WallHighlightSet(-2);
    EXPECT_EQ(CheckMap_Choose(0), -1);
    EXPECT_EQ(Edit_WallHighlightGet(), -2);
    EXPECT_EQ(CheckMap_LineCountGet(), 0);
    EXPECT_EQ(CheckMap_SummaryGet(),
              "The level has changed since it was checked: the problem chosen is gone. No problems found.");
    EXPECT_EQ(CheckMap_Run(), 0);
    EXPECT_EQ(CheckMap_SummaryGet(), "No problems found.");
}

TEST_F(CheckMap, TheMenuCommandChecksTheLevelAndShowsTheWindow) {
    Start(ThreeRooms());
    Sprite_ChangeSpriteSector(1, 0);
    Command_Dispatch(COMMAND_CHECK_MAP);
    EXPECT_EQ(FakeWindow_Get()->checkMapShowCount, 1);
    EXPECT_EQ(CheckMap_LineCountGet(), 1);
    // Again with the window open: the mended level is checked again and shown again.
    Sprite_ChangeSpriteSector(1, 2);
    Command_Dispatch(COMMAND_CHECK_MAP);
    EXPECT_EQ(FakeWindow_Get()->checkMapShowCount, 2);
    EXPECT_EQ(CheckMap_LineCountGet(), 0);
}

// A file the loader repairs: the program lists what morvane-check lists for it, marks what the
// loader repaired, and adds the loader's own list of its repairs.
TEST_F(CheckMap, AfterALoadTheListNamesWhatTheToolNamesAndMarksTheRepairs) {
    MapLevel level = ThreeRooms();
    level.walls[11].nextWall = -1;  // half a link: made one-sided; wall 5 stays one-way
    level.startSector = 7;          // no sector of the level: the start sector becomes 0
    level.sprites[1].sector = 9;    // no sector of the level: filed under room 2
    MapFixture_SectorAdd(&level, MapSector(), MapLoop({{16, 16}, {48, 16}, {48, 48}, {16, 48}}), {}, MapWall());
    const std::string path = dir.File("repaired.map");
    ASSERT_EQ(Fixture_FileWrite(path, MapFixture_Build(level)), 1);
    ASSERT_EQ(File_MapLoad(path), 1) << MAPFile_ErrorGet();
    ASSERT_NE(std::string(MAPFile_WarningsGet()), "");

    // The tool's findings as "record index severity kind".
    const ToolRun run = ToolRun_Run("morvane-check", {path}, dir.dir.path);
    ASSERT_EQ(run.status, 1) << run.out << run.err;
    std::vector<std::string> tool;
    for (size_t start = 0, end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = run.out.substr(start + path.size() + 2, end - start - path.size() - 2);
        const size_t message = line.find(": ", line.find(": ", line.find(": ") + 2) + 2);
        line = line.substr(0, message);
        for (size_t colon; (colon = line.find(": ")) != std::string::npos;) line.replace(colon, 2, " ");
        tool.push_back(line.rfind("level", 0) == 0 ? "level -1" + line.substr(5) : line);
    }

    ASSERT_GT(CheckMap_Run(), 0);
    std::vector<std::string> program;
    std::vector<std::string> repairs;
    int marked = 0;
    for (int i = 0; i < CheckMap_LineCountGet(); i++) {
        const MapCheckFinding* f = CheckMap_LineFindingGet(i);
        const std::string text = CheckMap_LineTextGet(i);
        if (f->severity == MAPCHECK_REPAIR) {
            EXPECT_EQ(text.rfind("Repaired on load: ", 0), 0u) << text;
            EXPECT_EQ(CheckMap_LineRepairedGet(i), 1) << text;
            repairs.push_back(text);
            continue;
        }
        program.push_back(std::string(MapCheck_RecordNameGet(f->record)) + " " + std::to_string(f->index) + " " +
                          MapCheck_SeverityNameGet(f->severity) + " " + MapCheck_KindNameGet(f->kind));
        const bool repaired = text.find(" (repaired on load).") != std::string::npos;
        EXPECT_EQ(CheckMap_LineRepairedGet(i), repaired ? 1 : 0) << text;
        marked += repaired ? 1 : 0;
    }
    std::sort(tool.begin(), tool.end());
    std::sort(program.begin(), program.end());
    EXPECT_EQ(program, tool) << run.out;
    EXPECT_EQ(marked, 3) << "the half link, the start sector and the sprite's sector";
    EXPECT_EQ(repairs.size(), 3u);
    EXPECT_EQ(CheckMap_SummaryGet(), "4 errors and 1 warning found; 3 were repaired on load.");

    // The filter shows one severity; a repaired finding keeps its own.
    CheckMap_FilterSet(CHECKMAP_FILTER_WARNINGS);
    EXPECT_EQ(CheckMap_LineCountGet(), 1);
    for (int i = 0; i < CheckMap_LineCountGet(); i++) EXPECT_EQ(CheckMap_LineSeverityGet(i), MAPCHECK_WARNING);
    EXPECT_EQ(CheckMap_SummaryGet(), "4 errors and 1 warning found; 3 were repaired on load. Warnings are shown.");
    CheckMap_FilterSet(CHECKMAP_FILTER_ERRORS);
    EXPECT_EQ(CheckMap_LineCountGet(), 4);
    // Choosing a repaired line selects its record: sprite 1.
    int sprite = -1;
    for (int i = 0; i < CheckMap_LineCountGet(); i++) {
        if (CheckMap_LineFindingGet(i)->kind == MAPCHECK_SPRITE_SECTOR) sprite = i;
    }
    ASSERT_NE(sprite, -1);
    EXPECT_EQ(CheckMap_Choose(sprite), sprite);
    EXPECT_EQ(FakeWindow_Get()->spriteShown, 1);
    CheckMap_FilterSet(CHECKMAP_FILTER_ALL);

    // A new level forgets the file read before (the repaired level was modified: not kept).
    Model_ModifiedSet(0);
    File_New();
    CheckMap_Run();
    EXPECT_EQ(CheckMap_LineCountGet(), 0);
    EXPECT_EQ(CheckMap_SummaryGet(), "No problems found.");
}
