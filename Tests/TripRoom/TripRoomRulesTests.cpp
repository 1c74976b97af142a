// The trip room as its rules build it: suns, shell, cubes, boxes and the secret; the boxes starting
// trips, and the teleport box moving the pawn.
#include "CaseNames.h"
#include "Components/DirectionalLightComponent.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Components/TextRenderComponent.h"
#include "Engine/DirectionalLight.h"
#include "Engine/StaticMeshActor.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "Hero/SecretMarker.h"
#include "TripTestStage.h"

#include <vector>

namespace
{
template <class T>
std::vector<T*> ActorsOf(UWorld* World)
{
    std::vector<T*> Actors;
    for (TActorIterator<T> It(World); It; ++It)
    {
        Actors.push_back(*It);
    }
    return Actors;
}

FLinearColor ShapeColor(const UStaticMeshComponent* Shape)
{
    const UMaterialInstanceDynamic* MID = Cast<UMaterialInstanceDynamic>(Shape->GetMaterial(0));
    return MID ? MID->K2_GetVectorParameterValue(FName(TEXT("Color"))) : FLinearColor(-1, -1, -1, -1);
}

void ExpectNear(const FVector& Actual, const FVector& Expected, double Tolerance)
{
    EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}

// The room with the pawn standing in it, after its first frame.
class TripRoom : public ::testing::Test
{
protected:
    TripRoom() : Stage(true)
    {
        Stage.AddPawn();
        Stage.Run();
        for (ATripSaveBox* Box : ActorsOf<ATripSaveBox>(Stage.Game.World()))
        {
            (Box->bTeleport ? Teleport : Save) = Box;
        }
    }

    FString TextOf(const ATripSaveBox* Box) const { return Box->Text->Text.ToString(); }

    // Puts the pawn at X on the floor and lets the boxes see it there: the boxes tick before the pawn,
    // so they see where it stood the frame before.
    void StepTo(double X)
    {
        Stage.StandAt(X);
        Stage.Run(2);
    }

    FTripStage Stage;
    ATripSaveBox* Save = nullptr;
    ATripSaveBox* Teleport = nullptr;
};

struct FShellShape
{
    FVector Location;
    FRotator Rotation;
    double Scale; // along X; the decor cubes are uniform
    FLinearColor Color;
};
} // namespace

// The game's own room map runs these rules: the engine spawns the trip pawn for the player, who plays
// on keys and pads alone (no mouse cursor, input to the game only).
TEST(TripRoomMap, TheGamesRoomMakesTheTripPawnThePlayersPawn)
{
    EXPECT_EQ(GetDefault<ATripTestGameMode>()->DefaultPawnClass.Get(), ATripTestPawn::StaticClass());
    FString Error;
    const FMapEntry Map = FGameTestWorld::GameMap(TEXT("/Game/Maps/TripTestRoom"), Error);
    ASSERT_TRUE(Error.IsEmpty()) << *Error;
    EXPECT_EQ(Map.GameMode, TEXT("TripTestGameMode"));
    EXPECT_TRUE(Map.Actors.IsEmpty());

    FGameTestWorld Game(Map, FString());
    EXPECT_NE(Cast<ATripTestGameMode>(Game.World()->AuthorityGameMode), nullptr);
    APlayerController* Player = Game.Player();
    ASSERT_NE(Player, nullptr);
    const ATripTestPawn* Pawn = Cast<ATripTestPawn>(Player->GetPawn());
    ASSERT_NE(Pawn, nullptr);
    EXPECT_EQ(Pawn->GetActorLocation(), FVector(-700, 0, 45)) << "placed by its own start of play";
    EXPECT_FALSE(Player->bShowMouseCursor);
    EXPECT_EQ(Player->GetInputMode(), EInputMode::GameOnly);
    EXPECT_EQ(ActorsOf<ATripSaveBox>(Game.World()).size(), 2u) << "the room is built";
}

// A warm leading sun with shadows and a cool fill without; the fill ranks below the lead.
TEST_F(TripRoom, IsLitByTwoSuns)
{
    const std::vector<ADirectionalLight*> Suns = ActorsOf<ADirectionalLight>(Stage.Game.World());
    ASSERT_EQ(Suns.size(), 2u);
    const struct
    {
        FRotator Rotation;
        float Intensity;
        FLinearColor Color;
        bool bShadows;
        int32 Priority;
    } Expected[] = {{FRotator(-40, -60, 0), 4.f, FLinearColor(1.f, 0.9f, 0.8f, 1.f), true, 1},
                    {FRotator(-10, -130, 0), 1.2f, FLinearColor(0.5f, 0.6f, 1.f, 1.f), false, 0}};
    for (int32 Index = 0; Index < 2; ++Index)
    {
        const UDirectionalLightComponent* Sun = Suns[Index]->GetComponent();
        ASSERT_NE(Sun, nullptr);
        EXPECT_TRUE(Sun->GetComponentRotation().Equals(Expected[Index].Rotation, 1e-3));
        EXPECT_EQ(Sun->Intensity, Expected[Index].Intensity);
        EXPECT_EQ(Sun->LightColor, Expected[Index].Color.ToFColor(true));
        EXPECT_EQ(Sun->CastShadows, Expected[Index].bShadows);
        EXPECT_EQ(Sun->ForwardShadingPriority, Expected[Index].Priority);
        EXPECT_EQ(Sun->Mobility, EComponentMobility::Movable);
    }
}

// The floor's top at 0, the back wall, the side walls at +-1300 and ten tilted cubes behind the play
// plane at (240 i - 1100, -150 - 25 (i mod 5), 180 + 520 |sin 1.7 i|), turned (15 i, 20 i, 8 i), of
// size 0.8 + 1.4 frac(0.37 i); the values to two decimals, worked out by hand.
TEST_F(TripRoom, BuildsItsShellAndTenTiltedCubes)
{
    const std::vector<AStaticMeshActor*> Rooms = ActorsOf<AStaticMeshActor>(Stage.Game.World());
    ASSERT_EQ(Rooms.size(), 1u);
    TArray<USceneComponent*> Children;
    Rooms[0]->GetRootComponent()->GetChildrenComponents(false, Children);
    std::vector<UStaticMeshComponent*> Shapes;
    for (USceneComponent* Child : Children)
    {
        if (UStaticMeshComponent* Shape = Cast<UStaticMeshComponent>(Child))
        {
            Shapes.push_back(Shape);
        }
    }
    ASSERT_EQ(Shapes.size(), 14u);
    const FLinearColor Odd(0.1f, 0.25f, 0.3f, 1.f);
    const FLinearColor Even(0.25f, 0.1f, 0.3f, 1.f);
    const FShellShape Expected[] = {
        {FVector(0, 0, -50), FRotator::ZeroRotator, 26, FLinearColor(0.12f, 0.07f, 0.2f, 1.f)},
        {FVector(0, -350, 450), FRotator::ZeroRotator, 40, FLinearColor(0.05f, 0.03f, 0.09f, 1.f)},
        {FVector(-1300, 0, 300), FRotator::ZeroRotator, 1, FLinearColor(0.08f, 0.05f, 0.14f, 1.f)},
        {FVector(1300, 0, 300), FRotator::ZeroRotator, 1, FLinearColor(0.08f, 0.05f, 0.14f, 1.f)},
        {FVector(-1100, -150, 180), FRotator(0, 0, 0), 0.8, Even},
        {FVector(-860, -175, 695.67), FRotator(15, 20, 8), 1.318, Odd},
        {FVector(-620, -200, 312.88), FRotator(30, 40, 16), 1.836, Even},
        {FVector(-380, -225, 661.42), FRotator(45, 60, 24), 0.954, Odd},
        {FVector(-140, -250, 436.94), FRotator(60, 80, 32), 1.472, Even},
        {FVector(100, -150, 595.21), FRotator(75, 100, 40), 1.99, Odd},
        {FVector(340, -175, 543.94), FRotator(90, 120, 48), 1.108, Even},
        {FVector(580, -200, 501.43), FRotator(105, 140, 56), 1.626, Odd},
        {FVector(820, -225, 626.76), FRotator(120, 160, 64), 2.144, Even},
        {FVector(1060, -250, 386.31), FRotator(135, 180, 72), 1.262, Odd},
    };
    for (size_t Index = 0; Index < Shapes.size(); ++Index)
    {
        SCOPED_TRACE(Index);
        const UStaticMeshComponent* Shape = Shapes[Index];
        ExpectNear(Shape->GetRelativeLocation(), Expected[Index].Location, 0.01);
        EXPECT_TRUE(
            Shape->GetRelativeTransform().GetRotation().Equals(Expected[Index].Rotation.Quaternion(), 1e-6));
        EXPECT_NEAR(Shape->GetRelativeScale3D().X, Expected[Index].Scale, 1e-3);
        EXPECT_EQ(ShapeColor(Shape), Expected[Index].Color);
    }
    ExpectNear(Shapes[0]->GetRelativeScale3D(), FVector(26, 6, 1), 1e-9);
    ExpectNear(Shapes[9]->GetRelativeScale3D(), FVector(1.99), 1e-3);
}

// Two boxes in their colours, with labels and lights to match, and the secret the cross senses between
// them.
TEST_F(TripRoom, PlacesTheSaveAndTeleportBoxesAndTheSecret)
{
    ASSERT_NE(Save, nullptr);
    ASSERT_NE(Teleport, nullptr);
    const struct
    {
        const ATripSaveBox* Box;
        FVector Location;
        const TCHAR* Label;
        FLinearColor Color;
    } Expected[] = {{Save, FVector(-250, 0, 75), TEXT("SAVE"), FLinearColor(0.2f, 0.9f, 1.f, 1.f)},
                    {Teleport, FVector(750, 0, 75), TEXT("TELEPORT"), FLinearColor(1.f, 0.25f, 0.9f, 1.f)}};
    for (const auto& Box : Expected)
    {
        SCOPED_TRACE(Box.Label);
        EXPECT_EQ(Box.Box->GetActorLocation(), Box.Location);
        EXPECT_EQ(Box.Box->Label, Box.Label);
        EXPECT_EQ(TextOf(Box.Box), Box.Label);
        EXPECT_EQ(Box.Box->Text->TextRenderColor, Box.Color.ToFColor(true));
        EXPECT_EQ(Box.Box->Light->LightColor, Box.Color.ToFColor(true));
        EXPECT_EQ(ShapeColor(Box.Box->Cube), Box.Color);
        EXPECT_EQ(Box.Box->Light->Intensity, 6000.f);
        EXPECT_EQ(Box.Box->Light->GetRelativeLocation(), FVector(0, 160, 40));
    }
    EXPECT_FALSE(Save->bTeleport);
    EXPECT_TRUE(Teleport->bTeleport);
    EXPECT_EQ(Teleport->TeleportDestination, FVector(-1000, 0, 45));

    const std::vector<ASecretMarker*> Secrets = ActorsOf<ASecretMarker>(Stage.Game.World());
    ASSERT_EQ(Secrets.size(), 1u);
    EXPECT_EQ(Secrets[0]->GetActorLocation(), FVector(350, 0, 120));
    EXPECT_EQ(Secrets[0]->SenseRadius, 700.f);
    EXPECT_FALSE(Secrets[0]->bDiscovered);
}

// The cube turns 40 degrees a second and bobs 10 up and down; the trigger is the root's, not the cube's.
TEST_F(TripRoom, TheBoxesSpinAndBob)
{
    Stage.Run(63); // 64 frames: 1 s
    EXPECT_NEAR(Save->AnimTime, 1.f, 1e-6f);
    EXPECT_NEAR(Save->Cube->GetRelativeRotation().Yaw, 40.0, 1e-3);
    EXPECT_NEAR(Save->Cube->GetRelativeLocation().Z, 10.0 * std::sin(2.0), 1e-4);
    EXPECT_EQ(Save->GetActorLocation(), FVector(-250, 0, 75));
}

struct FEntryCase
{
    const char* Name;
    double X;
    bool bStarts;
};

void PrintTo(const FEntryCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TripRoomEntry : public TripRoom, public ::testing::WithParamInterface<FEntryCase>
{
};

// The pawn's centre stands 45 above the floor, inside the box's rectangle of 90 by 110 around (-250, 75)
// while its x lies in [-340, -160].
TEST_P(TripRoomEntry, WalkingIntoTheSaveBoxStartsAPlainTrip)
{
    const FEntryCase& Case = GetParam();
    StepTo(Case.X);
    EXPECT_EQ(Stage.Trip()->IsTripping(), Case.bStarts);
    EXPECT_EQ(Save->bPawnInside, Case.bStarts);
    EXPECT_EQ(TextOf(Save), Case.bStarts ? TEXT("SAVED!") : TEXT("SAVE"));
    if (Case.bStarts)
    {
        EXPECT_EQ(Stage.Trip()->TripKind, 0);
        EXPECT_EQ(Save->LabelRestoreTimer, 3.f) << "set after this frame's count-down";
    }
}

INSTANTIATE_TEST_SUITE_P(Trip, TripRoomEntry,
                         ::testing::Values(FEntryCase{"at its left edge", -340, true},
                                           FEntryCase{"at its right edge", -160, true},
                                           FEntryCase{"in its middle", -250, true},
                                           FEntryCase{"just left of it", -340.5, false},
                                           FEntryCase{"just right of it", -159.5, false}),
                         FCaseName());

// One entry starts one trip, however long the pawn stays; the label comes back after 3 s all the same.
// Stepping out by one unit and back in starts another once no trip runs.
TEST_F(TripRoom, ABoxStartsOneTripAnEntryAndReArmsWhenLeft)
{
    StepTo(-250);
    ASSERT_TRUE(Stage.Trip()->IsTripping());
    int32 Trips = 1;
    bool bWasTripping = true;
    for (int32 Frame = 0; Frame < 64 * 5; ++Frame)
    {
        Stage.Run();
        const bool bTripping = Stage.Trip()->IsTripping();
        Trips += bTripping && !bWasTripping ? 1 : 0;
        bWasTripping = bTripping;
        if (Frame == 64 * 3 - 4)
        {
            EXPECT_EQ(TextOf(Save), TEXT("SAVED!"));
        }
    }
    EXPECT_EQ(Trips, 1);
    EXPECT_EQ(TextOf(Save), TEXT("SAVE")) << "back after 3 s though the pawn stayed";

    StepTo(-250 - 91);
    EXPECT_FALSE(Save->bPawnInside);
    StepTo(-250);
    EXPECT_TRUE(Stage.Trip()->IsTripping());
    EXPECT_EQ(TextOf(Save), TEXT("SAVED!"));
}

// Entering during a trip spends the entry: no trip, no message, and no trip either when it ends while
// the pawn stays.
TEST_F(TripRoom, ABoxEnteredDuringATripStartsNothing)
{
    Stage.Tap(EKeys::F);
    ASSERT_TRUE(Stage.Trip()->IsTripping());
    StepTo(-250);
    EXPECT_TRUE(Save->bPawnInside);
    EXPECT_EQ(TextOf(Save), TEXT("SAVE"));
    Stage.Run(64 * 3);
    EXPECT_FALSE(Stage.Trip()->IsTripping());
    EXPECT_EQ(TextOf(Save), TEXT("SAVE"));
}

// The teleport box's trip puts the pawn on the floor at x = -1000 at its peak, 0.9 s after the entry (the
// trip's 58th frame), with the camera there at once; there it stands outside both boxes.
TEST_F(TripRoom, TheTeleportBoxMovesThePawnAtTheTripsPeak)
{
    StepTo(750);
    UFractalTripComponent* Trip = Stage.Trip();
    ASSERT_TRUE(Trip->IsTripping());
    EXPECT_EQ(Trip->TripKind, 1);
    EXPECT_EQ(Trip->TripLocation, FVector(-1000, 0, 45));
    EXPECT_EQ(TextOf(Teleport), TEXT("WHOOOSH"));
    // The trip's first frame was the second of StepTo.
    Stage.Run(56);
    EXPECT_EQ(Stage.Pawn->RoomPos.X, 750.0) << "not yet";
    Stage.Run();
    EXPECT_EQ(Stage.Pawn->RoomPos, FVector2D(-1000.0, 45.0));
    Stage.Run();
    EXPECT_EQ(Stage.Pawn->GetActorLocation(), FVector(-1000, 0, 45));
    EXPECT_EQ(Stage.Pawn->Camera->GetComponentLocation(), FVector(-1000, 1150, 260));

    Stage.Run(64 * 4);
    EXPECT_FALSE(Trip->IsTripping());
    EXPECT_FALSE(Save->bPawnInside);
    EXPECT_FALSE(Teleport->bPawnInside);
    EXPECT_EQ(Stage.Pawn->RoomPos, FVector2D(-1000.0, 45.0));
}

// Another kind of pawn, with no trip of its own, spends the entry silently.
TEST(TripRoomOtherPawn, APawnWithoutATripSpendsTheEntrySilently)
{
    FTripStage Stage(true);
    AHamsterPawn* Hero = Stage.Game.Spawn<AHamsterPawn>(FVector(-250, 0, 45));
    Stage.Game.Possess(Hero);
    Stage.Run(2);
    ATripSaveBox* Save = nullptr;
    for (ATripSaveBox* Box : ActorsOf<ATripSaveBox>(Stage.Game.World()))
    {
        Save = Box->bTeleport ? Save : Box;
    }
    ASSERT_NE(Save, nullptr);
    EXPECT_TRUE(Save->bPawnInside);
    EXPECT_EQ(Save->Text->Text.ToString(), TEXT("SAVE"));
    EXPECT_EQ(Save->LabelRestoreTimer, 0.f);
}
