// The modeless Sector Info, Wall Info and Sprite Info windows, as the frame, the commands and the
// editors call them. Show and Refresh of an index at or past the store's count (a sprite slot not
// in use) show none.
#pragma once

void SectorInfo_Open();           // create and show the window, filled with the shown sector
void SectorInfo_Close();          // destroy it
int SectorInfo_IsOpen();
void SectorInfo_Show(int sector); // show this sector (-1: none, controls cleared and disabled)
void SectorInfo_Refresh();        // fill the controls again from the shown sector
int SectorInfo_ShownGet();        // the sector shown, -1 for none (also while closed: the last one)

void WallInfo_Open();
void WallInfo_Close();
int WallInfo_IsOpen();
void WallInfo_Show(int wall);
void WallInfo_Refresh();
int WallInfo_ShownGet();

void SpriteInfo_Open();            // the sprite last shown (the one picked in the 2D view)
void SpriteInfo_Close();
int SpriteInfo_IsOpen();
void SpriteInfo_Show(int sprite);  // remembered while the window is closed
void SpriteInfo_Refresh();
int SpriteInfo_ShownGet();

// ---- Keeping a shown record under its index across structural edits ----
// An editor that renumbers records shows the record under its new index:
//   SectorInfo_Show(InfoIndex_AfterSectorDelete(SectorInfo_ShownGet(), deleted));
// Edit_DeleteSector: -1 for the deleted sector, the later ones move down by one.
int InfoIndex_AfterSectorDelete(int shown, int deleted);
// Edit_MoveWalls: walls from start move by shift; with shift < 0 the -shift walls at start are gone (-1).
int InfoIndex_AfterWallsMove(int shown, int start, int shift);
