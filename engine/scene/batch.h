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
// The first texture request of each pass is carried out at once, which makes the bind cache's
// content known; later requests are followed without binding. Nothing is cached from frame to
// frame: each pass is recorded from the records as they are, so edits and animated tiles show
// at once.
#pragma once

#include <cstdint>

#include "morvane/types.h"

enum BatchPassKind : int32_t {
    BATCH_PASS_SURFACES = 0,  // floors, ceilings and solid walls: opaque ones may trade places
    BATCH_PASS_ITEMS = 1,     // sprites and masked walls: every overlap keeps its order
};

// Starts recording a pass; colour, fog range and culling start as the GL has them now.
void Batch_PassBegin(BatchPassKind kind);
// A request of ARTFile_TextureCurrentSet (tile already replaced by its animation frame).
void Batch_TextureRequest(int tile, int remap, int clamp);
void Batch_ColourSet(double red, double green, double blue, double alpha);
void Batch_FogRangeSet(float start, float end);
void Batch_CullSet(int on);
void Batch_PrimBegin(unsigned int mode);  // a GL primitive type
void Batch_Vertex(const TexCoord& texCoord, const Vector& vertex);
void Batch_PrimEnd();
// Draws the recorded pass. 1 when drawn; 0 when it could not be recorded in full (memory),
// in which case nothing is drawn, the texture bound when recording started is bound again and
// the caller draws the pass directly.
int Batch_PassDraw();

int Batch_LastPassBatchCountGet(BatchPassKind kind);  // draw calls the last drawn pass of the kind made
int Batch_LastPassPrimCountGet(BatchPassKind kind);   // primitives it recorded
