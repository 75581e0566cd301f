// Keyboard navigation: speeds build up by fixed steps per frame while a key is held and die
// away when it is released; the motion they give is scaled by the previous frame's duration.
// No gravity: the camera keeps its height, held between the floor and the ceiling.
#include "view3d/navigation.h"

#include "morvane/morvane.h"
#include "model/input.h"
#include "model/session.h"

namespace {

// The keys, named once: the steps below read them and the Keys window lists them.
constexpr int KEY_FORWARD = KEY_UP;
constexpr int KEY_BACK = KEY_DOWN;
constexpr int KEY_STEP_LEFT = KEY_LETTER('S');
constexpr int KEY_STEP_RIGHT = KEY_LETTER('D');
constexpr int KEY_TURN_LEFT = KEY_LEFT;
constexpr int KEY_TURN_RIGHT = KEY_RIGHT;
constexpr int KEY_FLY_UP = KEY_PAGE_UP;
constexpr int KEY_FLY_DOWN = KEY_PAGE_DOWN;
constexpr int KEY_LOOK_UP = KEY_HOME;
constexpr int KEY_LOOK_DOWN = KEY_END;
constexpr int KEY_FASTER = KEY_SHIFT;

struct NavigationKey {
    int key;
    const char* what;
};

const NavigationKey navigationKeys[] = {
    {KEY_FORWARD, "walk forward"},
    {KEY_BACK, "walk back"},
    {KEY_STEP_LEFT, "step left (3D view)"},
    {KEY_STEP_RIGHT, "step right (3D view)"},
    {KEY_TURN_LEFT, "turn left"},
    {KEY_TURN_RIGHT, "turn right"},
    {KEY_FLY_UP, "fly up (3D view)"},
    {KEY_FLY_DOWN, "fly down (3D view)"},
    {KEY_LOOK_UP, "look up (3D view)"},
    {KEY_LOOK_DOWN, "look down (3D view)"},
    {KEY_FASTER, "held: twice as fast walking, turning, flying and looking"},
};

constexpr double WALK_STEP = 8.0;        // forward and strafe build-up and die-away per frame
constexpr double WALK_LIMIT = 128.0;     // forward speed limit
constexpr double STRAFE_LIMIT = 96.0;    // strafe speed limit
constexpr double TURN_STEP = 10.0;       // turn build-up per frame
constexpr double TURN_DECAY = 20.0;      // turn die-away per frame
constexpr double TURN_LIMIT = 180.0;
constexpr double VERTICAL_STEP = 8.0;
constexpr double VERTICAL_LIMIT = 128.0;
constexpr double TILT_STEP = 10.0;
constexpr double TILT_RATE_LIMIT = 180.0;
constexpr double HEIGHT_MARGIN = 4.0;    // distance kept from the floor and the ceiling

NavigationSpeeds speeds;

// Raise towards a limit above: reaching or passing it gives the limit.
double Raise(double value, double step, double limit) { return value + step >= limit ? limit : value + step; }

// Lower towards a limit below.
double Lower(double value, double step, double limit) { return value - step <= limit ? limit : value - step; }

// Die-away of a speed whose positive side belongs to one key and negative side to another.
double DieAway(double value, double step, int positiveHeld, int negativeHeld) {
    double result = value;
    if (value > 0.0 && !positiveHeld) {
        result = value - step <= 0.0 ? 0.0 : value - step;
    } else if (value < 0.0 && !negativeHeld) {
        result = value + step >= 0.0 ? 0.0 : value + step;
    }
    return result;
}

double ShiftFactor() { return Input_KeyDown(KEY_FASTER) ? 2.0 : 1.0; }

}  // namespace

int Navigation_KeyHelpGet(int row, int* key, const char** what) {
    const int count = static_cast<int>(sizeof navigationKeys / sizeof navigationKeys[0]);
    const int found = row >= 0 && row < count ? 1 : 0;
    if (found) {
        *key = navigationKeys[row].key;
        *what = navigationKeys[row].what;
    }
    return found;
}

void Navigation_WalkStep() {
    int up = Input_KeyDown(KEY_FORWARD);
    int down = Input_KeyDown(KEY_BACK);
    int left = Input_KeyDown(KEY_STEP_LEFT);
    int right = Input_KeyDown(KEY_STEP_RIGHT);
    if (up) speeds.forward = Raise(speeds.forward, WALK_STEP, WALK_LIMIT);
    if (down) speeds.forward = Lower(speeds.forward, WALK_STEP, -WALK_LIMIT);
    if (Scene_EditModeGet() == 0) {
        if (left) speeds.strafe = Lower(speeds.strafe, WALK_STEP, -STRAFE_LIMIT);
        if (right) speeds.strafe = Raise(speeds.strafe, WALK_STEP, STRAFE_LIMIT);
    }
    double k = ShiftFactor();
    double frameTime = Session_FrameTimeGet();
    Vector view;
    Position_ViewGet(&view);
    Vector velocity = {0.0, 0.0, 0.0};
    if (speeds.forward != 0.0) {
        double s = frameTime * speeds.forward;
        velocity.x = s * view.x * k;
        velocity.z = s * view.z * k;
    }
    if (speeds.strafe != 0.0) {
        const Vector upAxis = {0.0, 1.0, 0.0};
        Vector cross;
        Vector rightAxis;
        Math_VectorCrossProduct(&cross, &view, &upAxis);
        Math_VectorNormalise(&rightAxis, &cross);
        double s = frameTime * speeds.strafe;
        velocity.x += s * rightAxis.x;
        velocity.z += s * rightAxis.z;
    }
    Vector position;
    Position_PosGet(&position);
    Vector moved = MoveColl_Move(position, velocity);
    Position_PosSet(&moved);
    int sector = Sector_CurrentSectorGet();
    MoveColl_SectorUpdate(moved.x, moved.z, &sector);
    Sector_CurrentSectorSet(sector);
    speeds.forward = DieAway(speeds.forward, WALK_STEP, up, down);
    speeds.strafe = DieAway(speeds.strafe, WALK_STEP, right, left);
}

void Navigation_TurnStep() {
    int left = Input_KeyDown(KEY_TURN_LEFT);
    int right = Input_KeyDown(KEY_TURN_RIGHT);
    if (left) speeds.turn = Lower(speeds.turn, TURN_STEP, -TURN_LIMIT);
    if (right) speeds.turn = Raise(speeds.turn, TURN_STEP, TURN_LIMIT);
    double k = ShiftFactor();
    if (speeds.turn != 0.0) {
        double a = Position_AngleGet() + Session_FrameTimeGet() * speeds.turn * k;
        if (a >= 360.0) a -= 360.0;
        if (a < 0.0) a += 360.0;
        Position_AngleSet(a);
    }
    speeds.turn = DieAway(speeds.turn, TURN_DECAY, right, left);
}

void Navigation_VerticalStep() {
    Vector p;
    Position_PosGet(&p);
    double floor = 0.0;
    double ceiling = 0.0;
    MoveColl_HeightRangeGet(Sector_CurrentSectorGet(), p.x, p.z, &floor, &ceiling);
    int up = Input_KeyDown(KEY_FLY_UP);
    int down = Input_KeyDown(KEY_FLY_DOWN);
    if (up) speeds.vertical = Raise(speeds.vertical, VERTICAL_STEP, VERTICAL_LIMIT);
    if (down) speeds.vertical = Lower(speeds.vertical, VERTICAL_STEP, -VERTICAL_LIMIT);
    double k = ShiftFactor();
    double y = speeds.vertical != 0.0 ? p.y + Session_FrameTimeGet() * speeds.vertical * k : p.y;
    if (y >= ceiling - HEIGHT_MARGIN) {
        y = ceiling - HEIGHT_MARGIN;
        speeds.vertical = 0.0;
    }
    // Where the room is less than 8 high, the floor wins.
    if (y <= floor + HEIGHT_MARGIN) {
        y = floor + HEIGHT_MARGIN;
        speeds.vertical = 0.0;
    }
    Vector moved = {p.x, y, p.z};
    Position_PosSet(&moved);
    speeds.vertical = DieAway(speeds.vertical, VERTICAL_STEP, up, down);
}

void Navigation_TiltStep() {
    int home = Input_KeyDown(KEY_LOOK_UP);
    int end = Input_KeyDown(KEY_LOOK_DOWN);
    if (home) speeds.tilt = Raise(speeds.tilt, TILT_STEP, TILT_RATE_LIMIT);
    if (end) speeds.tilt = Lower(speeds.tilt, TILT_STEP, -TILT_RATE_LIMIT);
    double k = ShiftFactor();
    if (speeds.tilt != 0.0) {
        double t = Position_TiltGet() + Session_FrameTimeGet() * speeds.tilt * k;
        if (t > NAVIGATION_TILT_LIMIT) {
            t = NAVIGATION_TILT_LIMIT;
            speeds.tilt = 0.0;
        } else if (t < -NAVIGATION_TILT_LIMIT) {
            t = -NAVIGATION_TILT_LIMIT;
            speeds.tilt = 0.0;
        }
        Position_TiltSet(t);
    }
    // No build-up: the rate stops as soon as its key is up.
    if (speeds.tilt < 0.0 && !home) speeds.tilt = 0.0;
    if (speeds.tilt > 0.0 && !end) speeds.tilt = 0.0;
}

void Navigation_Reset() { speeds = NavigationSpeeds{}; }

NavigationSpeeds Navigation_SpeedsGet() { return speeds; }
