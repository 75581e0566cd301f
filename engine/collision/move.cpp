// Sliding movement: a sphere moved through the level stops just short of vertical faces (white
// walls, red walls without room beyond, blocking sprites) and slides along them. Also holds the
// breadth-first sector queue the collision walks share.
#include <cmath>

#include "collision/collision.h"
#include "morvane/artfile.h"
#include "morvane/movecoll.h"
#include "morvane/scene.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/vecmath.h"
#include "morvane/wall.h"
#include "world/world.h"

namespace {

constexpr double COLLISION_RADIUS = 6.0;          // radius of the moving sphere (world units)
constexpr double CLOSE_DISTANCE = 0.05;           // shorter moves are ignored; every move stops this short
constexpr double STEP_UP_ALLOWANCE = 1.0;         // a neighbour floor more than this above the own floor is a step
constexpr double HEAD_AND_FOOT_ROOM = 4.0;        // room a step or a lower ceiling must leave at the viewer's height
constexpr double FLOOR_SPRITE_HALF_THICKNESS = 5.0;  // a floor sprite blocks this far above and below its height
constexpr double DEGREES_TO_RADIANS = 0.017453292519943295;
constexpr uint32_t SPRITE_FLIP_Y = 0x8;
constexpr int MAX_CANDIDATES = 1024;              // faces gathered per step; gathering stops when full
// Slide steps per call. Each slide shortens the motion, so real moves end in a handful of steps;
// the bound only keeps a pathological wedge from recursing without end.
constexpr int MAX_SLIDE_STEPS = 64;

// One vertical obstacle face of unlimited height.
struct CollisionCandidate {
    double startX;  // first end of the horizontal segment
    double startZ;
    double endX;    // second end
    double endZ;
    Vector normal;  // unit, horizontal, pointing out of the obstacle
};

struct MoveCollState {
    CollisionCandidate candidates[MAX_CANDIDATES];
    int candidateCount;
    int queue[MOVECOLL_QUEUE_CAPACITY];  // sectors in the order first reached
    int queueCount;
    unsigned int queuedStamp[MAX_SECTORS];  // == queueStamp while the sector is in the queue
    unsigned int queueStamp;                // changes with every QueueStart
    // Collision step, filled anew for every step.
    Vector velocity;
    Vector position;
    int found;               // a valid contact was found
    int embedded;            // some candidate's contact lies within the radius of the centre
    double nearestDistance;  // travel to the nearest contact, -1 before one is found
    Vector nearestContact;   // point touched at the nearest contact
    // Start of the most recent step that moved freely or slid; kept across calls.
    Vector savedPosition;
    int positionSaved;       // 0 until a step has saved a position
};

MoveCollState coll;

Vector VectorMake(double x, double y, double z) {
    Vector v;
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}

bool WallIndexValid(int wall) { return wall >= 0 && wall < MAX_WALLS; }

bool SectorIndexValid(int sector) { return sector >= 0 && sector < Sector_NumSectorsGet(); }

void CandidateAdd(double startX, double startZ, double endX, double endZ, const Vector& normal) {
    if (coll.candidateCount < MAX_CANDIDATES) {
        CollisionCandidate* c = &coll.candidates[coll.candidateCount++];
        c->startX = startX;
        c->startZ = startZ;
        c->endX = endX;
        c->endZ = endZ;
        c->normal = normal;
    }
}

// A red wall from sector s to g blocks where, on the line of motion, g's floor is a step the
// viewer's height does not clear by the room, or g's ceiling comes down within the room of it.
bool RedWallBlocks(const Wall* wall, const Wall* next, int s, int g, const Vector& p, const Vector& d) {
    double x = 0.0;
    double z = 0.0;
    Math_LineIntersectionGet(p.x, p.z, p.x + d.x, p.z + d.z, wall->pointX, wall->pointZ, next->pointX, next->pointZ,
                             &x, &z);
    const double ownFloor = Sector_FloorYPosGet(s, x, z);
    const double ownCeiling = Sector_CeilingYPosGet(s, x, z);
    const double floor = Sector_FloorYPosGet(g, x, z);
    const double ceiling = Sector_CeilingYPosGet(g, x, z);
    const bool step = floor > ownFloor + STEP_UP_ALLOWANCE && floor + HEAD_AND_FOOT_ROOM > p.y;
    const bool lowCeiling = ceiling < ownCeiling - STEP_UP_ALLOWANCE && ceiling - HEAD_AND_FOOT_ROOM < p.y;
    return step || lowCeiling;
}

void WallsGather(int s, const Vector& p, const Vector& d, bool allRedPassable) {
    const Sector* sector = Sector_PointerGet(s);
    for (int k = 0; k < sector->numWalls; k++) {
        const int w = sector->firstWall + k;
        if (!WallIndexValid(w)) {
            continue;
        }
        const Wall* wall = Wall_PointerGet(w);
        if (!WallIndexValid(wall->nextPoint) || Math_VectorDotProduct(&wall->plane.normal, &d) >= 0.0) {
            continue;
        }
        const Wall* next = Wall_PointerGet(wall->nextPoint);
        const int g = wall->nextSector;
        // A link to a sector outside the store is treated as no link: the wall blocks.
        bool blocks = !SectorIndexValid(g);
        if (!blocks && !allRedPassable) {
            blocks = RedWallBlocks(wall, next, s, g, p, d);
        }
        if (blocks) {
            CandidateAdd(wall->pointX, wall->pointZ, next->pointX, next->pointZ, wall->plane.normal);
        } else {
            MoveColl_QueueAdd(g);
        }
    }
}

bool UprightSpriteSpans(const Sprite* sprite, double y) {
    const int tile = sprite->texture;
    const double tileHeight = (tile >= 0 && tile < MAX_TILES) ? ARTFile_TileHeightGet(tile) : 0.0;
    const double height = sprite->repeatY / 64.0 * tileHeight;
    return sprite->pos.y <= y && y <= sprite->pos.y + height;
}

// The two sides of the sprite's square box that face the motion.
void FaceSpriteGather(const Sprite* sprite, const Vector& d) {
    const double r = sprite->clipDistance;
    const double x0 = sprite->pos.x;
    const double z0 = sprite->pos.z;
    if (d.x >= 0.0) {
        CandidateAdd(x0 - r, z0 - r, x0 - r, z0 + r, VectorMake(-1.0, 0.0, 0.0));
    } else {
        CandidateAdd(x0 + r, z0 + r, x0 + r, z0 - r, VectorMake(1.0, 0.0, 0.0));
    }
    if (d.z >= 0.0) {
        CandidateAdd(x0 + r, z0 - r, x0 - r, z0 - r, VectorMake(0.0, 0.0, -1.0));
    } else {
        CandidateAdd(x0 - r, z0 + r, x0 + r, z0 + r, VectorMake(0.0, 0.0, 1.0));
    }
}

void WallSpriteGather(int index, const Sprite* sprite, const Vector& d) {
    const Vector* c0 = &sprite->corners[0];
    const Vector* c1 = &sprite->corners[1];
    const Vector n = sprite->plane.normal;
    if (Math_VectorDotProduct(&n, &d) < 0.0) {
        CandidateAdd(c1->x, c1->z, c0->x, c0->z, n);
    } else if (Sprite_OneSidedGet(index) == 0) {
        CandidateAdd(c0->x, c0->z, c1->x, c1->z, VectorMake(-n.x, -n.y, -n.z));
    }
}

// Each edge of the quad with its horizontal normal pointing away from the quad's centre. For a
// sprite without flip-y these are (-sin a, 0, cos a), (cos a, 0, sin a), (sin a, 0, -cos a) and
// (-cos a, 0, -sin a) for a = angle + 90; flip-y mirrors the quad and its edge order.
void FloorSpriteGather(const Sprite* sprite, const Vector& d) {
    double a = sprite->angle + 90.0;
    if (a >= 360.0) {
        a -= 360.0;
    }
    const double sinA = std::sin(a * DEGREES_TO_RADIANS);
    const double cosA = std::cos(a * DEGREES_TO_RADIANS);
    Vector normals[4] = {VectorMake(-sinA, 0.0, cosA), VectorMake(cosA, 0.0, sinA), VectorMake(sinA, 0.0, -cosA),
                         VectorMake(-cosA, 0.0, -sinA)};
    if ((sprite->flags & SPRITE_FLIP_Y) != 0) {
        // Flip-y mirrors the quad across its length: edges 0 and 2 trade sides, 1 and 3 stay.
        const Vector first = normals[0];
        normals[0] = normals[2];
        normals[2] = first;
    }
    for (int i = 0; i < 4; i++) {
        const Vector* from = &sprite->corners[i];
        const Vector* to = &sprite->corners[(i + 1) % 4];
        if (Math_VectorDotProduct(&normals[i], &d) < 0.0) {
            CandidateAdd(from->x, from->z, to->x, to->z, normals[i]);
        }
    }
}

void SpritesGather(int s, const Vector& p, const Vector& d) {
    int sprite = Sprite_SectorHeadSpriteGet(s);
    for (int guard = 0; sprite >= 0 && sprite < MAX_SPRITES && guard < MAX_SPRITES; guard++) {
        const Sprite* record = Sprite_PointerGet(sprite);
        if (Sprite_BlockingGet(sprite) != 0) {
            if (record->rotateType == SPRITE_ROTATE_FACE) {
                if (UprightSpriteSpans(record, p.y)) {
                    FaceSpriteGather(record, d);
                }
            } else if (record->rotateType == SPRITE_ROTATE_WALL) {
                if (UprightSpriteSpans(record, p.y)) {
                    WallSpriteGather(sprite, record, d);
                }
            } else if (record->rotateType == SPRITE_ROTATE_FLOOR) {
                if (record->pos.y - FLOOR_SPRITE_HALF_THICKNESS <= p.y &&
                    p.y <= record->pos.y + FLOOR_SPRITE_HALF_THICKNESS) {
                    FloorSpriteGather(record, d);
                }
            }
        }
        sprite = Sprite_NextSpriteGet(sprite);
    }
}

// Faces turned towards the motion, from the sectors reached through passable red walls that face
// it, breadth-first from the current sector.
void CandidatesGather(const Vector& p, const Vector& d) {
    coll.candidateCount = 0;
    MoveColl_QueueStart(Sector_CurrentSectorGet());
    const bool allRedPassable = Scene_EditModeGet() != 0;
    for (int i = 0; i < MoveColl_QueueCountGet() && coll.candidateCount < MAX_CANDIDATES; i++) {
        const int s = MoveColl_QueueSectorGet(i);
        WallsGather(s, p, d, allRedPassable);
        SpritesGather(s, p, d);
    }
}

// Nearest contact of the sphere at coll.position moving along unit d for up to length.
void ContactSearch(const Vector& d, double length) {
    const Vector p = coll.position;
    CandidatesGather(p, d);
    for (int i = 0; i < coll.candidateCount; i++) {
        const CollisionCandidate* c = &coll.candidates[i];
        const Vector n = c->normal;
        const Vector origin = VectorMake(c->startX, 0.0, c->startZ);
        const Vector sphere = VectorMake(p.x - n.x * COLLISION_RADIUS, p.y - n.y * COLLISION_RADIUS,
                                         p.z - n.z * COLLISION_RADIUS);
        double t = 0.0;
        Vector q;
        if (Math_PlanePointIntersect(&sphere, &origin, &n) == INTERSECT_BACK) {
            // The plane already cuts into the sphere: measure straight to it.
            t = Math_RayPlaneIntersectionGet(&sphere, &n, &origin, &n);
            q = VectorMake(sphere.x + t * n.x, sphere.y + t * n.y, sphere.z + t * n.z);
        } else {
            t = Math_RayPlaneIntersectionGet(&sphere, &d, &origin, &n);
            q = VectorMake(sphere.x + t * d.x, sphere.y + t * d.y, sphere.z + t * d.z);
        }
        double distance = t;
        Vector contact;
        contact.y = q.y;
        Math_ClosestPointLineIntersectionGet(c->startX, c->startZ, c->endX, c->endZ, q.x, q.z, &contact.x,
                                             &contact.z);
        if (contact.x != q.x || contact.z != q.z) {
            // The plane point lies beyond the segment: the sphere meets the end point instead,
            // found by a ray from it backwards against the motion.
            const Vector back = VectorMake(-d.x, -d.y, -d.z);
            distance = Math_RaySphereIntersectionGet(&contact, &back, &p, COLLISION_RADIUS);
        }
        if (Math_VectorDistance(&contact, &p) <= COLLISION_RADIUS) {
            coll.embedded = 1;
        }
        if (distance > 0.0 && distance <= length && (coll.found == 0 || distance < coll.nearestDistance)) {
            coll.found = 1;
            coll.nearestDistance = distance;
            coll.nearestContact = contact;
        }
    }
}

Vector Step(Vector position, Vector velocity, int depth) {
    Vector result = position;
    const double length = Math_VectorMagnitude(&velocity);
    if (length > CLOSE_DISTANCE) {
        const Vector destination = VectorMake(position.x + velocity.x, position.y + velocity.y,
                                              position.z + velocity.z);
        coll.velocity = velocity;
        coll.position = position;
        coll.found = 0;
        coll.embedded = 0;
        coll.nearestDistance = -1.0;
        Vector d;
        Math_VectorNormalise(&d, &velocity);
        ContactSearch(d, length);
        if (coll.found == 0) {
            Vector shortened = velocity;
            Math_VectorLengthSet(&shortened, length - CLOSE_DISTANCE);
            coll.savedPosition = position;
            coll.positionSaved = 1;
            Math_VectorAdd(&result, &position, &shortened);
        } else if (coll.embedded != 0) {
            // Stuck in an obstacle: back to where the last free or sliding step started.
            if (coll.positionSaved != 0) {
                result = coll.savedPosition;
            }
        } else if (coll.nearestDistance >= CLOSE_DISTANCE && depth < MAX_SLIDE_STEPS) {
            const Vector contact = coll.nearestContact;
            Vector shortened = velocity;
            Math_VectorLengthSet(&shortened, coll.nearestDistance - CLOSE_DISTANCE);
            Vector moved;
            Math_VectorAdd(&moved, &position, &shortened);
            // Slide on the plane tangent to the sphere at the contact: project the destination
            // onto it and go on with what is left of the motion.
            Vector away;
            Math_VectorSub(&away, &moved, &contact);
            Vector normal;
            Math_VectorNormalise(&normal, &away);
            const double t = Math_RayPlaneIntersectionGet(&destination, &normal, &contact, &normal);
            const Vector projected = VectorMake(destination.x + t * normal.x, destination.y + t * normal.y,
                                                destination.z + t * normal.z);
            Vector remaining;
            Math_VectorSub(&remaining, &projected, &contact);
            coll.savedPosition = position;
            coll.positionSaved = 1;
            result = Step(moved, remaining, depth + 1);
        }
    }
    return result;
}

}  // namespace

// ---- Sector queue ----

void MoveColl_QueueStart(int sector) {
    coll.queueStamp++;
    if (coll.queueStamp == 0) {
        // The stamp wrapped: clear every mark so no stale one matches.
        for (unsigned int& stamp : coll.queuedStamp) {
            stamp = 0;
        }
        coll.queueStamp = 1;
    }
    coll.queueCount = 0;
    MoveColl_QueueAdd(sector);
}

int MoveColl_QueueAdd(int sector) {
    int added = 0;
    if (SectorIndexValid(sector) && coll.queuedStamp[sector] != coll.queueStamp &&
        coll.queueCount < MOVECOLL_QUEUE_CAPACITY) {
        coll.queuedStamp[sector] = coll.queueStamp;
        coll.queue[coll.queueCount++] = sector;
        added = 1;
    }
    return added;
}

int MoveColl_QueueCountGet() { return coll.queueCount; }

int MoveColl_QueueSectorGet(int index) { return coll.queue[index]; }

// ---- Sliding movement ----

Vector MoveColl_Move(Vector position, Vector velocity) { return Step(position, velocity, 0); }

void MoveColl_SavedPositionForget() {
    coll.positionSaved = 0;
}
