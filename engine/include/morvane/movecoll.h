// MoveColl_ family: sector location, sliding movement with collision, height range and hit scan.
#pragma once

#include "morvane/types.h"

// ---- Sector location ----

// ---- Sliding movement with collision ----

// ---- Height range and hit scan ----
