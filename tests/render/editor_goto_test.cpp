// Going to a record in the 3D view of the whole program on DEMO1.MAP: every wall and every sprite
// (face, wall and floor sprites) is looked at from a point inside its sector from which no wall,
// floor or ceiling hides it, at the view's centre; a sector is stood in, looking level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "find/find.h"
#include "find/goto.h"
#include "model/refusal.h"
#include "morvane/morvane.h"
#include "shell/command.h"
#include "support/app_fixture.h"

namespace {

constexpr double CENTRE_DEGREES = 1.0;  // the aimed point this near the view's centre
constexpr double SIGHT_SLACK = 1.0;     // world units short of the point a struck surface still shows it

double Length(const Vector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The middle of the record looked at: a wall's halfway between its sector's floor and ceiling, a
// sprite's quad's middle.
Vector Aimed(int kind, int index) {
    Vector at = {0.0, 0.0, 0.0};
    if (kind == FIND_WALLS) {
        const int next = Wall_NextPointGet(index);
        const int sector = Wall_SectorGet(index);
        at.x = (Wall_PointXGet(index) + Wall_PointXGet(next)) / 2.0;
        at.z = (Wall_PointZGet(index) + Wall_PointZGet(next)) / 2.0;
        at.y = (Sector_FloorYPosGet(sector, at.x, at.z) + Sector_CeilingYPosGet(sector, at.x, at.z)) / 2.0;
    } else {
        const Sprite* p = Sprite_PointerGet(index);
        for (const Vector& c : p->corners) at = {at.x + c.x / 4.0, at.y + c.y / 4.0, at.z + c.z / 4.0};
    }
    return at;
}

// What is wrong with the camera's look at the point, "" when it sees it at the view's centre.
std::string LookFault(const Vector& at) {
    Vector eye;
    Position_PosGet(&eye);
    Vector toward = {at.x - eye.x, at.y - eye.y, at.z - eye.z};
    Vector view;
    Position_ViewGet(&view);
    const double cosine = (toward.x * view.x + toward.y * view.y + toward.z * view.z) / (Length(toward) * Length(view));
    const double degrees = std::acos(std::fmin(1.0, cosine)) * 180.0 / M_PI;
    Vector struck;
    int struckSector = -1, struckWall = -1;
    MoveColl_HitScan(&eye, Sector_CurrentSectorGet(), &toward, &struck, &struckSector, &struckWall);
    Vector reach = {struck.x - eye.x, struck.y - eye.y, struck.z - eye.z};
    std::string fault;
    if (degrees > CENTRE_DEGREES) fault += " " + std::to_string(degrees) + " degrees off the view's centre;";
    if (struckSector != -1 && Length(reach) < Length(toward) - SIGHT_SLACK) {
        fault += " hidden by " +
                 (struckWall >= 0 ? "wall " + std::to_string(struckWall) : "a floor or ceiling of sector " + std::to_string(struckSector)) +
                 ";";
    }
    return fault;
}

}  // namespace

TEST_F(AppTest, GoingToARecordIn3DLooksAtItFromWhereNothingHidesIt) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    ASSERT_EQ(Scene_EditModeGet(), 0);
    int kinds[3] = {0, 0, 0};  // sprites seen of each kind
    for (int kind : {FIND_WALLS, FIND_SPRITES}) {
        const int count = kind == FIND_WALLS ? Wall_NumWallsGet() : MAX_SPRITES;
        for (int i = 0; i < count; i++) {
            if (kind == FIND_SPRITES && Sprite_SectorGet(i) == MAX_SECTORS) continue;
            // Looking away from it, from elsewhere in the level.
            Position_TiltSet(2.0);
            Position_AngleSet(90.0);
            ASSERT_EQ(GoTo_Record(kind, i), 1);
            EXPECT_EQ(LookFault(Aimed(kind, i)), "") << Find_KindNameGet(kind) << " " << i << " from " << Position_PosXGet() << ", "
                                                     << Position_PosYGet() << ", " << Position_PosZGet();
            if (kind == FIND_SPRITES) kinds[Sprite_RotateTypeGet(i)]++;
        }
    }
    EXPECT_GT(kinds[SPRITE_ROTATE_FACE], 0);
    EXPECT_GT(kinds[SPRITE_ROTATE_WALL], 0);
    EXPECT_GT(kinds[SPRITE_ROTATE_FLOOR], 0);
    for (int s = 0; s < Sector_NumSectorsGet(); s++) {
        Position_TiltSet(2.0);
        ASSERT_EQ(GoTo_Record(FIND_SECTORS, s), 1);
        int holder = -1;
        MoveColl_SectorUpdate(Position_PosXGet(), Position_PosZGet(), &holder);
        EXPECT_EQ(holder, s);
        EXPECT_EQ(Position_TiltGet(), 0.0) << "sector " << s;
    }
}
