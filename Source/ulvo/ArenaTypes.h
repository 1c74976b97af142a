// Plain types of the wheel stage that the hero, the wheels and the stage rules share. Points are in the
// X/Z play plane: the second component of a vector holds world Z.
#pragma once

#include "CoreMinimal.h"

class AWheelArena;

// One push of the hero's circle out of an obstacle.
struct FArenaContact
{
    // Unit normal from the obstacle toward the circle's centre.
    FVector2D Normal = FVector2D::ZeroVector;
    // The touched point on the obstacle's surface.
    FVector2D Point = FVector2D::ZeroVector;
    // The wheel the obstacle belongs to; null for a bridge floor.
    AWheelArena* Arena = nullptr;
};

// The walkable floor box between two doors, axis-aligned in the play plane.
struct FArenaBridge
{
    double MinX = 0.0;
    double MinZ = 0.0;
    double MaxX = 0.0;
    // The walking surface.
    double MaxZ = 0.0;
};
