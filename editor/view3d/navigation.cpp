// Placeholder until navigation lands.
#include "view3d/navigation.h"

void App_WalkStep() {}
void App_TurnStep() {}
void App_VerticalStep() {}
void App_TiltStep() {}
void App_OverlayDraw() {}
void App_NavigationReset() {}
