// The soak run: the program's own frame (App_Frame, as the idle handler runs it) fed for many
// frames with input snapshots from a seeded generator instead of the devices, over the scripted
// window layer with a headless GL context. Walks, turns, flights and tilts in the 3D view,
// property keys over random picks, switches between the views, drags, point edits, sprites,
// drawings, splits, ring sectors, joins and first-wall changes in the 2D view, selections
// (Shift+click, Shift+drag boxes, Select All, Escape), drags, quarter turns, mirrors and
// deletions of the selection, saves and loads; every item of the selection must name a record
// of the level. A move, turn or mirror of the selection carries the findings of what it moves
// along: there a finding of a kind its sector or sprite had before is not new.
// After every structural edit the storage checker must find no new violation, the level checker
// no finding that was not there before the edit (compared by content, not by record number; the
// start position and sprites left in no sector are allowed), and an edit refused with a reason
// must have left the level as it was. At each step's opening and end, and after every frame
// and command, every record the step API's announcements since the last such check did not
// name is unchanged, byte for byte. At the end the level is saved, loaded and saved again and
// both files must be equal.
//
// The same seed gives the same run: the generator is our own, every frame is given the same
// fixed-step frame time a seed chose, and nothing reads the clock.
#pragma once

#include <cstdint>
#include <string>

struct SoakOptions {
    std::string archive;  // GRP archive to start on (the demo archive)
    std::string level;    // level to load at start-up, as the command line names it ("DEMO1.MAP")
    long frames;          // frames to run (episodes end early when the count is reached)
    uint64_t seed;        // generator seed
    int width, height;    // drawing size in pixels
    int trace;            // 1: print every episode with its first frame on standard error
};

struct SoakReport {
    int ok;               // 1 when no fault was found
    std::string failure;  // the first fault, with the frame, the seed and the episodes before it
    long frames;          // frames run
    long episodes;        // episodes started
    long checks;          // storage checks after structural edits
    long saves;           // levels written (round trips included)
    long loads;           // levels loaded
    long selectedFrames;  // frames that ended with something selected
    long selectionOperations;  // drags, turns and mirrors of the selection carried out (not refused)
    long pastes;          // pastes and duplicates put down
    // Sprites that a round trip filed under the sector on the other side of a wall: within 1/16
    // unit of it (the file's unit), the cut position lies on the wall.
    int spritesOnWalls;
    int sectors, walls, sprites;  // the level at the end
};

// Runs the soak in the current working folder (morvane.cfg, saved levels and screenshots go
// there; callers give it a scratch folder). The program is started and shut down inside.
SoakReport Soak_Run(const SoakOptions& options);
