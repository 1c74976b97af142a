// The castle as data: the strip of solids, the props, plates, checkpoints, enemies and narration that
// BuildLevel places, the finale with its end room and doors, and the small candle hall.
#include "Castle/CastleLayoutPalette.h"
#include "Castle/CastleLevel.h"

#include "Castle/CastleEnemy.h"
#include "Castle/CastlePlate.h"
#include "Castle/CastleProp.h"
#include "Castle/CastleRain.h"
#include "Castle/CastleRoomDoor.h"
#include "Castle/CastleSpiral.h"
#include "Castle/CastleWatchers.h"
#include "Components/StaticMeshComponent.h"

#include <cmath>

DEFINE_LOG_CATEGORY_STATIC(LogCastleLayout, Log, All);

using namespace CastlePalette;

namespace
{
enum class ESolidKind
{
    Floor,
    Ramp,
};

// A floor is the box x X0 .. X1, z Z0 .. Z1; a ramp's top face runs from (X0, Z0) to (X1, Z1).
struct FSolidRow
{
    ESolidKind Kind;
    float X0, X1, Z0, Z1;
    const FLinearColor& Color;
    bool bRideable;
    int32 BarrierId;
};

constexpr float RampThickness = 200.f;

// In this order: CollideCircle resolves the solids as they come.
const FSolidRow StripSolids[] = {
    // The back wall at the far left, the garden ground with its low hump and the steps to plate 0.
    {ESolidKind::Floor, -3800, -3600, -700, 3000, DarkStone, false, -1},
    {ESolidKind::Floor, -3600, 3000, -500, 0, DarkStone, false, -1},
    {ESolidKind::Ramp, -1100, -800, 0, 35, LightStone, false, -1},
    {ESolidKind::Floor, -800, -500, -500, 35, LightStone, false, -1},
    {ESolidKind::Ramp, -500, -200, 35, 0, LightStone, false, -1},
    {ESolidKind::Floor, 100, 400, 90, 150, LightStone, false, -1},
    {ESolidKind::Floor, 500, 800, 240, 300, LightStone, false, -1},
    {ESolidKind::Floor, 900, 1200, 390, 450, LightStone, false, -1},
    {ESolidKind::Floor, 1250, 1450, 540, 600, LightStone, false, -1},
    {ESolidKind::Floor, 1500, 1600, -500, 1600, BarrierBrown, false, 0},
    // The outer wall only the wheel climbs, and the battlement walk with its dip.
    {ESolidKind::Floor, 3000, 3600, -500, 1400, DarkStone, true, -1},
    {ESolidKind::Floor, 3600, 4100, 900, 1400, DarkStone, false, -1},
    {ESolidKind::Ramp, 4100, 4500, 1400, 1100, LightStone, false, -1},
    {ESolidKind::Floor, 4500, 4900, 600, 1100, DarkStone, false, -1},
    {ESolidKind::Ramp, 4900, 5400, 1100, 1400, LightStone, false, -1},
    {ESolidKind::Floor, 5400, 6000, 900, 1400, DarkStone, false, -1},
    {ESolidKind::Ramp, 6000, 6500, 1400, 1750, LightStone, false, -1},
    // Past the jump gap: the hall floor, its ledges to the first plate of barrier 1, the raised block.
    {ESolidKind::Floor, 7400, 10600, 900, 1400, DarkStone, false, -1},
    {ESolidKind::Floor, 8200, 8500, 1490, 1550, LightStone, false, -1},
    {ESolidKind::Floor, 8650, 8950, 1640, 1700, LightStone, false, -1},
    {ESolidKind::Floor, 9100, 9500, 1790, 1850, LightStone, false, -1},
    {ESolidKind::Floor, 9800, 10350, 1530, 1700, DarkStone, false, -1},
    {ESolidKind::Floor, 10450, 10550, 900, 3200, BarrierBrown, false, 1},
    // The long hall, the ramp to the second rideable wall, the terrace, the landing hall, the end wall.
    {ESolidKind::Floor, 10600, 13200, 900, 1400, DarkStone, false, -1},
    {ESolidKind::Ramp, 13200, 13800, 1400, 1500, LightStone, false, -1},
    {ESolidKind::Floor, 13800, 14000, 900, 1500, DarkStone, false, -1},
    {ESolidKind::Floor, 14000, 14600, 900, 3000, DarkStone, true, -1},
    {ESolidKind::Floor, 14600, 17500, 900, 3000, DarkStone, false, -1},
    {ESolidKind::Floor, 22500, 27500, 900, 3000, DarkStone, false, -1},
    {ESolidKind::Floor, 27500, 27800, 900, 5600, DarkStone, false, -1},
    // The gate the rammed wheel breaks, standing on the terrace.
    {ESolidKind::Floor, 16200, 16400, 3000, 4500, GateRed, false, 2},
};

struct FPointRow
{
    float X, Z;
};

const FPointRow WheelPickups[] = {{1900, 100}, {12500, 1500}};

struct FPlateRow
{
    float X, Z;
    int32 BarrierId;
};

// Each on the top of the floor below it: the highest garden step, the highest hall ledge, and the hall
// floor in the low gap under the raised block.
const FPlateRow Plates[] = {{1350, 600, 0}, {9350, 1850, 1}, {10050, 1400, 1}};

struct FCheckpointRow
{
    float X, Z;
    bool bRiding;
};

const FCheckpointRow StripCheckpoints[] = {
    {-3300, 60, false},  {-1700, 60, false},   {1700, 60, false},
    {7700, 1460, false}, {10700, 1460, false}, {12250, 1460, false},
    {14700, 3084, true}, {16750, 3084, true},  {23400, 3060, false},
};

struct FEnemyRow
{
    ECastleEnemyType Type;
    float X, Z;
};

const FEnemyRow ClimbBats[] = {
    {ECastleEnemyType::Bat, 4400, 1700}, {ECastleEnemyType::Bat, 5100, 1550},
    {ECastleEnemyType::Bat, 5700, 1800}, {ECastleEnemyType::Bat, 8050, 1800},
    {ECastleEnemyType::Bat, 8800, 2100}, {ECastleEnemyType::Bat, 9700, 1900},
};
// After the gargoyle's perch.
const FEnemyRow HallEnemies[] = {
    {ECastleEnemyType::Gargoyle, 7900, 1650},
    {ECastleEnemyType::Bat, 13500, 1750},
    {ECastleEnemyType::Gargoyle, 13880, 2400},
};

struct FNarrationRow
{
    float TriggerX;
    float Seconds;
    const TCHAR* Text;
};

const FNarrationRow Narrations[] = {
    {1100, 6, TEXT("Turn, small psychic. The sphere of the fixed stars also believed itself the whole.")},
    {2800, 6, TEXT("Three hundred and sixty-five walls. This is merely the last one you can see.")},
    {3800, 6,
     TEXT("You crossed the Hebdomad without its password. They will notice, later, in the ordinary way.")},
    {4900, 6, TEXT("The kenoma is not a place. It is the mood the light has when it forgets.")},
    {7800, 6, TEXT("Hylic below, pneumatic above. You, between: the part nobody thought to ask.")},
    {9300, 6, TEXT("Ialdabaoth said good, and did not check. Everyone since has been checking for him.")},
    {10850, 6, TEXT("They glazed the Maker in kindly colours. A courtesy, to the one who cannot see.")},
    {11500, 6, TEXT("Nothing is finished. This is also called mercy.")},
    {12900, 6, TEXT("Sophia fell without knowing it was a direction. Do continue.")},
    {14800, 6, TEXT("Beyond the door, the cat. Beyond the cat, the Cat's Aeon, which is simply later.")},
    {16550, 7, TEXT("Wind the wheel as the maker wound the spheres. Release it when it hums.")},
};

// The finale and its end room stand on this floor height.
constexpr float FinaleFloorZ = 3000.f;
const FLinearColor FinaleFloorColor(0.24f, 0.225f, 0.285f, 1.5f);
const FLinearColor DoorOut(0.7f, 0.5f, 1.f, 1.f);
const FLinearColor DoorBack(1.f, 0.4f, 0.2f, 1.f);

struct FDoorRow
{
    float X;
    FVector2D Destination;
    const FLinearColor& Color;
};

const FDoorRow Doors[] = {
    {24000, FVector2D(40300, 3060), DoorOut},  // the landing hall, to the finale theatre
    {39900, FVector2D(23600, 3060), DoorBack}, // the finale's left end, back to the landing hall
    {44550, FVector2D(48300, 3060), DoorOut},  // the finale's right end, to the end room
    {47900, FVector2D(44350, 3060), DoorBack}, // the end room's left, back to the finale
    {52550, FVector2D(23600, 3060), DoorBack}, // the end room's right, to the landing hall
};
} // namespace

void ACastleLevel::BuildLevel()
{
    if (bBuilt)
    {
        return;
    }
    bBuilt = true;
    LoadShapeAssets();
    AddSun(FRotator(-35.f, -70.f, 0.f), 3.2f, FLinearColor(0.55f, 0.65f, 1.f, 1.f), true, 1);
    AddSun(FRotator(-10.f, -130.f, 0.f), 0.7f, FLinearColor(1.f, 0.7f, 0.5f, 1.f), false, 0);
    BuildStrip();
    SpawnDecor();
    AddCastleProps();
    AddCastleDecor();
    AddCheckpoints();
    BuildFinale();
    AddEnemies();
    // Both build themselves when play begins.
    SpawnPiece<ACastleSpiral>(FVector::ZeroVector);
    SpawnPiece<ACastleRain>(FVector::ZeroVector);
    AddNarrations();
}

void ACastleLevel::BuildStrip()
{
    for (const FSolidRow& Row : StripSolids)
    {
        if (Row.Kind == ESolidKind::Ramp)
        {
            AddRamp(Row.X0, Row.Z0, Row.X1, Row.Z1, RampThickness, Row.Color);
        }
        else
        {
            AddFloor(Row.X0, Row.X1, Row.Z0, Row.Z1, Row.Color, Row.bRideable, Row.BarrierId);
        }
    }
}

void ACastleLevel::AddCastleProps()
{
    for (const FPointRow& Row : WheelPickups)
    {
        AddWheelPickup(Row.X, Row.Z);
    }

    // The rider hops off before the hall, between two posts...
    if (ACastleDismountZone* Zone = SpawnPiece<ACastleDismountZone>(FVector(7650.0, 0.0, 1720.0)))
    {
        Zone->HalfX = 150.0;
        Zone->HalfZ = 320.0;
    }
    const FVector PostScale(0.26, 0.26, 6.2);
    AddDecor(CylinderMesh, FVector(7500.0, -80.0, 1720.0), PostScale, Brass);
    AddDecor(CylinderMesh, FVector(7800.0, -80.0, 1720.0), PostScale, Brass);
    // ... and on landing anywhere in the landing hall, though not while still flying over it.
    if (ACastleDismountZone* Zone = SpawnPiece<ACastleDismountZone>(FVector(24950.0, 0.0, 3330.0)))
    {
        Zone->HalfX = 2450.0;
        Zone->HalfZ = 340.0;
        Zone->bRequireGrounded = true;
    }

    for (const FPlateRow& Row : Plates)
    {
        AddPlate(Row.X, Row.Z, Row.BarrierId);
    }
}

void ACastleLevel::AddWheelPickup(float X, float Z)
{
    SpawnPiece<ACastleWheelPickup>(FVector(X, 0.0, Z));
    AddDecor(CylinderMesh, FVector(X, -60.0, Z - 100.f), FVector(1.5, 1.5, 0.24), Brass);
}

void ACastleLevel::AddPlate(float X, float Z, int32 BarrierId)
{
    if (!ACastlePlate::LevelHasBarrier(*this, BarrierId))
    {
        UE_LOG(LogCastleLayout, Warning,
               TEXT("The plate at x %.0f names barrier %d, which has no box; left out"), X, BarrierId);
        return;
    }
    PlatesInBarrier.FindOrAdd(BarrierId) += 1;
    if (ACastlePlate* Plate = SpawnPiece<ACastlePlate>(FVector(X, 0.0, Z)))
    {
        Plate->InitPlate(this, BarrierId, Z);
    }
}

void ACastleLevel::AddCheckpoint(const FVector2D& Point, bool bRiding)
{
    Checkpoints.Add(Point);
    CheckpointWheel.Add(bRiding);
}

void ACastleLevel::AddCheckpoints()
{
    Checkpoints.Reset();
    CheckpointWheel.Reset();
    for (const FCheckpointRow& Row : StripCheckpoints)
    {
        AddCheckpoint(FVector2D(Row.X, Row.Z), Row.bRiding);
    }
    StartPos = Checkpoints[0];
}

void ACastleLevel::AddEnemies()
{
    const auto Spawn = [this](const FEnemyRow& Row)
    {
        if (ACastleEnemy* Enemy = SpawnPiece<ACastleEnemy>(FVector(Row.X, 0.0, Row.Z)))
        {
            Enemy->InitEnemy(Row.Type, FVector2D(Row.X, Row.Z));
        }
    };
    for (const FEnemyRow& Row : ClimbBats)
    {
        Spawn(Row);
    }
    // The first gargoyle's perch.
    AddDecor(CubeMesh, FVector(7900.0, -40.0, 1500.0), FVector(1.1, 1.1, 2.0), DarkStone);
    for (const FEnemyRow& Row : HallEnemies)
    {
        Spawn(Row);
    }
}

void ACastleLevel::AddNarration(float TriggerX, const FString& Text, float Seconds)
{
    if (!std::isfinite(TriggerX) || (Narration.Num() > 0 && TriggerX < Narration.Last().TriggerX))
    {
        UE_LOG(LogCastleLayout, Warning,
               TEXT("The line due at x %.0f comes before the one before it; left out"), TriggerX);
        return;
    }
    Narration.Add({TriggerX, Text, Seconds});
}

void ACastleLevel::AddNarrations()
{
    for (const FNarrationRow& Row : Narrations)
    {
        AddNarration(Row.TriggerX, Row.Text, Row.Seconds);
    }
}

void ACastleLevel::BuildFinale()
{
    AddFloor(39500, 45400, 2650, FinaleFloorZ, FinaleFloorColor);
    AddCheckpoint(FVector2D(40300.0, 3060.0), false);
    AddLight(FVector(42400.0, 700.0, 4500.0), FLinearColor(0.6f, 0.65f, 1.f, 1.f), 1800.f, 4200.f, true);
    if (ACastleWatchers* Watchers = SpawnPiece<ACastleWatchers>(FVector::ZeroVector))
    {
        Watchers->InitWatchers(this, 40000.f, 4800.f);
    }
    AddRoom(48000.f, 4800.f);
    for (const FDoorRow& Row : Doors)
    {
        AddRoomDoor(Row.X, FinaleFloorZ, Row.Destination, Row.Color);
    }
}

void ACastleLevel::AddRoom(float X, float Width)
{
    const float Right = X + Width + 200.f;
    AddFloor(X - 400.f, Right, 900.f, FinaleFloorZ, DarkStone);
    AddFloor(X - 600.f, X - 400.f, 900.f, 6200.f, DarkStone);
    AddFloor(Right, X + Width + 400.f, 900.f, 6200.f, DarkStone);
    AddFloor(X - 400.f, Right, 5800.f, 6000.f, DarkStone);
    AddDecor(CubeMesh, FVector(X + Width / 2.f, -700.0, 4400.0), FVector((Width + 600.f) / 100.f, 0.4, 30.0),
             NightWall * 0.5f);
    AddLight(FVector(X + Width / 2.f, 300.0, 3500.0), FLinearColor(1.f, 0.6f, 0.3f, 1.f), 1800.f, 3200.f,
             true);
    AddCheckpoint(FVector2D(X + 300.f, FinaleFloorZ + 60.f), false);
}

void ACastleLevel::AddRoomDoor(float X, float FloorZ, const FVector2D& Destination, const FLinearColor& Color)
{
    if (SurfaceHeightAt(static_cast<float>(Destination.X)) == NoSurfaceHeight)
    {
        UE_LOG(LogCastleLayout, Warning,
               TEXT("The door at x %.0f leads to (%.0f, %.0f), where there is no floor; left out"), X,
               Destination.X, Destination.Y);
        return;
    }
    if (ACastleRoomDoor* Door = SpawnPiece<ACastleRoomDoor>(FVector(X, 0.0, FloorZ)))
    {
        Door->InitDoor(FloorZ, Destination, Color);
    }
}

void ACastleLevel::BuildCandleHall()
{
    if (bBuilt)
    {
        return;
    }
    bBuilt = true;
    LoadShapeAssets();
    const FLinearColor HallColor(0.1f, 0.1f, 0.1f, 1.f);
    AddFloor(-1500, 1500, -500, 0, HallColor);
    AddFloor(-1560, -1500, -500, 1500, HallColor);
    AddFloor(1500, 1560, -500, 1500, HallColor);
    // The hall only collides: the map's own content is what shows.
    for (const FCastleSolid& Solid : Solids)
    {
        if (UStaticMeshComponent* Shape = Solid.Shape.Get())
        {
            Shape->SetVisibility(false, true);
        }
    }
    StartPos = FVector2D(-1200.0, 40.0);
    AddCheckpoint(StartPos, false);
    FallDeathZ = -700.f;
}
