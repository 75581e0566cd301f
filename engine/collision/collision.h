// Internal parts of the movement and collision family: the breadth-first sector queue that the
// candidate gathering, the height range and the hit scan each refill for their own walk.
#pragma once

#include "morvane/types.h"

constexpr int MOVECOLL_QUEUE_CAPACITY = 1024;  // one entry per sector at most

void MoveColl_QueueStart(int sector);      // queue = [sector]; empty for a sector outside the store
int MoveColl_QueueAdd(int sector);         // append unless queued, outside the store or full; 1 if added
int MoveColl_QueueCountGet();              // entries so far (grows while the walk runs)
int MoveColl_QueueSectorGet(int index);    // entry index, 0 .. count - 1

// Forgets the position the last free or sliding step saved, so a level loaded afterwards never
// sends an embedded mover back into the previous level. Called by the world reset.
void MoveColl_SavedPositionForget();
