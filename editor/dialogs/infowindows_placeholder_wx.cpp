// Placeholder until the info windows land: the calls the frame and commands make do nothing.
#include "dialogs/infowindows.h"

void SectorInfo_Open() {}
void SectorInfo_Close() {}
int SectorInfo_IsOpen() { return 0; }
void SectorInfo_Show(int) {}
void SectorInfo_Refresh() {}

void WallInfo_Open() {}
void WallInfo_Close() {}
int WallInfo_IsOpen() { return 0; }
void WallInfo_Show(int) {}
void WallInfo_Refresh() {}
