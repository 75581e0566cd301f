// Edit_ family: the 2D edit view's state, picking and dragging, grid drawing and topology operations.
#pragma once

#include "morvane/types.h"

// ---- View state, snapping, picking and dragging ----

// ---- Grid drawing ----

// ---- Topology operations ----

// ---- Storage checks ----
