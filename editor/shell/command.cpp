// The command dispatcher and the menu's check marks.
#include "shell/command.h"

#include "dialogs/checkmap.h"
#include "model/infowindows.h"
#include "editmode/editmode.h"
#include "editmode/paste.h"
#include "find/findlist.h"
#include "morvane/edit.h"
#include "morvane/group.h"
#include "morvane/scene.h"
#include "shell/tables.h"
#include "shell/help.h"
#include "shell/app.h"
#include "shell/file.h"
#include "shell/configextra.h"
#include "shell/recent.h"
#include "shell/split.h"
#include "model/history.h"
#include "model/model.h"
#include "model/selection.h"
#include "model/step.h"
#include "shell/mainwindow.h"
#include "model/window.h"
#include "view3d/placement.h"

namespace {

// View > Split View: shown, the keys begin in the half of the view shown before (the pointer
// moves them on); hidden again, the view of the half they were last in takes the whole area.
void SplitViewToggle() {
    if (!Split_ShownGet()) Split_HalfSet(Scene_EditModeGet() != 0 ? SPLIT_HALF_PLAN : SPLIT_HALF_3D);
    Split_ShownSet(Split_ShownGet() ? 0 : 1);
}

// Commands that leave a pasted group following the pointer: the grid it snaps to.
int PasteKeeps(int command) {
    return command == COMMAND_GRID_FINER || command == COMMAND_GRID_COARSER || command == COMMAND_GRID_LOCK ||
           (command >= COMMAND_GRID_SIZE_0 && command <= COMMAND_GRID_SIZE_6);
}

}  // namespace

void Command_Dispatch(int command) {
    // Whatever menu was open has closed once its command runs.
    App_MenuPauseClear();
    // A drag of the selection under way is made (or refused) before any command acts.
    EditMode_GroupDragSettle();
    // Any other command first cancels a pasted group still following the pointer, so it acts on
    // the level as it was; Undo then is that cancel alone.
    if (Paste_FollowingGet() && !PasteKeeps(command)) {
        Paste_Cancel();
        if (command == COMMAND_UNDO) command = 0;
    }
    switch (command) {
    case COMMAND_COPY:
        Paste_Copy();
        break;
    case COMMAND_CUT:
        Paste_Cut();
        break;
    case COMMAND_PASTE:
        Paste_Begin();
        break;
    case COMMAND_DUPLICATE:
        Paste_Duplicate();
        break;
    case COMMAND_SELECT_GRP:
        LoadGrpDialog_Show();
        break;
    case COMMAND_OPEN_FROM_GRP:
        File_OpenFromGrp();
        break;
    case COMMAND_EXIT:
        // The close handler asks the save question, so it is asked in one place.
        Window_MainClose();
        break;
    case COMMAND_SIZE_640:
        MainWindow_SizeSet(0);
        break;
    case COMMAND_SIZE_800:
        MainWindow_SizeSet(1);
        break;
    case COMMAND_SIZE_1024:
        MainWindow_SizeSet(2);
        break;
    case COMMAND_MODE_3D:
        // From the 2D view the camera may stand on a wall's line or at another room's height.
        if (Scene_EditModeGet() != 0) Placement_ViewEnter();
        // From the split view the 3D half takes the whole area.
        Split_ShownSet(0);
        Scene_RenderModeSet(RENDER_MODE_3D);
        Scene_EditModeSet(0);
        break;
    case COMMAND_MODE_EDIT:
        // Chosen again in the edit mode it abandons a drawing; back from the 3D view the drawing
        // is taken up again. From the split view the plan takes the whole area, its drawing kept.
        if (Split_ShownGet()) {
            if (Scene_EditModeGet() == 0) EditMode_Resume();
        } else if (Scene_EditModeGet() != 0) {
            EditMode_Reset();
        } else {
            EditMode_Resume();
        }
        Split_ShownSet(0);
        Scene_RenderModeSet(RENDER_MODE_EDIT);
        Scene_EditModeSet(1);
        break;
    case COMMAND_SPLIT_VIEW:
        SplitViewToggle();
        break;
    case COMMAND_NEW:
        File_New();
        break;
    case COMMAND_OPEN:
        File_Open();
        break;
    case COMMAND_SECTOR_INFO:
        if (SectorInfo_IsOpen()) {
            SectorInfo_Close();
        } else {
            SectorInfo_Open();
        }
        break;
    case COMMAND_WALL_INFO:
        if (WallInfo_IsOpen()) {
            WallInfo_Close();
        } else {
            WallInfo_Open();
        }
        break;
    case COMMAND_SPRITE_INFO:
        if (SpriteInfo_IsOpen()) {
            SpriteInfo_Close();
        } else {
            SpriteInfo_Open();
        }
        break;
    case COMMAND_GRID_LOCK:
        Edit_LockGridSet(Edit_LockGridGet() != 0 ? 0 : 1);
        break;
    case COMMAND_SAVE:
        File_Save();
        break;
    case COMMAND_SAVE_AS:
        File_SaveAs();
        break;
    case COMMAND_UNDO:
        Command_Undo();
        break;
    case COMMAND_REDO:
        Command_Redo();
        break;
    case COMMAND_CHECK_MAP:
        CheckMap_Open();
        break;
    case COMMAND_FIND:
        FindWindow_Show();
        break;
    case COMMAND_GO_TO:
        GoTo_Open();
        break;
    case COMMAND_TEXTURE_BROWSER:
        if (TextureBrowser_IsOpen()) {
            TextureBrowser_Close();
        } else {
            TextureBrowser_Show();
        }
        break;
    case COMMAND_TAGS:
        if (TagsWindow_IsOpen()) {
            TagsWindow_Close();
        } else {
            TagsWindow_Show();
        }
        break;
    case COMMAND_HELP_KEYS:
        Help_KeysShow();
        break;
    case COMMAND_HELP_ABOUT:
        Help_AboutShow();
        break;
    case COMMAND_SELECT_ALL:
        Selection_AllSet();
        break;
    case COMMAND_ROTATE_RIGHT:
        EditMode_GroupRotate(-1);
        break;
    case COMMAND_ROTATE_LEFT:
        EditMode_GroupRotate(1);
        break;
    case COMMAND_MIRROR_X:
        EditMode_GroupMirror(GROUP_MIRROR_X);
        break;
    case COMMAND_MIRROR_Z:
        EditMode_GroupMirror(GROUP_MIRROR_Z);
        break;
    case COMMAND_GRID_FINER:
        Edit_GridSizeSet(Edit_GridSizeGet() + 1);  // stops at the finest
        break;
    case COMMAND_GRID_COARSER:
        Edit_GridSizeSet(Edit_GridSizeGet() - 1);  // stops at no grid
        break;
    default:
        if (command >= COMMAND_GRID_SIZE_0 && command <= COMMAND_GRID_SIZE_6) {
            Edit_GridSizeSet(command - COMMAND_GRID_SIZE_0);
        }
        if (command >= COMMAND_RECENT_FIRST && command < COMMAND_RECENT_FIRST + CONFIG_EXTRA_RECENT_MAX) {
            Recent_Open(command - COMMAND_RECENT_FIRST);
        }
        break;
    }
    Command_MenuStateUpdate();
}

void Command_MenuStateUpdate() {
    int mode = Scene_RenderModeGet();
    const int split = Split_ShownGet();
    Window_MenuCheck(COMMAND_MODE_3D, !split && mode == RENDER_MODE_3D);
    Window_MenuCheck(COMMAND_MODE_EDIT, !split && mode == RENDER_MODE_EDIT);
    Window_MenuCheck(COMMAND_SPLIT_VIEW, split);
    int grid = Edit_GridSizeGet();
    for (int size = 0; size <= COMMAND_GRID_SIZE_6 - COMMAND_GRID_SIZE_0; ++size) {
        Window_MenuCheck(COMMAND_GRID_SIZE_0 + size, size == grid);
    }
    Window_MenuCheck(COMMAND_GRID_LOCK, Edit_LockGridGet() != 0);
    const int sizeCommands[WINDOW_SIZE_COUNT] = {COMMAND_SIZE_640, COMMAND_SIZE_800, COMMAND_SIZE_1024};
    for (int i = 0; i < WINDOW_SIZE_COUNT; ++i) Window_MenuCheck(sizeCommands[i], i == MainWindow_SizeGet());
    Window_MenuCheck(COMMAND_SECTOR_INFO, SectorInfo_IsOpen());
    Window_MenuCheck(COMMAND_WALL_INFO, WallInfo_IsOpen());
    Window_MenuCheck(COMMAND_SPRITE_INFO, SpriteInfo_IsOpen());
    Window_MenuCheck(COMMAND_TAGS, TagsWindow_IsOpen());
    Window_MenuCheck(COMMAND_TEXTURE_BROWSER, TextureBrowser_IsOpen());
    Command_HistoryMenuUpdate();
}

void Command_Undo() {
    Step_End();
    if (EditMode_DrawingOpenGet()) {
        // A drawing's points are not steps of the history: Undo takes back its last point.
        EditMode_DrawBack();
    } else if (History_CanUndoGet()) {
        EditMode_Reset();
        Step_Undo();
    }
    Command_HistoryMenuUpdate();
}

void Command_Redo() {
    Step_End();
    if (Model_DrawingRefuse()) {
        // Refused.
    } else if (History_CanRedoGet()) {
        EditMode_Reset();
        Step_Redo();
    }
    Command_HistoryMenuUpdate();
}

void Command_HistoryMenuUpdate() {
    Window_MenuEnable(COMMAND_UNDO, History_CanUndoGet() || EditMode_DrawingOpenGet());
    Window_MenuEnable(COMMAND_REDO, History_CanRedoGet());
}
