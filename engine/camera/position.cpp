// Position_ family: the one camera, its heading and tilt, the level's start and the view vector.
#include "morvane/position.h"

#include <cmath>

namespace {

constexpr double DEGREES_TO_RADIANS = 0.017453292519943295;

struct Camera {
    Vector position;       // eye point (world units)
    Vector startPosition;  // the level's start point
    double angle;          // heading (degrees), stored unchanged
    double startAngle;     // the level's start heading (degrees)
    double tilt;           // vertical part of the view vector
    Vector view;           // direction looked along: (sin angle, tilt, -cos angle)
};

Camera camera;

}  // namespace

void Position_Init() {
    camera.startPosition = Vector{0.0, 0.0, 0.0};
    camera.position = Vector{0.0, 0.0, 0.0};
    Position_AngleSet(0.0);
    Position_TiltSet(0.0);
}

// ---- Position ----

void Position_PosGet(Vector* out) { *out = camera.position; }
void Position_PosSet(Vector* pos) { camera.position = *pos; }
double Position_PosXGet() { return camera.position.x; }
double Position_PosYGet() { return camera.position.y; }
double Position_PosZGet() { return camera.position.z; }
void Position_PosXSet(double x) { camera.position.x = x; }
void Position_PosYSet(double y) { camera.position.y = y; }
void Position_PosZSet(double z) { camera.position.z = z; }
void Position_StartPosGet(Vector* out) { *out = camera.startPosition; }
void Position_StartPosSet(Vector* pos) { camera.startPosition = *pos; }

// ---- Heading and tilt ----

double Position_AngleGet() { return camera.angle; }

void Position_AngleSet(double angle) {
    camera.angle = angle;
    camera.view.x = std::sin(angle * DEGREES_TO_RADIANS);
    camera.view.z = -std::cos(angle * DEGREES_TO_RADIANS);
}

double Position_StartAngleGet() { return camera.startAngle; }
void Position_StartAngleSet(double angle) { camera.startAngle = angle; }
double Position_TiltGet() { return camera.tilt; }

void Position_TiltSet(double tilt) {
    camera.tilt = tilt;
    camera.view.y = tilt;
}

// ---- View vector ----

void Position_ViewGet(Vector* out) { *out = camera.view; }
double Position_ViewXGet() { return camera.view.x; }
double Position_ViewYGet() { return camera.view.y; }
double Position_ViewZGet() { return camera.view.z; }
