// Internal builders of the drawable geometry kept in the sector, wall and sprite records.
// Setters of the Sector_, Wall_ and Sprite_ families, the MAP reader and the editing
// operations call these; the program reaches them only through Sector_Update.
// No GL types appear here so that callers compile without GL headers.
#pragma once

#include "morvane/types.h"

// ---- Sector store and tessellator lifecycle ----
void Sector_Init();    // create the tessellator, numSectors = 0, zero every sector record, currentSector = -1
void Sector_DeInit();  // free the prims of every sector slot (primCount = 0), delete the tessellator
void Sector_PrimsRelease(int sector);  // free the sector's prims and leave it with none (slot 0 .. MAX_SECTORS-1)

// ---- Floor and ceiling polygons ----
// Tessellates the sector's wall loops into a fresh prim list and builds firstWallPlane.
// NOTE: does not release an earlier list; Sector_Update does that first.
void Sector_InitPrims(int sector);
// Sector_Update without the rebuilds of the sector's walls: a fresh prim list, both sides' point
// and prim heights and planes, then both sides' texture coordinates. The level loader builds
// every sector this way and then every wall once.
// NOTE: callers build the sector's walls and the walls facing them afterwards.
void Sector_OwnGeometryBuild(int sector);
// Tessellator callbacks; sectorRecord is the Sector* being tessellated, vertexData a wall's floorPoint.
// type is the GL primitive type (a GLenum).
void Sector_PrimBegin(unsigned int type, void* sectorRecord);
void Sector_PrimVertex(void* vertexData, void* sectorRecord);
void Sector_FloorTexCoordsBuild(int sector);    // floorTexCoords of every prim vertex
void Sector_CeilingTexCoordsBuild(int sector);  // ceilingTexCoords of every prim vertex

// ---- Floor and ceiling heights and planes ----
// Point heights of one side (SECTOR_FLOOR = 1, any other value the ceiling), the rebuild of the
// sector's walls and of the walls facing them, prim vertex heights, then the side's plane.
void Sector_SurfaceBuild(int sector, SECTOR_TYPE type);
// The same without the wall rebuilds: point heights, prim vertex heights and the side's plane.
// NOTE: callers build the sector's walls and the walls facing them afterwards.
void Sector_SurfaceHeightsBuild(int sector, SECTOR_TYPE type);
void Sector_FloorPlaneBuild(int sector);    // floorPlane from the first prim's floor vertices
void Sector_CeilingPlaneBuild(int sector);  // ceilingPlane from the first prim's ceiling vertices

// ---- Wall segment geometry ----
// Quads' corners and the wall's plane, then Wall_TexCoordsBuild. The wall's own sector is found
// with Wall_SectorGet.
void Wall_Build(int wall);
// Same, with the wall's own sector given; used while a sector is built before it is counted.
void Wall_Build(int wall, int sector);
void Wall_TexCoordsBuild(int wall);              // texture coordinates of the wall's quads
void Wall_TexCoordsBuild(int wall, int sector);  // same, with the wall's own sector given

// ---- Sprite geometry ----
void Sprite_Build(int sprite);           // quad corners and plane
// The quad and plane turned to `angle` (degrees) instead of the sprite's stored angle, which is
// left as it is: face sprites are drawn turned towards the camera this way.
void Sprite_BuildTurned(int sprite, double angle);
void Sprite_TexCoordsBuild(int sprite);  // corner texture coordinates from the flip bits
