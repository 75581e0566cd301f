// Placeholder until picking and the property keys land.
#include "view3d/picking.h"

void App_PickStep() {}

void App_PropertyKeysStep() {}

void App_PickReset() {}
