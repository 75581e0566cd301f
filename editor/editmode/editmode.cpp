// Placeholder until the 2D editor lands: the edit view is drawn, nothing else happens.
#include "editmode/editmode.h"

#include "morvane/scene.h"

void EditMode_Frame() { Scene_Render(); }

void EditMode_Reset() {}
