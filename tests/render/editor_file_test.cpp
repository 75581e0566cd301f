// The file workflow: the save question and its answers, Save and Save as, Open and Open from
// GRP, New, failed loads and saves, and choosing another archive.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "support/app_fixture.h"
#include "morvane/morvane.h"
#include "shell/tables.h"
#include "shell/command.h"
#include "shell/config.h"
#include "shell/file.h"
#include "shell/configextra.h"
#include "shell/recent.h"
#include "shell/title.h"
#include "model/step.h"
#include "model/refusal.h"
#include "model/history.h"
#include "support/fixture_flawedlevel.h"
#include "model/model.h"
#include "model/session.h"

namespace {

// Runs the file commands, the command dispatcher and the archive dialog against a fake window,
// with DEMO1.MAP opened from the demo archive as the starting point. Tests queue the user's
// answers first, call a command, then check its return value, the recorded messages and dialogs,
// the files in the temporary folder, and the current name and modified flag. A dialog with no
// queued answer counts as cancelled, and several steps rely on that. State carries over between
// the steps of a test, so their order matters.
int Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0 ? 1 : 0; }

// An archive of the demo's palette and tiles and the given level names, each holding DEMO1.
Bytes ArchiveWithLevels(const std::vector<std::string>& names) {
    std::vector<GrpMember> members = DemoArchive_Members();
    Bytes level;
    // The level bytes are copied out while the member list is still whole; the resize below cuts
    // the levels off.
    for (const GrpMember& m : members) {
        if (m.name == "DEMO1.MAP") level = m.data;
    }
    // Relies on the palette and the two tile files being the first three members, in that order.
    members.resize(3);  // PALETTE.DAT, TILES000.ART, TILES001.ART
    for (const std::string& name : names) members.push_back({name, level});
    return GrpFixture_Build(members);
}

class FileTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_EQ(Start("DEMO1.MAP"), 1);
    }
    // An edit as the editors make it: the world changes and the map is marked modified.
    void Edit() {
        Sector_FloorShadeSet(0, Sector_FloorShadeGet(0) + 1);
        Model_ModifiedSet(1);
    }
    std::string LastMessage() { return fake()->messages.empty() ? "" : fake()->messages.back(); }
};

}  // namespace

TEST_F(FileTest, SaveWithoutAnEditWritesNothingAndSaveWritesTheOpenedName) {
    EXPECT_EQ(File_Save(), 0);
    EXPECT_FALSE(Exists(dir.File("DEMO1.MAP")));
    EXPECT_TRUE(fake()->saveInitials.empty());
    Edit();
    Command_Dispatch(COMMAND_SAVE);
    EXPECT_TRUE(Exists(dir.File("DEMO1.MAP")));
    EXPECT_EQ(Model_ModifiedGet(), 0);
    EXPECT_TRUE(fake()->messages.empty());
}

TEST_F(FileTest, SaveOnANewMapAsksForANameAndAddsTheExtension) {
    File_New();
    Edit();
    fake()->saveAnswers.push_back(dir.File("mylevel"));
    EXPECT_EQ(File_Save(), 1);
    ASSERT_EQ(fake()->saveInitials.size(), 1u);
    EXPECT_EQ(fake()->saveInitials[0], "Newboard.map");
    EXPECT_TRUE(Exists(dir.File("mylevel.map")));
    EXPECT_EQ(File_NameGet(), dir.File("mylevel.map"));
    EXPECT_EQ(File_NamedGet(), 1);
    EXPECT_EQ(Model_ModifiedGet(), 0);
    // A name with an extension is taken as it is; a hidden file's dot is no extension.
    fake()->saveAnswers.push_back(dir.File("other.lvl"));
    fake()->saveAnswers.push_back(dir.File(".hidden"));
    EXPECT_EQ(File_SaveAs(), 1);
    EXPECT_EQ(File_SaveAs(), 1);
    EXPECT_TRUE(Exists(dir.File("other.lvl")));
    EXPECT_TRUE(Exists(dir.File(".hidden.map")));
}

TEST_F(FileTest, AnExistingFileBehindTheAddedExtensionIsReplacedOnlyWhenTheUserSaysSo) {
    Fixture_FileWrite(dir.File("taken.map"), Bytes{9, 9, 9});
    Edit();
    fake()->saveAnswers.push_back(dir.File("taken"));
    fake()->answers.push_back(ANSWER_NO);
    EXPECT_EQ(File_SaveAs(), 0);
    EXPECT_EQ(Fixture_FileRead(dir.File("taken.map")), (Bytes{9, 9, 9}));
    EXPECT_NE(LastMessage().find("taken.map already exists"), std::string::npos) << LastMessage();
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_EQ(File_NameGet(), "DEMO1.MAP");
    fake()->saveAnswers.push_back(dir.File("taken"));
    fake()->answers.push_back(ANSWER_YES);
    EXPECT_EQ(File_SaveAs(), 1);
    EXPECT_GT(Fixture_FileRead(dir.File("taken.map")).size(), 3u);
}

TEST_F(FileTest, AFailedSaveIsReportedAndKeepsTheEdit) {
    Edit();
    fake()->saveAnswers.push_back(dir.File("nofolder/level.map"));
    EXPECT_EQ(File_SaveAs(), 0);
    EXPECT_NE(LastMessage().find("Error|Could not save"), std::string::npos) << LastMessage();
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_EQ(File_NameGet(), "DEMO1.MAP");
}

TEST_F(FileTest, TheSaveQuestionAndItsThreeAnswers) {
    int sectors = Sector_NumSectorsGet();
    Edit();
    fake()->answers.push_back(ANSWER_CANCEL);
    File_New();
    EXPECT_EQ(LastMessage(), "Morvane|Save changes to DEMO1.MAP?");
    EXPECT_EQ(Sector_NumSectorsGet(), sectors);  // Cancel ends the command
    EXPECT_EQ(Model_ModifiedGet(), 1);
    fake()->answers.push_back(ANSWER_YES);
    Position_PosXSet(1234.0);  // the camera walked away from DEMO1's start
    Position_AngleSet(17.0);
    File_New();  // Yes saves under the current name first
    EXPECT_TRUE(Exists(dir.File("DEMO1.MAP")));
    EXPECT_EQ(Sector_NumSectorsGet(), 0);
    EXPECT_EQ(File_NameGet(), "Newboard.map");
    EXPECT_EQ(File_NamedGet(), 0);
    EXPECT_EQ(Model_ModifiedGet(), 0);
    EXPECT_EQ(Sector_StartSectorGet(), 0);  // not the previous level's start sector
    // The camera stands at the new level's start, not where it was in the old one.
    Vector start;
    Position_StartPosGet(&start);
    EXPECT_EQ(start.x, 0.0);
    EXPECT_EQ(start.y, 40.0);
    EXPECT_EQ(start.z, 0.0);
    EXPECT_EQ(Position_PosXGet(), start.x);
    EXPECT_EQ(Position_PosYGet(), start.y);
    EXPECT_EQ(Position_PosZGet(), start.z);
    EXPECT_EQ(Position_AngleGet(), Position_StartAngleGet());
    EXPECT_EQ(Sector_CurrentSectorGet(), -1);
    EXPECT_EQ(fake()->sectorShown, -1);
    EXPECT_EQ(fake()->wallShown, -1);
    EXPECT_EQ(Edit_SectorHighlightGet(), -1);
    EXPECT_EQ(Edit_WallHighlightGet(), -1);
    size_t asked = fake()->messages.size();
    File_New();  // not modified: no question
    EXPECT_EQ(fake()->messages.size(), asked);
    // No discards; the level from the archive opens again, unchanged by the edit.
    Model_ModifiedSet(1);
    fake()->answers.push_back(ANSWER_NO);
    fake()->loadMapAnswers.push_back(0);
    Bytes saved = Fixture_FileRead(dir.File("DEMO1.MAP"));
    EXPECT_EQ(File_OpenFromGrp(), 1);
    EXPECT_FALSE(Exists(dir.File("Newboard.map")));
    EXPECT_EQ(Fixture_FileRead(dir.File("DEMO1.MAP")), saved);
}

TEST_F(FileTest, YesOnAMapNeverNamedAsksForANameAndItsCancelCancelsTheCommand) {
    File_New();
    Edit();
    fake()->answers.push_back(ANSWER_YES);
    File_New();  // the save dialog is cancelled: the new map is not thrown away
    ASSERT_EQ(fake()->saveInitials.size(), 1u);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_FALSE(Exists(dir.File("Newboard.map")));
    fake()->answers.push_back(ANSWER_YES);
    fake()->saveAnswers.push_back(dir.File("kept.map"));
    fake()->openAnswers.push_back(dir.File("kept.map"));
    EXPECT_EQ(File_Open(), 1);
    EXPECT_TRUE(Exists(dir.File("kept.map")));
    EXPECT_EQ(File_NameGet(), dir.File("kept.map"));
    EXPECT_EQ(Model_ModifiedGet(), 0);
}

TEST_F(FileTest, AYesThatCannotSaveStopsTheCommandThatAsked) {
    Edit();
    ASSERT_EQ(mkdir(dir.File("DEMO1.MAP").c_str(), 0700), 0);  // the name cannot become a file
    fake()->answers.push_back(ANSWER_YES);
    File_New();
    // The reason names the file: the message says it once.
    EXPECT_EQ(LastMessage(), "Error|Could not save the level: " + dir.File("DEMO1.MAP") + " is not a regular file");
    EXPECT_EQ(Sector_NumSectorsGet(), DEMO1_SECTORS);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    fake()->answers.push_back(ANSWER_YES);
    EXPECT_EQ(App_CloseRequest(), 0);  // and the program does not close
    EXPECT_EQ(App_RunningGet(), 1);
}

TEST_F(FileTest, OpenLoadsAFileAndAFileThatIsRefusedChangesNothing) {
    EXPECT_EQ(File_Open(), 0);  // cancelled
    ASSERT_EQ(fake()->openKinds.size(), 1u);
    EXPECT_EQ(fake()->openKinds[0], FILE_KIND_MAP);
    EXPECT_EQ(fake()->openInitials[0], "DEMO1.MAP");
    Edit();
    fake()->answers.push_back(ANSWER_YES);
    Fixture_FileWrite(dir.File("broken.map"), Bytes{7, 0, 0, 0, 1});
    fake()->openAnswers.push_back(dir.File("broken.map"));
    int sectors = Sector_NumSectorsGet();
    EXPECT_EQ(File_Open(), 0);
    EXPECT_NE(LastMessage().find("Error|Could not load " + dir.File("broken.map") + ": "), std::string::npos)
        << LastMessage();
    EXPECT_EQ(Sector_NumSectorsGet(), sectors);
    EXPECT_EQ(File_NameGet(), "DEMO1.MAP");
    EXPECT_EQ(File_NamedGet(), 1);
    EXPECT_EQ(Model_ModifiedGet(), 0);  // saved by the Yes
}

TEST_F(FileTest, OpenFromGrpListsTheArchivesLevelsAndOkWithoutOneActsAsCancel) {
    fake()->loadMapAnswers.push_back(-1);
    EXPECT_EQ(File_OpenFromGrp(), 0);
    EXPECT_EQ(fake()->loadMapNames, (std::vector<std::string>{"DEMO1.MAP", "DEMO2.MAP"}));
    std::vector<std::string> names;
    for (int i = 0; i < 70; ++i) names.push_back("LEVEL" + std::to_string(i) + ".MAP");
    names[0] = "ABCDEFGH.MAP";  // 12 characters, the whole name field
    Fixture_FileWrite(dir.File("many.grp"), ArchiveWithLevels(names));
    ASSERT_EQ(GRPFile_Open(dir.File("many.grp").c_str()), 1);
    // Every level is listed, past any first buffer's size.
    fake()->loadMapAnswers.push_back(69);
    EXPECT_EQ(File_OpenFromGrp(), 1);
    ASSERT_EQ(fake()->loadMapNames.size(), 70u);
    EXPECT_EQ(fake()->loadMapNames[0], "ABCDEFGH.MAP");
    EXPECT_EQ(fake()->loadMapNames[69], "LEVEL69.MAP");
    EXPECT_EQ(File_NameGet(), "LEVEL69.MAP");
    fake()->loadMapAnswers.push_back(0);
    EXPECT_EQ(File_OpenFromGrp(), 1);
    EXPECT_EQ(File_NameGet(), "ABCDEFGH.MAP");
    EXPECT_EQ(fake()->sectorShown, Sector_StartSectorGet());
    // An archive without levels: the list is empty and OK loads nothing.
    Fixture_FileWrite(dir.File("none.grp"), ArchiveWithLevels({}));
    ASSERT_EQ(GRPFile_Open(dir.File("none.grp").c_str()), 1);
    fake()->loadMapAnswers.push_back(-1);
    EXPECT_EQ(File_OpenFromGrp(), 0);
    EXPECT_TRUE(fake()->loadMapNames.empty());
    EXPECT_EQ(File_NameGet(), "ABCDEFGH.MAP");
}

TEST_F(FileTest, SelectGrpFileKeepsTheOpenArchiveWhenTheNewOneFails) {
    std::string configured = Config_StringGet(CONFIG_GRP_PATH);
    Command_Dispatch(COMMAND_SELECT_GRP);  // Cancel: nothing changes
    EXPECT_EQ(std::string(GRPFile_PathGet()), dir.File("demo.grp"));
    Fixture_FileWrite(dir.File("bad.grp"), Bytes{1, 2, 3, 4});
    fake()->loadGrpAnswers.push_back({ANSWER_OK, dir.File("bad.grp")});
    Command_Dispatch(COMMAND_SELECT_GRP);
    EXPECT_NE(LastMessage().find("not a GRP archive"), std::string::npos) << LastMessage();
    EXPECT_EQ(std::string(GRPFile_PathGet()), dir.File("demo.grp"));
    EXPECT_EQ(Config_StringGet(CONFIG_GRP_PATH), configured);
    // Index 1 is DEMO2.MAP, which can only load if the demo archive is still open after the
    // refused one.
    fake()->loadMapAnswers.push_back(1);
    EXPECT_EQ(File_OpenFromGrp(), 1);  // the open archive still serves its levels
    Fixture_FileWrite(dir.File("other.grp"), ArchiveWithLevels({"ONLY.MAP"}));
    fake()->loadGrpAnswers.push_back({ANSWER_OK, dir.File("other.grp")});
    Command_Dispatch(COMMAND_SELECT_GRP);
    EXPECT_EQ(std::string(GRPFile_PathGet()), dir.File("other.grp"));
    EXPECT_EQ(Config_StringGet(CONFIG_GRP_PATH), dir.File("other.grp"));
    // The dialog was offered the configured path, not bad.grp, because a refused archive is not
    // stored.
    EXPECT_EQ(fake()->loadGrpShown.back(), configured);
}

TEST_F(FileTest, AnArchivePathTooLongForTheConfigurationIsUsedForThisRunOnly) {
    std::string folder = dir.File(std::string(200, 'd'));
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // Folder, slash and file name come to 200 + 1 + 64 = 265 characters before the temporary
    // folder is added, while each single name stays under the usual 255 limit.
    std::string path = folder + "/" + std::string(60, 'g') + ".grp";
    ASSERT_GE(path.size(), 256u);
    Fixture_FileWrite(path, Archive());
    std::string configured = Config_StringGet(CONFIG_GRP_PATH);
    fake()->loadGrpAnswers.push_back({ANSWER_OK, path});
    EXPECT_EQ(LoadGrpDialog_Show(), 1);
    EXPECT_EQ(std::string(GRPFile_PathGet()), path);
    // The archive is in use, but the stored path stays the earlier one instead of a shortened
    // copy.
    EXPECT_EQ(Config_StringGet(CONFIG_GRP_PATH), configured);
    EXPECT_NE(LastMessage().find("used for this run only"), std::string::npos) << LastMessage();
}

// A level the loader repairs is said to be repaired once, without stopping anything, and counts
// as changed: the repaired level is not the file.
TEST_F(FileTest, ALoadThatRepairedTheLevelSaysSoOnceAndMarksItModified) {
    FlawedLevelOptions options;
    options.repairable = true;
    FlawedLevelCounts counts;
    Fixture_FileWrite(dir.File("flawed.map"), MapFixture_Build(FlawedLevel_Build(options, &counts)));
    const int repairs = counts.halfSet + counts.startPast + counts.spritesPast;
    ASSERT_GT(counts.halfSet, 0);
    ASSERT_EQ(counts.startPast, 1);

    ASSERT_EQ(File_MapLoad(dir.File("flawed.map")), 1);
    const std::string list = MAPFile_WarningsGet();
    ASSERT_EQ(fake()->notices.size(), 1u);
    EXPECT_EQ(fake()->notices[0],
              "Level repaired|The level was repaired while loading: " + std::to_string(repairs) + " changes|" + list);
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n') + 1, repairs);
    EXPECT_TRUE(fake()->messages.empty());  // nothing waits for an answer
    EXPECT_EQ(Model_ModifiedGet(), 1);
    // The title says so at once, before any frame.
    EXPECT_EQ(fake()->title, "*flawed.map - Morvane");
    // An edit undone leads back to the repaired level, which is still not the file.
    Step_Begin(STEP_KIND_ACTION, 1);
    Edit();
    Step_End();
    Command_Undo();
    EXPECT_EQ(Model_ModifiedGet(), 1);

    // A clean level loads without a notice.
    FlawedLevelOptions clean;
    clean.spritesPast = 0;  // the only flaw of the other kinds the loader repairs
    Fixture_FileWrite(dir.File("clean.map"), MapFixture_Build(FlawedLevel_Build(clean)));
    ASSERT_EQ(File_MapLoad(dir.File("clean.map")), 1);
    EXPECT_EQ(fake()->notices.size(), 1u);
    EXPECT_EQ(Model_ModifiedGet(), 0);
    EXPECT_EQ(fake()->title, "clean.map - Morvane");
}

// In a scripted run no window waits for a person: the notice goes to standard error.
TEST_F(FileTest, InAScriptedRunTheRepairNoticeAndTheSaveQuestionGoToStandardError) {
    FlawedLevelOptions options;
    options.repairable = true;
    Fixture_FileWrite(dir.File("flawed.map"), MapFixture_Build(FlawedLevel_Build(options)));
    Session_UnattendedSet(1);
    testing::internal::CaptureStderr();
    ASSERT_EQ(File_MapLoad(dir.File("flawed.map")), 1);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fake()->notices.empty());
    EXPECT_EQ(printed.rfind("morvane: The level was repaired while loading: ", 0), 0u) << printed;
    EXPECT_NE(printed.find(MAPFile_WarningsGet()), std::string::npos) << printed;
    EXPECT_EQ(Model_ModifiedGet(), 1);
    // Nor does the question about the changes: they stay unsaved, and that is said.
    testing::internal::CaptureStderr();
    EXPECT_EQ(File_SaveChangesPrompt(), ANSWER_NO);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fake()->messages.empty());
    EXPECT_NE(said.find("the changes to " + dir.File("flawed.map") + " are not saved"), std::string::npos) << said;
    Session_UnattendedSet(0);
}

// A list the library cut short ends in "and N more repairs": the count includes them.
TEST_F(FileTest, TheRepairCountIncludesTheRepairsTheListLeavesOut) {
    FlawedLevelOptions options;
    options.repairable = true;
    options.rooms = 1000;
    options.flawPercent = 0;  // leaves more walls for the repairable flaws
    options.spritesPerRoom = 0;
    options.spritesPast = 0;
    FlawedLevelCounts counts;
    Fixture_FileWrite(dir.File("flawed.map"), MapFixture_Build(FlawedLevel_Build(options, &counts)));
    ASSERT_EQ(File_MapLoad(dir.File("flawed.map")), 1);
    const std::string list = MAPFile_WarningsGet();
    ASSERT_NE(list.find(" more repairs"), std::string::npos) << counts.halfSet;
    ASSERT_EQ(fake()->notices.size(), 1u);
    const int repairs = counts.halfSet + counts.startPast;
    EXPECT_EQ(fake()->notices[0].rfind("Level repaired|The level was repaired while loading: " + std::to_string(repairs) +
                                           " changes|",
                                       0),
              0u)
        << fake()->notices[0].substr(0, 80);
}

TEST_F(FileTest, ABareNameReplacesTheFileOfThatNameWhateverTheCaseOfItsExtension) {
    static const struct {
        std::vector<const char*> present;  // files beside, each holding 9 9 9
        const char* replaced;              // the one the save asks about and writes
    } cases[] = {
        {{"DEMO1.MAP"}, "DEMO1.MAP"},
        {{"DEMO1.Map"}, "DEMO1.Map"},
        {{"DEMO1.MAP", "DEMO1.map"}, "DEMO1.map"},  // the extension added, when it is there
        {{"DEMO1.MAP", "DEMO1.mAP"}, "DEMO1.MAP"},  // else the first in byte order
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replaced);
        ASSERT_EQ(mkdir(dir.File("case").c_str(), 0700), 0);
        for (const char* name : c.present) Fixture_FileWrite(dir.File("case/") + name, Bytes{9, 9, 9});
        FakeWindow_Reset();
        Edit();
        fake()->saveAnswers.push_back(dir.File("case/DEMO1"));
        fake()->answers.push_back(ANSWER_NO);
        EXPECT_EQ(File_SaveAs(), 0);
        EXPECT_EQ(LastMessage(), "Save as|" + dir.File("case/") + c.replaced +
                                     " already exists.\nDo you want to replace it?");
        fake()->saveAnswers.push_back(dir.File("case/DEMO1"));
        fake()->answers.push_back(ANSWER_YES);
        EXPECT_EQ(File_SaveAs(), 1);
        EXPECT_EQ(File_NameGet(), dir.File("case/") + c.replaced);
        EXPECT_GT(Fixture_FileRead(dir.File("case/") + c.replaced).size(), 3u);
        for (const char* name : c.present) {
            if (std::string(name) != c.replaced) {
                EXPECT_EQ(Fixture_FileRead(dir.File("case/") + name), (Bytes{9, 9, 9})) << name;
            }
            std::remove((dir.File("case/") + name).c_str());
        }
        // No second file of that name was made beside the one replaced.
        EXPECT_EQ(rmdir(dir.File("case").c_str()), 0);
    }
}

TEST_F(FileTest, ANameTypedInAnotherCaseOpensTheOneFileOrMemberOfThatName) {
    ASSERT_EQ(mkdir(dir.File("levels").c_str(), 0700), 0);
    ASSERT_EQ(MAPFile_SaveMAP(dir.File("levels/Room.Map").c_str()), 1);
    ASSERT_EQ(MAPFile_SaveMAP(dir.File("Twice.map").c_str()), 1);
    ASSERT_EQ(MAPFile_SaveMAP(dir.File("TWICE.MAP").c_str()), 1);
    static const struct {
        const char* typed;
        const char* opened;   // the spelling loaded and kept, "" when refused
        const char* told;     // on standard error, or the refusal's list
    } cases[] = {
        {"demo1.map", "DEMO1.MAP", "opening DEMO1.MAP"},         // an archive member
        {"LEVELS/room.map", "", "found neither"},                // the folder's case is the system's
        {"levels/ROOM.MAP", "levels/Room.Map", "opening levels/Room.Map"},
        {"twice.Map", "", "TWICE.MAP, Twice.map"},               // several: refused with their list
        {"Twice.map", "Twice.map", ""},                          // the exact name first
        {"demo9.map", "", "found neither"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        FakeWindow_Reset();
        Refusal_Clear();
        File_NameSet("before.map", 1);
        testing::internal::CaptureStderr();
        const int loaded = File_CommandLineLoad(c.typed);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(loaded, c.opened[0] != '\0');
        EXPECT_EQ(File_NameGet(), loaded ? c.opened : "before.map");
        const std::string said = err + Refusal_LastGet() + LastMessage();
        EXPECT_NE(said.find(c.told), std::string::npos) << said;
    }
}

TEST_F(FileTest, ALevelFromTheArchiveIsSavedInTheWorkingFolderUnderItsMemberName) {
    ASSERT_EQ(mkdir(dir.File("elsewhere").c_str(), 0700), 0);
    ASSERT_EQ(chdir(dir.File("elsewhere").c_str()), 0);
    Edit();
    Command_Dispatch(COMMAND_SAVE);
    EXPECT_EQ(chdir(dir.dir.path.c_str()), 0);
    EXPECT_TRUE(Exists(dir.File("DEMO1.MAP")));
    EXPECT_FALSE(Exists(dir.File("elsewhere/DEMO1.MAP")));
    EXPECT_EQ(File_NameGet(), "DEMO1.MAP");
}

TEST(EditorTitle, TheTitleNamesTheLevelAndMarksUnsavedChanges) {
    static const struct {
        const char* name;
        int named, open, modified;
        const char* title;
    } CASES[] = {
        {"Newboard.map", 0, 0, 0, "Morvane"},
        {"Newboard.map", 0, 1, 0, "Untitled - Morvane"},
        {"Newboard.map", 0, 0, 1, "*Untitled - Morvane"},  // drawn into the empty start-up level
        {"DEMO1.MAP", 1, 1, 0, "DEMO1.MAP - Morvane"},
        {"DEMO1.MAP", 1, 1, 1, "*DEMO1.MAP - Morvane"},
        {"/home/m/levels/e1m1.map", 1, 1, 1, "*e1m1.map - Morvane"},
        {"levels/", 1, 1, 0, "Untitled - Morvane"},
    };
    for (const auto& c : CASES) {
        EXPECT_EQ(Title_Text(c.name, c.named, c.open, c.modified), c.title) << c.name << " " << c.modified;
    }
}

TEST_F(FileTest, TheTitleFollowsLoadsEditsSavesUndoAndNew) {
    EXPECT_EQ(fake()->title, "DEMO1.MAP - Morvane");
    Step_Begin(STEP_KIND_ACTION, 0);
    Sector_FloorShadeSet(0, Sector_FloorShadeGet(0) + 1);
    Step_Changed(CHANGE_SECTORS, 0, CHANGE_SOURCE_NONE);
    EXPECT_EQ(fake()->title, "*DEMO1.MAP - Morvane");  // announced with the change
    Step_End();
    EXPECT_EQ(fake()->title, "*DEMO1.MAP - Morvane");
    Command_Undo();
    EXPECT_EQ(fake()->title, "DEMO1.MAP - Morvane");
    Command_Redo();
    EXPECT_EQ(fake()->title, "*DEMO1.MAP - Morvane");
    Command_Dispatch(COMMAND_SAVE);
    EXPECT_EQ(fake()->title, "DEMO1.MAP - Morvane");
    Command_Dispatch(COMMAND_NEW);
    EXPECT_EQ(fake()->title, "Untitled - Morvane");
    Edit();
    fake()->saveAnswers.push_back(dir.File("first"));
    EXPECT_EQ(File_Save(), 1);
    EXPECT_EQ(fake()->title, "first.map - Morvane");
}

TEST_F(AppTest, WithoutALevelTheTitleIsTheProgramsName) {
    ASSERT_EQ(Start(), 1);
    EXPECT_EQ(fake()->title, "Morvane");
    Command_Dispatch(COMMAND_NEW);
    EXPECT_EQ(fake()->title, "Untitled - Morvane");
}

// What Load MAP keeps for a typed filter: the names holding it in any letter case, in order.
TEST(FileTexts, TheLevelFilterKeepsTheNamesHoldingTheTextInAnyCase) {
    const std::vector<std::string> names = {"DEMO1.MAP", "demo2.map", "E1L1.MAP", "TOWN.MAP"};
    struct Row {
        const char* typed;
        std::vector<int> kept;
    };
    static const Row rows[] = {
        {"", {0, 1, 2, 3}}, {"demo", {0, 1}}, {"2.M", {1}}, {"L1", {2}}, {".map", {0, 1, 2, 3}}, {"x", {}},
    };
    for (const Row& row : rows) EXPECT_EQ(File_LevelsFilter(names, row.typed), row.kept) << row.typed;
}

// A failure's message names the file once, whether or not the reason does.
TEST(FileTexts, AFailureMessageSaysThePathOnce) {
    EXPECT_EQ(File_FailureText("Could not open", "the GRP file", "/a/b.grp", "cannot open /a/b.grp: No such file"),
              "Could not open the GRP file: cannot open /a/b.grp: No such file");
    EXPECT_EQ(File_FailureText("Could not load", "the level", "X.MAP", "the level does not fit the file layout"),
              "Could not load X.MAP: the level does not fit the file layout");
}

TEST_F(FileTest, LevelsOpenedAndSavedAreListedNewestFirstInRecentFiles) {
    // The level the command line named is the first entry.
    EXPECT_EQ(fake()->recentLabels, (std::vector<std::string>{"&1 DEMO1.MAP"}));
    EXPECT_EQ(fake()->recentFound, (std::vector<int>{1}));
    // Each level saved or opened comes first, once; the list keeps the newest eight.
    for (int i = 0; i < 10; i++) {
        Edit();
        fake()->saveAnswers.push_back(dir.File("level" + std::to_string(i) + ".map"));
        ASSERT_EQ(File_SaveAs(), 1);
    }
    fake()->openAnswers.push_back(dir.File("level5.map"));
    ASSERT_EQ(File_Open(), 1);
    ASSERT_EQ(fake()->recentLabels.size(), 8u);
    EXPECT_EQ(fake()->recentLabels[0], "&1 " + dir.File("level5.map"));
    EXPECT_EQ(fake()->recentLabels[1], "&2 " + dir.File("level9.map"));
    EXPECT_EQ(fake()->recentLabels[7], "&8 " + dir.File("level2.map"));
    EXPECT_EQ(std::count(fake()->recentLabels.begin(), fake()->recentLabels.end(), "&6 " + dir.File("level5.map")), 0);
    // A level no longer there is greyed; an entry chosen is opened and comes first.
    ASSERT_EQ(unlink(dir.File("level9.map").c_str()), 0);
    Recent_MenuUpdate();
    EXPECT_EQ(fake()->recentFound, (std::vector<int>{1, 0, 1, 1, 1, 1, 1, 1}));
    Command_Dispatch(COMMAND_RECENT_FIRST + 2);
    EXPECT_EQ(File_NameGet(), dir.File("level8.map"));
    EXPECT_EQ(fake()->recentLabels[0], "&1 " + dir.File("level8.map"));
    // The list is kept with the settings.
    EXPECT_NE(ConfigExtra_Text().find("recent-file " + dir.File("level8.map") + "\n"), std::string::npos);
}
