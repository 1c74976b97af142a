/*
 * Builds a test room from code before play begins: two suns, one actor holding the shell and the
 * decor, two trip boxes and a secret marker. The layout comes from constant tables and a formula
 * on the cube's index, with no random numbers, so it is the same on every start. The shell and the
 * boxes are spawned independently, and a failed spawn leaves its part out without stopping the
 * others.
 */
#include "TripRoom/TripTestGameMode.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "Hero/SecretMarker.h"
#include "Materials/MaterialInterface.h"
#include "NewPlayerHandling.h"
#include "ShapeHelpers.h"
#include "SpawnHelpers.h"
#include "TripRoom/TripSaveBox.h"
#include "TripRoom/TripTestPawn.h"

#include <cmath>

namespace
{
struct FRoomShape
{
    FVector Location;
    // In multiples of the engine's 100-unit cube: the floor's 26 by 6 by 1 is 2600 by 600 by 100
    // units.
    FVector Scale;
    FLinearColor Color;
};

// The floor's top face is at z = 0; the walls stand just outside the pawn's reach of +-1200.
const FRoomShape Shell[] = {
    {FVector(0, 0, -50), FVector(26, 6, 1), FLinearColor(0.12f, 0.07f, 0.2f, 1.f)},
    {FVector(0, -350, 450), FVector(40, 1, 12), FLinearColor(0.05f, 0.03f, 0.09f, 1.f)},
    {FVector(-1300, 0, 300), FVector(1, 6, 6), FLinearColor(0.08f, 0.05f, 0.14f, 1.f)},
    {FVector(1300, 0, 300), FVector(1, 6, 6), FLinearColor(0.08f, 0.05f, 0.14f, 1.f)},
};

// Tilted cubes between the play plane and the back wall, in two alternating colours.
constexpr int32 DecorCubes = 10;
const FLinearColor DecorOdd(0.1f, 0.25f, 0.3f, 1.f);
const FLinearColor DecorEven(0.25f, 0.1f, 0.3f, 1.f);

// The index alone decides place, size, tilt and colour. Index 3 gives X -380, Y -225, Z about 661,
// a tilt of 45, 60 and 24 degrees and the odd colour.
FRoomShape DecorCube(int32 Index, FRotator& OutRotation)
{
    const double I = Index;
    // The fractional part of 0.37 * I, from 0 to just under 1, which keeps the scale between 0.8
    // and 2.2. Index 3 gives 1.11, so 0.11 and a scale of 0.954.
    const double Spread = 0.37 * I - std::floor(0.37 * I);
    OutRotation = FRotator(15.0 * I, 20.0 * I, 8.0 * I);
    return {
        FVector(240.0 * I - 1100.0, -150.0 - 25.0 * (Index % 5), 180.0 + 520.0 * std::abs(std::sin(1.7 * I))),
        FVector(0.8 + 1.4 * Spread), Index % 2 ? DecorOdd : DecorEven};
}

struct FBoxSetup
{
    FVector Location;
    const TCHAR* Label;
    FLinearColor Color;
    bool bTeleport;
};

// At height 75 the 120-unit cube, bobbing by 10, comes no lower than 75 - 60 - 10 = 5 above the
// floor.
const FBoxSetup SaveBox{FVector(-250, 0, 75), TEXT("SAVE"), FLinearColor(0.2f, 0.9f, 1.f, 1.f), false};
const FBoxSetup TeleportBox{FVector(750, 0, 75), TEXT("TELEPORT"), FLinearColor(1.f, 0.25f, 0.9f, 1.f), true};
// The teleport box puts the pawn on the floor near the left wall.
const FVector TeleportDestination(-1000, 0, 45);
const FVector SecretLocation(350, 0, 120);
} // namespace

ATripTestGameMode::ATripTestGameMode()
{
    DefaultPawnClass = ATripTestPawn::StaticClass();
}

void ATripTestGameMode::HandleStartingNewPlayer(APlayerController* NewPlayer)
{
    NewPlayerHandling::StartNewPlayer(*this, NewPlayer);
}

void ATripTestGameMode::StartPlay()
{
    BuildRoom();
    Super::StartPlay();
}

void ATripTestGameMode::BuildRoom()
{
    // A warm key light that leads, and a cool fill from the other side.
    SpawnSun(FRotator(-40.0, -60.0, 0.0), 4.f, FLinearColor(1.f, 0.9f, 0.8f, 1.f), true, 1);
    SpawnSun(FRotator(-10.0, -130.0, 0.0), 1.2f, FLinearColor(0.5f, 0.6f, 1.f, 1.f), false, 0);
    BuildShell();
    SpawnBoxes();
}

void ATripTestGameMode::SpawnSun(const FRotator& Rotation, float Intensity, const FLinearColor& Color,
                                 bool bCastShadows, int32 ForwardShadingPriority)
{
    ::SpawnSun(GetWorld(), Rotation, Intensity, Color, bCastShadows, ForwardShadingPriority);
}

void ATripTestGameMode::BuildShell()
{
    UWorld* World = GetWorld();
    AStaticMeshActor* Room =
        World ? World->SpawnActor<AStaticMeshActor>(AStaticMeshActor::StaticClass(), FVector::ZeroVector,
                                                    FRotator::ZeroRotator, AlwaysSpawn())
              : nullptr;
    if (!Room)
    {
        return;
    }
    USceneComponent* Root = Room->GetRootComponent();
    // A static mesh actor's root starts out static, which the engine does not let move at run
    // time.
    Root->SetMobility(EComponentMobility::Movable);
    // Loaded by path here because the constructor finders cannot be used outside a constructor.
    // All fourteen shapes share this mesh and material.
    UStaticMesh* CubeMesh = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cube.Cube"));
    UMaterialInterface* Material = LoadObject<UMaterialInterface>(
        nullptr, TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));
    for (const FRoomShape& Shape : Shell)
    {
        AddShape(Room, Root, CubeMesh, Material, Shape.Location, FQuat::Identity, Shape.Scale, Shape.Color);
    }
    for (int32 Index = 0; Index < DecorCubes; ++Index)
    {
        FRotator Rotation;
        // A statement of its own, because DecorCube fills Rotation: called among AddShape's
        // arguments, it might run only after Rotation had been read.
        const FRoomShape Shape = DecorCube(Index, Rotation);
        AddShape(Room, Root, CubeMesh, Material, Shape.Location, Rotation.Quaternion(), Shape.Scale,
                 Shape.Color);
    }
}

void ATripTestGameMode::SpawnBoxes()
{
    // Spawned even when the shell could not be: the boxes and the secret stand on their own.
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    const auto Spawn = [World](const FBoxSetup& Setup)
    {
        ATripSaveBox* Box = World->SpawnActor<ATripSaveBox>(ATripSaveBox::StaticClass(), Setup.Location,
                                                            FRotator::ZeroRotator, AlwaysSpawn());
        if (Box)
        {
            // These must be set before the box begins play, which is when it reads Label and
            // Color. Spawned into a world already playing, the teleport box would still show the
            // constructor's "SAVE" and its colour.
            Box->Label = Setup.Label;
            Box->Color = Setup.Color;
            Box->bTeleport = Setup.bTeleport;
        }
        // May be null, so a caller that sets more on the box has to check first.
        return Box;
    };
    Spawn(SaveBox);
    World->SpawnActor<ASecretMarker>(ASecretMarker::StaticClass(), SecretLocation, FRotator::ZeroRotator,
                                     AlwaysSpawn());
    // Only this box needs a destination. The save box keeps the zero vector, which a plain trip
    // never uses, and the target at X -1000 lies outside both boxes' rectangles, so arriving there
    // sets off no new entry.
    if (ATripSaveBox* Box = Spawn(TeleportBox))
    {
        Box->TeleportDestination = TeleportDestination;
    }
}
