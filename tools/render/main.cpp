// morvane-render: draws a level from an archive headless and writes the last frame as a BMP.
//
//   morvane-render --grp ARCHIVE --map NAME [--out FILE.bmp] [--size WxH] [--mode 3d|overhead|edit]
//                  [--pos X,HEIGHT,Z] [--angle DEG] [--tilt T] [--zoom S | --fit] [--frames N]
//   morvane-render --help | --version
//
// The camera starts at the level's start; --pos, --angle and --tilt move it, --fit frames the
// level's walls in the views from above. The mean frame time and frames per second over N frames
// go to standard output.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "morvane/morvane.h"
#include "morvane/screenshot.h"
#include "common/headless_gl.h"
#include "common/heap_policy.h"
#include "common/palette_remaps.h"

namespace {

constexpr int MAX_SIDE = 8192;      // largest width or height accepted (pixels)
constexpr int MAX_FRAMES = 100000;  // largest frame count accepted
constexpr int FIT_MARGIN = 8;       // pixels kept free on each side of the fitted walls (at most a quarter of a side)

struct RenderOptions {
    const char* grp;   // archive path
    const char* map;   // level name (loose file or member)
    const char* out;   // BMP path
    int width;
    int height;
    int mode;          // RenderMode
    int hasPos;        // --pos given
    Vector pos;
    int hasAngle;      // --angle given
    double angle;
    int hasTilt;       // --tilt given
    double tilt;
    int hasZoom;       // --zoom given
    double zoom;
    int fit;           // --fit given
    int frames;
};

// What the arguments ask for.
enum ParseResult {
    PARSE_RENDER = 0,  // sound arguments: draw
    PARSE_DONE = 1,    // --help or --version answered
    PARSE_BAD = 2,     // a message has been printed
};

void Usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: morvane-render --grp ARCHIVE --map NAME [--out FILE.bmp] [--size WxH]\n"
                 "                      [--mode 3d|overhead|edit] [--pos X,HEIGHT,Z] [--angle DEG] [--tilt T]\n"
                 "                      [--zoom S | --fit] [--frames N]\n"
                 "       morvane-render --help | --version\n"
                 "Draws a level headless and writes the last frame as a 24-bit BMP; the mean frame time goes\n"
                 "to standard output. The camera starts at the level's start.\n"
                 "  --grp ARCHIVE   the GRP archive to open (required)\n"
                 "  --map NAME      the level: a member of the archive or a loose file (required)\n"
                 "  --out FILE.bmp  the picture (default render.bmp); a path starting with '-' is refused\n"
                 "  --size WxH      picture size in pixels, 1 .. %d each (default 640x480)\n"
                 "  --mode MODE     3d (default), overhead (the floors from above) or edit (the 2D edit view)\n"
                 "  --pos X,HEIGHT,Z\n"
                 "                  camera position in world units. The SECOND value is the height; the first\n"
                 "                  and third are the plan coordinates: a MAP file's x / 16 and y / 16\n"
                 "  --angle DEG     heading in degrees: 0 looks along -Z, 90 along +X\n"
                 "  --tilt T        vertical part of the view direction\n"
                 "  --zoom S        overhead and edit modes: pixels per world unit (1/1048576 .. 25)\n"
                 "  --fit           overhead and edit modes: centre on the bounds of the level's walls and\n"
                 "                  choose the zoom that shows them all (the plan part of --pos and --zoom\n"
                 "                  are then not used)\n"
                 "  --frames N      frames to draw, 1 .. %d (default 1)\n"
                 "  --help          this text;  --version  the version\n"
                 "Exit status: 0 picture written, 1 archive not opened, 2 bad arguments, 3 no headless GL\n"
                 "context, 4 level refused, 5 picture not written.\n",
                 MAX_SIDE, MAX_FRAMES);
}

// Whole-string number parses; 1 on success.
int NumberParse(const char* text, double* out) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    int ok = end != text && *end == '\0' && std::isfinite(value);
    if (ok) *out = value;
    return ok;
}

int IntegerParse(const char* text, int low, int high, int* out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    int ok = end != text && *end == '\0' && value >= low && value <= high;
    if (ok) *out = static_cast<int>(value);
    return ok;
}

int SizeParse(const char* text, int* width, int* height) {
    int ok = 0;
    const char* x = std::strchr(text, 'x');
    if (x) {
        std::vector<char> first(text, x);
        first.push_back('\0');
        ok = IntegerParse(first.data(), 1, MAX_SIDE, width) && IntegerParse(x + 1, 1, MAX_SIDE, height);
    }
    return ok;
}

int PositionParse(const char* text, Vector* pos) {
    double values[3] = {0.0, 0.0, 0.0};
    int count = 0;
    int ok = 1;
    std::vector<char> copy(text, text + std::strlen(text) + 1);
    char* part = copy.data();
    while (ok && part) {
        char* comma = std::strchr(part, ',');
        if (comma) *comma = '\0';
        ok = count < 3 && NumberParse(part, &values[count]);
        ++count;
        part = comma ? comma + 1 : nullptr;
    }
    ok = ok && count == 3;
    if (ok) *pos = {values[0], values[1], values[2]};
    return ok;
}

int ModeParse(const char* text, int* mode) {
    int ok = 1;
    if (std::strcmp(text, "3d") == 0) {
        *mode = RENDER_MODE_3D;
    } else if (std::strcmp(text, "overhead") == 0) {
        *mode = RENDER_MODE_OVERHEAD;
    } else if (std::strcmp(text, "edit") == 0) {
        *mode = RENDER_MODE_EDIT;
    } else {
        ok = 0;
    }
    return ok;
}

// The options that take a value.
const char* const VALUED_OPTIONS[] = {"--grp",  "--map",   "--out",  "--size", "--mode",
                                      "--pos",  "--angle", "--tilt", "--zoom", "--frames"};

int ValuedOptionIs(const char* name) {
    int found = 0;
    for (const char* option : VALUED_OPTIONS) found = found || std::strcmp(name, option) == 0;
    return found;
}

// Reads the arguments into o. PARSE_RENDER when they are sound, PARSE_DONE after answering
// --help or --version, PARSE_BAD after printing what is wrong.
ParseResult OptionsParse(int argc, char** argv, RenderOptions* o) {
    *o = RenderOptions{};
    o->out = "render.bmp";
    o->width = 640;
    o->height = 480;
    o->mode = RENDER_MODE_3D;
    o->frames = 1;
    ParseResult result = PARSE_RENDER;
    int i = 1;
    while (i < argc && result == PARSE_RENDER) {
        const char* name = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        int takesValue = 1;
        int ok = 1;
        if (std::strcmp(name, "--help") == 0 || std::strcmp(name, "-h") == 0) {
            Usage(stdout);
            result = PARSE_DONE;
        } else if (std::strcmp(name, "--version") == 0) {
            std::printf("morvane-render %s\n", MORVANE_VERSION);
            result = PARSE_DONE;
        } else if (std::strcmp(name, "--fit") == 0) {
            o->fit = 1;
            takesValue = 0;
        } else if (!ValuedOptionIs(name)) {
            std::fprintf(stderr, "morvane-render: unknown argument '%s'\n", name);
            ok = 0;
        } else if (!value) {
            std::fprintf(stderr, "morvane-render: %s needs a value\n", name);
            ok = 0;
        } else if (std::strcmp(name, "--grp") == 0) {
            o->grp = value;
        } else if (std::strcmp(name, "--map") == 0) {
            o->map = value;
        } else if (std::strcmp(name, "--out") == 0) {
            ok = value[0] != '-' && value[0] != '\0';
            if (ok) o->out = value;
            if (!ok) std::fprintf(stderr, "morvane-render: bad --out '%s' (not empty, not starting with '-')\n", value);
        } else if (std::strcmp(name, "--size") == 0) {
            ok = SizeParse(value, &o->width, &o->height);
            if (!ok) std::fprintf(stderr, "morvane-render: bad --size '%s' (WxH, 1 .. %d each)\n", value, MAX_SIDE);
        } else if (std::strcmp(name, "--mode") == 0) {
            ok = ModeParse(value, &o->mode);
            if (!ok) std::fprintf(stderr, "morvane-render: bad --mode '%s' (3d, overhead or edit)\n", value);
        } else if (std::strcmp(name, "--pos") == 0) {
            ok = o->hasPos = PositionParse(value, &o->pos);
            if (!ok) std::fprintf(stderr, "morvane-render: bad --pos '%s' (X,HEIGHT,Z: three numbers)\n", value);
        } else if (std::strcmp(name, "--angle") == 0) {
            ok = o->hasAngle = NumberParse(value, &o->angle);
            if (!ok) std::fprintf(stderr, "morvane-render: bad --angle '%s'\n", value);
        } else if (std::strcmp(name, "--tilt") == 0) {
            ok = o->hasTilt = NumberParse(value, &o->tilt);
            if (!ok) std::fprintf(stderr, "morvane-render: bad --tilt '%s'\n", value);
        } else if (std::strcmp(name, "--zoom") == 0) {
            ok = o->hasZoom = NumberParse(value, &o->zoom) && o->zoom > 0.0;
            if (!ok) std::fprintf(stderr, "morvane-render: bad --zoom '%s' (a positive number)\n", value);
        } else {
            ok = IntegerParse(value, 1, MAX_FRAMES, &o->frames);
            if (!ok) std::fprintf(stderr, "morvane-render: bad --frames '%s' (1 .. %d)\n", value, MAX_FRAMES);
        }
        if (!ok) result = PARSE_BAD;
        i += takesValue ? 2 : 1;
    }
    if (result == PARSE_RENDER && (!o->grp || !o->map)) {
        std::fprintf(stderr, "morvane-render: --grp and --map are required\n");
        result = PARSE_BAD;
    }
    if (result == PARSE_RENDER && o->fit && o->mode == RENDER_MODE_3D) {
        std::fprintf(stderr, "morvane-render: --fit frames the overhead and edit modes (--mode overhead|edit)\n");
        result = PARSE_BAD;
    }
    if (result == PARSE_RENDER && o->fit && o->hasZoom) {
        std::fprintf(stderr, "morvane-render: --fit chooses the zoom itself: give --fit or --zoom\n");
        result = PARSE_BAD;
    }
    return result;
}

// Camera at pos, in the sector found there.
void CameraPlace(Vector pos) {
    Position_PosSet(&pos);
    int sector = Sector_CurrentSectorGet();
    MoveColl_SectorUpdate(pos.x, pos.z, &sector);
    Sector_CurrentSectorSet(sector);
}

// --fit: the camera over the centre of the walls' bounds at the zoom that shows them all within
// the picture, less a margin (clamped to the library's zoom range). Nothing moves for a level
// without walls.
void FitToWalls(int width, int height) {
    int walls = Wall_NumWallsGet();
    if (walls > 0) {
        double x0 = Wall_PointXGet(0);
        double x1 = x0;
        double z0 = Wall_PointZGet(0);
        double z1 = z0;
        for (int w = 1; w < walls; ++w) {
            x0 = std::min(x0, Wall_PointXGet(w));
            x1 = std::max(x1, Wall_PointXGet(w));
            z0 = std::min(z0, Wall_PointZGet(w));
            z1 = std::max(z1, Wall_PointZGet(w));
        }
        Vector pos = {(x0 + x1) / 2.0, Position_PosYGet(), (z0 + z1) / 2.0};
        CameraPlace(pos);
        double roomX = width - 2.0 * std::min(FIT_MARGIN, width / 4);
        double roomZ = height - 2.0 * std::min(FIT_MARGIN, height / 4);
        double zoom = HUGE_VAL;  // a single point: as close as the range allows
        if (x1 > x0) zoom = std::min(zoom, roomX / (x1 - x0));
        if (z1 > z0) zoom = std::min(zoom, roomZ / (z1 - z0));
        Edit_ScaleSet(zoom);
        std::printf("fit: walls within x %g .. %g, z %g .. %g; centre %g,%g, zoom %g\n", x0, x1, z0, z1, pos.x,
                    pos.z, Edit_ScaleGet());
    }
}

// The current frame (RGBA, bottom row first) as BMP rows of blue, green, red.
int FrameWrite(const char* path, int width, int height) {
    std::vector<uint8_t> frame = HeadlessGL_FrameRead(width, height);
    int rowBytes = SceneShot_RowBytes(width);
    std::vector<unsigned char> rows(static_cast<size_t>(rowBytes) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            HeadlessPixel p = HeadlessGL_FramePixel(frame, width, x, y);
            unsigned char* out = &rows[static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x) * 3];
            out[0] = p.blue;
            out[1] = p.green;
            out[2] = p.red;
        }
    }
    return SceneShot_Write(path, width, height, rows.data());
}

// Draws the frames and writes the last; 0 on success, else the exit status.
int Render(const RenderOptions& o) {
    int status = 0;
    HeadlessSurface host;
    SceneSurface* surface = HeadlessGL_Surface(&host, o.width, o.height);
    SceneRect rect = {0, o.height, o.width, 0};
    Morvane_Init(surface, &rect);
    if (!host.gl) {
        std::fprintf(stderr, "morvane-render: could not create a headless GL context\n");
        status = 3;
    } else {
        ARTFile_Init();
        PaletteRemaps_Install();  // the program's tables, so rooms on remapped palettes look as they do there
        if (!MAPFile_LoadMAP(o.map)) {
            std::fprintf(stderr, "morvane-render: level '%s' refused: %s\n", o.map, MAPFile_ErrorGet());
            status = 4;
        } else {
            if (o.hasPos) CameraPlace(o.pos);
            if (o.hasAngle) Position_AngleSet(o.angle);
            if (o.hasTilt) Position_TiltSet(o.tilt);
            if (o.hasZoom) Edit_ScaleSet(o.zoom);
            if (o.fit) FitToWalls(o.width, o.height);
            Scene_RenderModeSet(o.mode);
            Scene_EditModeSet(o.mode == RENDER_MODE_EDIT);
            auto begin = std::chrono::steady_clock::now();
            for (int f = 0; f < o.frames; ++f) {
                Scene_Begin();
                Scene_Render();
                Scene_End();
            }
            auto end = std::chrono::steady_clock::now();
            // The headless buffer keeps the presented frame until the next one clears it.
            if (!FrameWrite(o.out, o.width, o.height)) {
                std::fprintf(stderr, "morvane-render: could not write '%s'\n", o.out);
                status = 5;
            }
            double seconds = std::chrono::duration<double>(end - begin).count();
            double mean = seconds / o.frames;
            std::printf("%s: %d frame%s of %dx%d, mean frame time %.3f ms, %.1f frames per second\n", o.map,
                        o.frames, o.frames == 1 ? "" : "s", o.width, o.height, mean * 1000.0,
                        mean > 0.0 ? 1.0 / mean : 0.0);
            MAPFile_UnloadMAP();
        }
        ARTFile_DeInit();
    }
    Morvane_DeInit();
    HeadlessGL_SurfaceRelease(&host);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    RenderOptions options;
    int status = 0;
    ParseResult parsed = OptionsParse(argc, argv, &options);
    if (parsed == PARSE_BAD) {
        Usage(stderr);
        status = 2;
    } else if (parsed == PARSE_RENDER) {
        HeapPolicy_FramesSet();
        GRPFile_Init();
        if (!GRPFile_Open(options.grp)) {
            std::fprintf(stderr, "morvane-render: could not open archive '%s'\n", options.grp);
            status = 1;
        } else {
            status = Render(options);
            GRPFile_Close();
        }
        GRPFile_DeInit();
    }
    return status;
}
