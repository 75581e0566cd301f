// The modeless Sector Info and Wall Info windows, as the frame, the commands and the editors
// call them. Show and Refresh of an index at or past the store's count show none.
#pragma once

void SectorInfo_Open();           // create and show the window, filled with the shown sector
void SectorInfo_Close();          // destroy it
int SectorInfo_IsOpen();
void SectorInfo_Show(int sector); // show this sector (-1: none, controls cleared and disabled)
void SectorInfo_Refresh();        // fill the controls again from the shown sector

void WallInfo_Open();
void WallInfo_Close();
int WallInfo_IsOpen();
void WallInfo_Show(int wall);
void WallInfo_Refresh();
