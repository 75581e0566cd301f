// Batched drawing of one pass of the 3D view. The pass's drawing calls (texture requests,
// colour, fog, culling and primitives) are recorded instead of sent to the GL; the pass is then
// drawn from one vertex array, one indexed draw call per batch of primitives with the same GL
// state, in an order that gives the same picture as the recorded order:
// - a primitive is never moved across an earlier or later one it may overlap on screen, unless
//   both are opaque surfaces of the surface pass, which the depth test orders by itself;
// - each primitive is drawn with the texture and wrap mode the one-entry bind cache of the
//   ARTFile_ family would have left bound for it, and with its colour given the way the GL's
//   immediate mode would have taken it (see DrawState in batch.cpp);
// - triangles that cannot draw a pixel (outside the view, or facing away where culled) are
//   left out;
// - the pass leaves the textures, the bind cache, colour, fog and culling as drawing it
//   directly would have.
// The first texture request of a pass begun from the GL's state is carried out at once, which
// makes the bind cache's content known; later requests, and every request of a pass begun after
// another, are followed without binding. Nothing is cached from frame to
// frame: each pass is recorded from the records as they are, so edits and animated tiles show
// at once.
#pragma once

#include <cstdint>

#include "morvane/types.h"

enum BatchPassKind : int32_t {
    BATCH_PASS_SURFACES = 0,       // floors, ceilings and solid walls: opaque ones may trade places
    BATCH_PASS_ITEMS = 1,          // sprites and masked walls: every overlap keeps its order
    BATCH_PASS_SURFACES_REST = 2,  // the surface pass's later sectors, recorded apart and drawn after it
};

// Each pass has its own recorder, so a pass can be recorded and prepared on another thread while
// an earlier one is drawn; the GL is called only from the thread that owns it. The surface pass
// may be recorded in two parts, BATCH_PASS_SURFACES and BATCH_PASS_SURFACES_REST after it.
// Starts recording a pass; colour, fog range and culling start as the GL has them now.
void Batch_PassBegin(BatchPassKind kind);
// Starts recording a pass that follows `previous` (recorded in full, drawn batched or directly),
// with the fog range and culling set in between: its start is taken from what `previous` leaves,
// and nothing is read from or sent to the GL while it is recorded and prepared. A texture not yet
// made stops such a recording (Batch_PassNeedsGLGet). 0 when `previous` left the bind cache
// unknown or was not recorded in full: nothing started.
int Batch_PassBeginAfter(BatchPassKind kind, BatchPassKind previous, float fogStart, float fogEnd, int cull);
// The fog range and culling a recorded pass ends with, as drawing it leaves them.
void Batch_PassEndStateGet(BatchPassKind pass, float* fogStart, float* fogEnd, int* cull);
// A request of ARTFile_TextureCurrentSet (tile already replaced by its animation frame).
void Batch_TextureRequest(BatchPassKind pass, int tile, int remap, int clamp);
void Batch_ColourSet(BatchPassKind pass, double red, double green, double blue, double alpha);
void Batch_FogRangeSet(BatchPassKind pass, float start, float end);
void Batch_CullSet(BatchPassKind pass, int on);
void Batch_PrimBegin(BatchPassKind pass, unsigned int mode);  // a GL primitive type
void Batch_Vertex(BatchPassKind pass, const TexCoord& texCoord, const Vector& vertex);
void Batch_PrimEnd(BatchPassKind pass);
// Drawing a recorded pass in three steps: the screen read from the GL (matrices, viewport,
// culled faces), the batches made without the GL (1 when ready; 0 when the pass could not be
// recorded or laid out in full), then the draw calls. Submit draws a prepared pass and returns 1;
// otherwise it draws nothing, binds again the texture bound when recording started and returns 0,
// and the caller draws the pass directly.
void Batch_PassViewRead(BatchPassKind pass);
int Batch_PassPrepare(BatchPassKind pass);
int Batch_PassSubmit(BatchPassKind pass);
int Batch_PassNeedsGLGet(BatchPassKind pass);  // 1 when a recording without the GL met a texture not yet made
// The three steps in one. 1 when drawn; 0 when it could not be recorded in full (memory), in
// which case nothing is drawn, the texture bound when recording started is bound again and the
// caller draws the pass directly.
int Batch_PassDraw(BatchPassKind pass);

// Draw calls the last drawn pass of the kind made, and primitives it recorded; the surface pass's
// count both its parts.
int Batch_LastPassBatchCountGet(BatchPassKind kind);
int Batch_LastPassPrimCountGet(BatchPassKind kind);
