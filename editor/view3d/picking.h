// The 3D view's picking under the cursor and the in-view property keys.
#pragma once

void App_PickStep();          // ray through the cursor, hit scan, selection while the left button is held
void App_PropertyKeysStep();  // the property keys on what lies under the cursor
void App_PickReset();         // picks -1, kind 0 (start-up and world replacement)
