// Records and enumerations shared by the library and the program. The program
// reads and writes Sector and Wall records in place, so their layouts are fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "morvane/export.h"

// ---- Capacities (fixed, never grown) ----
constexpr int MAX_SECTORS = 1024;        // sector store
constexpr int MAX_WALLS = 8192;          // wall store
constexpr int MAX_SPRITES = 8192;        // sprite store
constexpr int MAX_STATUS = 1024;         // sprite status lists
constexpr int MAX_TILES = 9216;          // tile numbers 0 .. 9215
constexpr int MAX_PALETTES = 32;         // palette remap tables
constexpr int MAX_OPEN_FILES = 64;       // named-file slots
constexpr int SPRITE_PICK_FLAG = 16384;  // added to a sprite index picked in the 2D view

// ---- Geometry ----
struct Vector {
    double x;  // first horizontal axis
    double y;  // height (up)
    double z;  // second horizontal axis
};

// normal . p + distance is the signed distance of p (positive in front).
struct Plane {
    Vector normal;    // unit normal
    double distance;  // plane constant
};

struct TexCoord {
    double u;
    double v;
};

// The enumerations cross the interface as plain ints; a fixed underlying type makes every int
// value a valid one, so out-of-range values from callers or files are defined behaviour.
enum INTERSECT : int32_t { INTERSECT_ON = 0, INTERSECT_FRONT = 1, INTERSECT_BACK = 2 };

enum SECTOR_TYPE : int32_t { SECTOR_CEILING = 0, SECTOR_FLOOR = 1 };

enum SPRITE_ROTATE_TYPE : int32_t { SPRITE_ROTATE_FACE = 0, SPRITE_ROTATE_WALL = 1, SPRITE_ROTATE_FLOOR = 2 };

enum ANIM_TYPE : int32_t { ANIM_NONE = 0, ANIM_OSCILLATE = 1, ANIM_FORWARD = 2, ANIM_BACKWARD = 3 };

enum RenderMode : int32_t {
    RENDER_MODE_3D = 0,
    RENDER_MODE_OVERHEAD = 1,
    RENDER_MODE_VISIBILITY = 2,
    RENDER_MODE_NONE = 3,
    RENDER_MODE_EDIT = 4
};

// Colour of the palette, in the order of the platform's bitmap palette entries.
struct PaletteEntry {
    unsigned char blue;
    unsigned char green;
    unsigned char red;
    unsigned char reserved;
};

// Viewport rectangle: left = x origin, bottom = y origin, right = width, top = height (pixels).
struct SceneRect {
    int left;
    int top;
    int right;
    int bottom;
};

// Host callbacks that stand in for the window the library draws on.
struct SceneSurface {
    void* user;                          // the host's own data, passed back to every callback
    int (*contextCreate)(void* user);    // create a context on the surface and make it current; 1 on success
    void (*buffersSwap)(void* user);     // present the frame just drawn
    void (*contextDestroy)(void* user);  // release and delete the context
};

// ---- World records ----

// One primitive of a sector's tessellated floor and ceiling; four parallel heap arrays.
struct Prim {
    int32_t type;               // GL_TRIANGLES, GL_TRIANGLE_STRIP or GL_TRIANGLE_FAN
    int32_t vertexCount;        // elements in each array
    Vector* floorVertices;      // floor positions (world units)
    TexCoord* floorTexCoords;   // floor texture coordinates
    Vector* ceilingVertices;    // ceiling positions (world units)
    TexCoord* ceilingTexCoords; // ceiling texture coordinates
};

// One side (floor or ceiling) of a sector.
struct SectorSurface {
    int32_t height;          // surface height (world units); for a slope, on the first wall's line
    int32_t slope;           // height falls by d * slope / 256 at distance d from firstWallPlane
    uint32_t flags;          // surface flag bits (parallax, sloped, swap, expand, flips, align, ...)
    uint8_t panningX;        // texture panning along x
    uint8_t panningZ;        // texture panning along z
    // The level file's own slope and height (MAP units), which `slope` and `height` round. The
    // writer writes them back while the rounded fields still hold what they give; the height
    // and slope setters replace them when they change the value.
    int16_t slopeFile;       // file slope, 16 to a slope step
    int32_t shade;           // negative is brighter
    float fogStart;          // fog start distance derived from shade (world units)
    float fogEnd;            // fog end distance derived from shade (world units)
    int32_t texture;         // tile number, -1 for none
    int32_t palette;         // palette remap index
    int32_t heightFile;      // file height, growing downward, 256 to a world unit
};

struct Sector {
    int32_t numWalls;        // number of walls
    int32_t firstWall;       // index of the first wall
    SectorSurface floor;
    SectorSurface ceiling;
    Plane firstWallPlane;    // vertical plane through the first wall
    Plane ceilingPlane;      // plane of the ceiling surface
    Plane floorPlane;        // plane of the floor surface
    int32_t visibility;      // stored and saved only
    int32_t loTag;           // stored and saved only
    int32_t hiTag;           // stored and saved only
    int32_t extra;           // stored and saved only
    int32_t primCount;       // number of prims
    Prim* prims;             // tessellation, owned by the sector (C heap)
    uint8_t fillerFile;      // the record's filler byte in the level file, written back as read
};

// One piece of a wall: corners [0] bottom at B, [1] top at B, [2] bottom at A, [3] top at A.
struct WallQuad {
    Vector corners[4];
    TexCoord texCoords[4];
};

struct Wall {
    double pointX;           // x of the wall's point (world units)
    double pointZ;           // z of the wall's point (world units)
    Vector floorPoint;       // (pointX, floor height at the point, pointZ)
    Vector ceilingPoint;     // (pointX, ceiling height at the point, pointZ)
    WallQuad upperQuad;      // white wall: the whole wall; red wall: the upper section
    WallQuad middleQuad;     // red wall: the masked middle section
    WallQuad lowerQuad;      // red wall: the lower section
    uint32_t flags;          // wall flag bits
    uint8_t repeatX;         // horizontal texture repeat
    uint8_t repeatY;         // vertical texture repeat
    uint8_t panningX;        // horizontal texture panning
    uint8_t panningY;        // vertical texture panning
    int32_t shade;           // shade
    float fogStart;          // fog start distance derived from shade
    float fogEnd;            // fog end distance derived from shade
    int32_t nextPoint;       // next point of the loop
    int32_t nextWall;        // opposite wall, or -1
    int32_t nextSector;      // sector on the other side, or -1
    int32_t textureTop;      // main tile
    int32_t paletteTop;      // palette remap index of textureTop
    int32_t textureBottom;   // tile of the lower piece
    int32_t paletteBottom;   // palette remap index of textureBottom
    int32_t textureMask;     // tile of the masked middle piece
    Plane plane;             // the wall's vertical plane
    int32_t loTag;           // stored and saved only
    int32_t hiTag;           // stored and saved only
    int32_t extra;           // stored and saved only
    int32_t maskTileFile;    // the file's mask tile (-1 reads as textureMask 0); written while textureMask holds what it gives
};

struct Sprite {
    Vector pos;                     // position (world units)
    Plane plane;                    // plane of the sprite quad
    double angle;                   // facing angle (degrees)
    SPRITE_ROTATE_TYPE rotateType;  // face, wall or floor sprite
    int32_t sector;                 // sector list the sprite is in; 1024 for a free slot
    int32_t status;                 // status list the sprite is in; 1024 for a free slot
    uint32_t flags;                 // sprite flag bits (bits 4 and 5 kept clear)
    uint8_t repeatX;                // horizontal size repeat
    uint8_t repeatY;                // vertical size repeat
    uint8_t offsetX;                // horizontal drawing offset (signed byte stored unchanged)
    uint8_t offsetY;                // vertical drawing offset
    int32_t shade;                  // shade
    int32_t texture;                // tile number
    int32_t palette;                // palette remap index
    int32_t clipDistance;           // collision radius (world units)
    int32_t owner;                  // stored and saved only
    int32_t velocityX;              // stored and saved only
    int32_t velocityY;              // stored and saved only
    int32_t velocityZ;              // stored and saved only
    int32_t loTag;                  // stored and saved only
    int32_t hiTag;                  // stored and saved only
    int32_t extra;                  // stored and saved only
    Vector corners[4];              // the sprite quad
    TexCoord texCoords[4];          // texture coordinates of the corners
    // The level file's own values where the fields above round or narrow them; the writer
    // writes each back while the field it gives still holds that value.
    int16_t statFile;               // stat word, orientation bits 4 and 5 included (3 reads as a face sprite)
    int16_t angleFile;              // angle, 2048 to a full turn
    int8_t clipDistanceFile;        // clip distance byte, 4 to a world unit
    uint8_t fillerFile;             // the record's filler byte
};

static_assert(std::is_standard_layout<Sector>::value && std::is_trivially_copyable<Sector>::value,
              "Sector is shared with the program by pointer");
static_assert(std::is_standard_layout<Wall>::value && std::is_trivially_copyable<Wall>::value,
              "Wall is shared with the program by pointer");
static_assert(std::is_standard_layout<Sprite>::value && std::is_trivially_copyable<Sprite>::value,
              "Sprite is shared with the program by pointer");
static_assert(sizeof(Vector) == 24 && sizeof(Plane) == 32 && sizeof(TexCoord) == 16, "plain geometry records");
static_assert(sizeof(SectorSurface) == 40, "SectorSurface layout");
static_assert(offsetof(Sector, floor) == 8 && offsetof(Sector, firstWallPlane) == 88, "Sector layout");
static_assert(sizeof(WallQuad) == 160, "WallQuad layout");
static_assert(offsetof(Wall, upperQuad) == 64 && offsetof(Wall, flags) == 544, "Wall layout");
static_assert(offsetof(Sprite, corners) == 128 && sizeof(Sprite) == 296, "Sprite layout");
