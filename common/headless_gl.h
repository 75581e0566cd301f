// Headless OpenGL for tests and tools: an off-screen OSMesa context rendering into a client
// RGBA buffer, and a SceneSurface whose callbacks create, present and destroy such a context.
// No display is needed.
#pragma once

#include <cstdint>
#include <vector>

#include "morvane/types.h"

// An OSMesa context with its own RGBA colour buffer and a 24-bit depth buffer.
struct HeadlessGL {
    void* context;           // the OSMesa context (OSMesaContext)
    int width;               // buffer width in pixels
    int height;              // buffer height in pixels
    unsigned char* pixels;   // width * height * 4 bytes, RGBA, bottom row first
};

struct HeadlessPixel {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t alpha;
};

HeadlessGL* HeadlessGL_Create(int width, int height);  // create and make current; null on failure
void HeadlessGL_Destroy(HeadlessGL* gl);                // release the context (made not current) and the buffer
int HeadlessGL_MakeCurrent(HeadlessGL* gl);             // make this context current again; 1 on success

// Read-back from the context that is current (after glFinish). Coordinates are GL window
// coordinates: x to the right, y up from the bottom row.
HeadlessPixel HeadlessGL_PixelRead(int x, int y);
std::vector<uint8_t> HeadlessGL_FrameRead(int width, int height);  // RGBA rows, bottom row first
HeadlessPixel HeadlessGL_FramePixel(const std::vector<uint8_t>& frame, int width, int x, int y);

// A SceneSurface for the library: contextCreate makes a HeadlessGL of the surface's size
// current and returns 1, buffersSwap finishes the frame (glFinish), contextDestroy destroys it.
struct HeadlessSurface {
    int width;            // size of the context contextCreate makes
    int height;
    HeadlessGL* gl;       // the live context, null while none is created
    int createCount;      // callback counts, for tests of the host protocol
    int swapCount;
    int destroyCount;
    SceneSurface surface; // callbacks; user points at this record
};

// Fill host for a width x height surface and return its SceneSurface (which points back at
// host, so host must outlive every use of the surface).
SceneSurface* HeadlessGL_Surface(HeadlessSurface* host, int width, int height);
void HeadlessGL_SurfaceRelease(HeadlessSurface* host);  // destroy a context the library left behind
