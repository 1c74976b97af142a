// The finale theatre: what it builds, its shadow play through the 14-second loop, the stage, wheels and
// spectators, and the clocks that run only while the hero is in the room.
#include "CaseNames.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "TheatreStage.h"
#include "UObject/UnrealType.h"

#include <cmath>
#include <vector>

namespace
{
const FName FrameParameter(TEXT("Frame"));
const FName OpacityParameter(TEXT("Opacity"));
const FName ColorParameter(TEXT("Color"));

// Where a pivot's local +Z points in its parent: the shadow arm and the puppet's arm hang along it.
FVector ArmDirection(const USceneComponent* Arm)
{
    return Arm->GetRelativeTransform().GetRotation().RotateVector(FVector(0, 0, 1));
}

void ExpectNear(const FVector& Actual, const FVector& Expected, double Tolerance)
{
    EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}

class Theatre : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Stage.IsReady()); }

    FTheatreStage Stage;
};

// A prop of the castle with seven private, plain reflected references: the level, the three basic meshes
// and their material, the ghost material and the projector light, the assets loaded when it is built.
TEST_F(Theatre, ReflectsItsLevelAssetsAndProjectorPrivately)
{
    UClass* Class = ACastleWatchers::StaticClass();
    EXPECT_EQ(Class->GetName(), TEXT("CastleWatchers"));
    EXPECT_EQ(Class->GetSuperClass(), ACastleProp::StaticClass());
    const char* Expected[] = {"Level",     "CubeMesh", "SphereMesh", "Mat",
                              "PlaneMesh", "GhostMat", "ScreenLight"};
    const TArray<FProperty*> Properties = Class->GetProperties(false);
    ASSERT_EQ(Properties.Num(), int32(std::size(Expected)));
    for (int32 Index = 0; Index < Properties.Num(); ++Index)
    {
        SCOPED_TRACE(Expected[Index]);
        EXPECT_EQ(Properties[Index]->GetName(), FString(Expected[Index]));
        EXPECT_TRUE(Properties[Index]->HasAnyPropertyFlags(CPF_NativeAccessSpecifierPrivate));
        EXPECT_FALSE(Properties[Index]->HasAnyPropertyFlags(CPF_Edit));
    }
    const TCHAR* const Paths[] = {
        nullptr,
        TEXT("/Engine/BasicShapes/Cube.Cube"),
        TEXT("/Engine/BasicShapes/Sphere.Sphere"),
        TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"),
        TEXT("/Engine/BasicShapes/Plane.Plane"),
        TEXT("/Game/Trip/M_HamsterGhost.M_HamsterGhost"),
    };
    const auto Value = [this](FProperty* Property)
    { return Property->ContainerPtrToValuePtr<TObjectPtr<UObject>>(Stage.Watchers)->Get(); };
    EXPECT_EQ(Value(Properties[0]), Stage.Level);
    for (int32 Index = 1; Index < 6; ++Index)
    {
        SCOPED_TRACE(Expected[Index]);
        UObject* Asset = LoadObject<UObject>(nullptr, Paths[Index]);
        ASSERT_NE(Asset, nullptr);
        EXPECT_EQ(Value(Properties[Index]), Asset);
    }
    EXPECT_EQ(Value(Properties[6]), Stage.Watchers->GetScreenLight());
    EXPECT_NE(Stage.Watchers->GetScreenLight(), nullptr);

    // Nothing is set until it is built.
    const ACastleWatchers* Defaults = GetDefault<ACastleWatchers>();
    EXPECT_EQ(Defaults->RoomX, 0.f);
    EXPECT_EQ(Defaults->Ghosts.Num(), 0);
    EXPECT_EQ(Defaults->Screen, nullptr);
    EXPECT_FALSE(Defaults->bWatchDemo);
}

// Seven spectators standing between x 41650 and 42960 at z 3000, spectators 1 and 4 mirrored, with
// phases 1.7 i and frame rates 0.85 + 0.07 (i mod 4); eight spinners (two sky wheels, six cogs), six flames
// and two fire lights.
TEST_F(Theatre, BuildsItsSpectatorsWheelsAndFires)
{
    const ACastleWatchers* W = Stage.Watchers;
    ASSERT_EQ(W->Ghosts.Num(), 7);
    EXPECT_EQ(W->Spinners.Num(), 8);
    EXPECT_EQ(W->Flames.Num(), 6);
    EXPECT_EQ(W->FireLights.Num(), 2);
    const double BaseX[] = {41650, 41880, 42100, 42310, 42520, 42740, 42960};
    const double BaseY[] = {-150, -300, -140, -310, -150, -290, -140};
    const float FrameRate[] = {0.85f, 0.92f, 0.99f, 1.06f, 0.85f, 0.92f, 0.99f};
    const float Size[] = {1.0f, 0.92f, 1.05f, 0.9f, 1.0f, 0.94f, 1.04f};
    for (int32 I = 0; I < 7; ++I)
    {
        SCOPED_TRACE(I);
        const FWatcherGhost& Ghost = W->Ghosts[I];
        EXPECT_EQ(Ghost.BaseX, BaseX[I]);
        EXPECT_EQ(Ghost.BaseY, BaseY[I]);
        EXPECT_EQ(Ghost.BaseZ, 3000.0);
        EXPECT_FLOAT_EQ(Ghost.Phase, 1.7f * I);
        EXPECT_FLOAT_EQ(Ghost.FrameRate, FrameRate[I]);
        ASSERT_NE(Ghost.Plane, nullptr);
        ASSERT_NE(Ghost.MID, nullptr);
        EXPECT_FLOAT_EQ(Ghost.MID->K2_GetScalarParameterValue(OpacityParameter), 0.5f);
        // A square sprite 250 x size across, its centre 0.38671875 of that above the feet.
        const double D = 250.0 * Size[I];
        const FVector Scale = Ghost.Plane->GetRelativeScale3D();
        EXPECT_NEAR(Scale.X, (I == 1 || I == 4 ? -0.01 : 0.01) * D, 1e-4);
        EXPECT_NEAR(Scale.Y, 0.01 * D, 1e-4);
        EXPECT_NEAR(Ghost.Plane->GetRelativeLocation().Z, 0.38671875 * D, 1e-3);
    }
}

// The island, the stars, the clouds and the sky islands come from fixed seeds: a second build places
// every shape where the first did.
TEST(TheatreLayout, IsTheSameOnEveryBuild)
{
    std::vector<FVector> Builds[2];
    for (std::vector<FVector>& Shapes : Builds)
    {
        FTheatreStage Stage;
        ASSERT_TRUE(Stage.IsReady());
        TArray<UStaticMeshComponent*> Components;
        Stage.Watchers->GetComponents(Components);
        for (const UStaticMeshComponent* Shape : Components)
        {
            Shapes.push_back(Shape->GetComponentLocation());
            Shapes.push_back(Shape->GetComponentScale());
        }
    }
    ASSERT_GT(Builds[0].size(), 600u);
    EXPECT_EQ(Builds[0], Builds[1]);
}

// One update of the play at a chosen moment of its loop, with the theatre clock landing on 0, where the
// projector's flicker is at its mean of 10230.
struct FPlayFrame
{
    const char* Name;
    float S;
    // The silhouette's pivot on the screen.
    double HeroX, HeroZ;
    // Where its arm points: (-sin a, 0, cos a) for the arm angle a of the moment.
    FVector Arm;
    float DoorScale;
    bool bDoorLight;
    double DoorLightWidth;
    bool bPicture;
    FLinearColor ScreenTint;
    float Projector;
};

void PrintTo(const FPlayFrame& Frame, std::ostream* Out)
{
    *Out << Frame.Name;
}

class TheatrePlay : public Theatre, public ::testing::WithParamInterface<FPlayFrame>
{
};

const FVector ArmDown(0, 0, -1);
const FLinearColor PlainScreen(0.55f, 0.4f, 0.25f, 1.f);

TEST_P(TheatrePlay, ShowsTheMomentOfItsLoop)
{
    const FPlayFrame& Frame = GetParam();
    ACastleWatchers* W = Stage.Watchers;
    Stage.PlayAt(Frame.S);

    ExpectNear(W->ShadowHero->GetRelativeLocation(), FVector(Frame.HeroX, 0, Frame.HeroZ), 0.01);
    ExpectNear(ArmDirection(W->ShadowArm), Frame.Arm, 1e-4);
    EXPECT_NEAR(W->ShadowDoor->GetRelativeScale3D().X, Frame.DoorScale, 1e-4);
    EXPECT_EQ(W->DoorLight->IsVisible(), Frame.bDoorLight);
    EXPECT_NEAR(W->DoorLight->GetRelativeScale3D().X, Frame.DoorLightWidth, 1e-4);
    EXPECT_EQ(W->ShadowRoot->IsVisible(), Frame.bPicture);
    EXPECT_EQ(W->ShadowHero->IsVisible(), Frame.bPicture) << "the whole picture shows or hides";
    const FLinearColor Tint =
        Cast<UMaterialInstanceDynamic>(W->Screen->GetMaterial(0))->K2_GetVectorParameterValue(ColorParameter);
    EXPECT_NEAR(Tint.R, Frame.ScreenTint.R, 1e-4);
    EXPECT_NEAR(Tint.G, Frame.ScreenTint.G, 1e-4);
    EXPECT_NEAR(Tint.B, Frame.ScreenTint.B, 1e-4);
    EXPECT_NEAR(W->GetScreenLight()->Intensity, Frame.Projector, 0.5);

    // The puppet stage re-enacts it: the cart under the silhouette, the same arm, the same door.
    ExpectNear(W->PuppetRoot->GetRelativeLocation(), FVector(FTheatreStage::Centre + Frame.HeroX, -470, 3024),
               0.01);
    ExpectNear(ArmDirection(W->PuppetArm), Frame.Arm, 1e-4);
    EXPECT_NEAR(W->PropDoor->GetRelativeScale3D().X, Frame.DoorScale, 1e-4);
}

// Worked from the loop's timeline; sm is the smoothstep u^2 (3 - 2u).
// 0.2 s: fading in, sm(0.5) = 0.5 of the light. 4.4 s: walked 172.91667 x 3.6 = 622.5, bobbing
// 6 |sin 26.4| = 5.7257. 9.2 s: the arm half raised, a = -pi + (pi - 0.46) / 2 = -1.8008. 10.6 s: the door
// at 4 %, the light spilling at L = sm(1.2 / 1.4) = 0.944606, the doorway 1.3 + 0.6 L wide, the screen
// warmed by L and the projector at 1 + 0.5 L. 12.4 s: the door whole again, the arm lowering at
// a = -0.46 - (pi - 0.46) sm(0.8) = -2.862707. 13.4 s: fading out at half. 13.8 s: the picture gone and
// dark. 14 s: back to the loop's first frame.
INSTANTIATE_TEST_SUITE_P(
    Loop, TheatrePlay,
    ::testing::Values(
        FPlayFrame{"fading in at 0.2 s", 0.2f, -850, -465, ArmDown, 1, false, 1.3, true, PlainScreen, 5115},
        FPlayFrame{"waiting to walk at 0.5 s", 0.5f, -850, -465, ArmDown, 1, false, 1.3, true, PlainScreen,
                   10230},
        FPlayFrame{"walking at 4.4 s", 4.4f, -227.5, 5.725711 - 465, ArmDown, 1, false, 1.3, true,
                   PlainScreen, 10230},
        FPlayFrame{"raising the arm at 9.2 s", 9.2f, 395, -465, FVector(0.973666, 0, -0.227978), 1, false,
                   1.3, true, PlainScreen, 10230},
        FPlayFrame{"the door open and its light spilling at 10.6 s", 10.6f, 395, -465,
                   FVector(0.443948, 0, 0.896052), 0.04f, true, 1.866764, true,
                   FLinearColor(0.698776f, 0.565306f, 0.372327f, 1.f), 15061.66f},
        FPlayFrame{"the door shut and the arm lowering at 12.4 s", 12.4f, 395, -465,
                   FVector(0.275285, 0, -0.961363), 1, false, 1.3, true, PlainScreen, 10230},
        FPlayFrame{"fading out at 13.4 s", 13.4f, 395, -465, ArmDown, 1, false, 1.3, true, PlainScreen, 5115},
        FPlayFrame{"the picture gone at 13.8 s", 13.8f, 395, -465, ArmDown, 1, false, 1.3, false, PlainScreen,
                   0},
        FPlayFrame{"the loop restarting on reaching 14 s", 14.f, -850, -465, ArmDown, 1, false, 1.3, true,
                   PlainScreen, 0}),
    FCaseName());

// The silhouette's legs swing 12 sin(6 S) while it walks: at 4.4 s, 12 sin 26.4 = 11.4514.
TEST_F(Theatre, TheSilhouettesLegsSwingAsItWalks)
{
    Stage.PlayAt(4.4f);
    EXPECT_NEAR(Stage.Watchers->ShadowRearLeg->GetRelativeLocation().X, 11.4514 - 15, 0.01);
    EXPECT_NEAR(Stage.Watchers->ShadowFrontLeg->GetRelativeLocation().X, 20 - 11.4514, 0.01);
}

TEST_F(Theatre, ALongFrameAdvancesEveryClockByAtMostAFrameOf005)
{
    Stage.Watchers->bWatchDemo = true;
    Stage.Run(1, 0.2f);
    EXPECT_FLOAT_EQ(Stage.Watchers->TheatreTime, 0.05f);
    EXPECT_FLOAT_EQ(Stage.Watchers->ShowTime, 0.05f);
    EXPECT_FLOAT_EQ(Stage.Watchers->DemoTime, 0.05f);
}

struct FRoomEdgeCase
{
    const char* Name;
    double X;
    bool bInside;
};

void PrintTo(const FRoomEdgeCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TheatreRoomEdge : public Theatre, public ::testing::WithParamInterface<FRoomEdgeCase>
{
};

// The room 40000 .. 44800 widened by 400 on either side, both ends included.
TEST_P(TheatreRoomEdge, PlaysOnlyWhileTheHeroIsInTheRoom)
{
    Stage.Pawn->CastlePos = FVector2D(GetParam().X, 3060.0);
    Stage.Pawn->bInTheatre = !GetParam().bInside;
    Stage.Run(4);
    EXPECT_EQ(Stage.Pawn->bInTheatre, GetParam().bInside);
    EXPECT_FLOAT_EQ(Stage.Watchers->TheatreTime, GetParam().bInside ? 4 * FTheatreStage::Step : 0.f);
    EXPECT_FLOAT_EQ(Stage.Watchers->ShowTime, GetParam().bInside ? 4 * FTheatreStage::Step : 0.f);
}

INSTANTIATE_TEST_SUITE_P(Edges, TheatreRoomEdge,
                         ::testing::Values(FRoomEdgeCase{"just short of the left edge", 39599.0, false},
                                           FRoomEdgeCase{"on the left edge", 39600.0, true},
                                           FRoomEdgeCase{"on the right edge", 45200.0, true},
                                           FRoomEdgeCase{"just past the right edge", 45201.0, false}),
                         FCaseName());

// Leaving mid-loop stops the play where it is; coming back resumes it from there.
TEST_F(Theatre, LeavingMidLoopHoldsThePoseUntilTheHeroReturns)
{
    Stage.PlayAt(4.4f);
    const FVector Pose = Stage.Watchers->ShadowHero->GetRelativeLocation();
    const FVector Ghost = Stage.Watchers->Ghosts[3].Pivot->GetComponentLocation();
    Stage.Pawn->CastlePos = FVector2D(30000.0, 3060.0);
    const float Held = Stage.Watchers->ShowTime;
    Stage.Run(32);
    EXPECT_FALSE(Stage.Pawn->bInTheatre);
    EXPECT_EQ(Stage.Watchers->ShowTime, Held);
    EXPECT_EQ(Stage.Watchers->ShadowHero->GetRelativeLocation(), Pose);
    EXPECT_EQ(Stage.Watchers->Ghosts[3].Pivot->GetComponentLocation(), Ghost);

    Stage.Pawn->CastlePos = FVector2D(40300.0, 3060.0);
    Stage.Run(16);
    EXPECT_NEAR(Stage.Watchers->ShowTime, 4.65f, 1e-5);
}

struct FLeanCase
{
    const char* Name;
    bool bSeated;
    // The hero's x from spectator 0's base at 41650.
    double DX;
    // Its pivot's x from the base.
    double Lean;
};

void PrintTo(const FLeanCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TheatreLean : public Theatre, public ::testing::WithParamInterface<FLeanCase>
{
};

TEST_P(TheatreLean, SpectatorsLeanTowardASeatedHero)
{
    const FLeanCase& Case = GetParam();
    Stage.Pawn->CastlePos = FVector2D(41650.0 + Case.DX, 3045.0);
    Stage.Pawn->bSeated = Case.bSeated;
    Stage.PlayAt(1.f);
    // At theatre time 0 spectator 0 (phase 0) is at the middle of its bob.
    ExpectNear(Stage.Watchers->Ghosts[0].Pivot->GetComponentLocation(),
               FVector(41650.0 + Case.Lean, -150, 3000), 1e-6);
}

// (1 - |dx| / 420) x clamp(0.14 dx, -45, 45): most, 14.7, at 210; 7.2 at 60; none at 420.
INSTANTIATE_TEST_SUITE_P(Seats, TheatreLean,
                         ::testing::Values(FLeanCase{"seated 210 to the right", true, 210, 14.7},
                                           FLeanCase{"seated 210 to the left", true, -210, -14.7},
                                           FLeanCase{"seated 60 to the right", true, 60, 7.2},
                                           FLeanCase{"seated 420 away", true, 420, 0},
                                           FLeanCase{"standing 210 to the right", false, 210, 0}),
                         FCaseName());

// Spectator 0 (rate 0.85, phase 0) shows frame floor(12.75 T) mod 16; spectator 1 (rate 0.92, phase 1.7)
// starts at floor(5.1) = 5. Opacity is 0.42 + 0.1 sin(0.8 T + phase).
TEST_F(Theatre, SpectatorsLoopTheirSixteenFramesAtTheirOwnRate)
{
    struct FMoment
    {
        float T;
        float Frame0;
        float Frame1;
        float Opacity0;
    };
    const FMoment Moments[] = {
        {0.f, 0, 5, 0.42f},                     // 0, 5.1
        {0.078125f, 0, 6, 0.42f + 0.0062459f},  // 0.996, 6.18 (sin 0.0625 = 0.062459)
        {0.0859375f, 1, 6, 0.42f + 0.0068696f}, // 1.096, 6.29 (sin 0.06875 = 0.068696)
        {1.3125f, 0, 7, 0.42f + 0.0867423f},    // 16.73, 23.21: both wrap past 16 (sin 1.05 = 0.867423)
    };
    for (const FMoment& Moment : Moments)
    {
        SCOPED_TRACE(Moment.T);
        Stage.PlayAt(1.f, Moment.T);
        EXPECT_EQ(Stage.Watchers->Ghosts[0].MID->K2_GetScalarParameterValue(FrameParameter), Moment.Frame0);
        EXPECT_EQ(Stage.Watchers->Ghosts[1].MID->K2_GetScalarParameterValue(FrameParameter), Moment.Frame1);
        EXPECT_NEAR(Stage.Watchers->Ghosts[0].MID->K2_GetScalarParameterValue(OpacityParameter),
                    Moment.Opacity0, 2e-4);
    }
    // 0.42 + 0.1 sin(1.05 + 1.7), sin 2.75 = 0.381661.
    EXPECT_NEAR(Stage.Watchers->Ghosts[1].MID->K2_GetScalarParameterValue(OpacityParameter), 0.4581661f,
                1e-5);
}

// The puppet stage shows only while the hero's seat blend is below a half.
TEST_F(Theatre, ThePuppetStageHidesWhileTheHeroSits)
{
    const struct
    {
        float SeatBlend;
        bool bShown;
    } Blends[] = {{0.f, true}, {0.49f, true}, {0.5f, false}, {1.f, false}, {0.2f, true}};
    for (const auto& Blend : Blends)
    {
        SCOPED_TRACE(Blend.SeatBlend);
        Stage.Pawn->SeatBlend = Blend.SeatBlend;
        Stage.Run();
        EXPECT_EQ(Stage.Watchers->StageRoot->IsVisible(), Blend.bShown);
        EXPECT_EQ(Stage.Watchers->PuppetArm->IsVisible(), Blend.bShown) << "with everything on the stage";
    }
}

// After 10 s the first sky wheel (0.03 rad/s) has turned 0.3 rad clockwise about +Y, the big cog
// (-0.44 rad/s) 4.4 back; a pivot whose rotation has lost its unit length comes back to a unit rotation
// at the next turn instead of carrying the error along.
TEST_F(Theatre, WheelsTurnAtTheirRatesWithoutDrifting)
{
    Stage.Run(640);
    const TArray<FWheelSpinner>& Spinners = Stage.Watchers->Spinners;
    ASSERT_EQ(Spinners.Num(), 8);
    EXPECT_FLOAT_EQ(Spinners[0].Rate, 0.03f);
    EXPECT_FLOAT_EQ(Spinners[3].Rate, -0.44f);
    const FQuat SkyWheel = Spinners[0].Pivot->GetRelativeTransform().GetRotation();
    const FQuat Cog = Spinners[3].Pivot->GetRelativeTransform().GetRotation();
    EXPECT_NEAR(SkyWheel.Size(), 1.0, 1e-12);
    ExpectNear(SkyWheel.RotateVector(FVector(1, 0, 0)), FVector(std::cos(0.3), 0, std::sin(0.3)), 1e-5);
    ExpectNear(Cog.RotateVector(FVector(1, 0, 0)), FVector(std::cos(4.4), 0, -std::sin(4.4)), 1e-4);

    // Turned 0.5 about +Y but 3 % too long.
    USceneComponent* Pivot = Spinners[1].Pivot;
    const FQuat Drifted(0.0, 1.03 * std::sin(0.25), 0.0, 1.03 * std::cos(0.25));
    Pivot->SetRelativeTransform(FTransform(Drifted, Pivot->GetRelativeLocation(), FVector(1, 1, 1)));
    Stage.Run();
    const FQuat Turned = Pivot->GetRelativeTransform().GetRotation();
    EXPECT_NEAR(Turned.Size(), 1.0, 1e-12);
    // The second sky wheel turns at -0.045: 0.5 + 0.045 / 64 about +Y.
    const double Angle = 0.5 + 0.045 / 64;
    ExpectNear(Turned.RotateVector(FVector(1, 0, 0)), FVector(std::cos(Angle), 0, -std::sin(Angle)), 1e-6);
}

// Each brazier flame breathes about its size: at theatre time 0 flame 0 (size 85, phase 0.01 x 40520 =
// 405.2) has A = sin(688.84), B = sin(405.2) and scale 0.85 (0.85 + 0.1 A + 0.18 B) by 0.8 and 1.5; the
// fire lights sit at their mean of 1936 plus 132 sin 1.
TEST_F(Theatre, BrazierFlamesAndFireLightsFlicker)
{
    Stage.PlayAt(1.f);
    const double A = std::sin(688.84f), B = std::sin(405.2f);
    const double K = 0.85 * (0.85 + 0.1 * A + 0.18 * B);
    ExpectNear(Stage.Watchers->Flames[0].Flame->GetRelativeScale3D(), FVector(0.8 * K, 0.8 * K, 1.5 * K),
               1e-3);
    EXPECT_NEAR(Stage.Watchers->FireLights[0]->Intensity, 1936 + 132 * std::sin(1.0), 0.01);
    EXPECT_NEAR(Stage.Watchers->FireLights[1]->Intensity, 1936 + 132 * std::sin(1.0), 0.01);
}
} // namespace

namespace
{
// With the hero's own tick running: the theatre tells it that it is in the room, so S seats it on the
// finale floor; once it sits the puppet stage hides and spectator 0, 210 to its left, leans 14.7 toward
// it. Walking out of the room tells the hero it has left.
TEST(TheatreWithHero, TheHeroSitsDownInTheRoomAndTheSpectatorsLeanTowardIt)
{
    FTheatreStage Stage;
    ASSERT_TRUE(Stage.IsReady());
    FCastleSolid Floor;
    Floor.CenterX = 42450.0;
    Floor.CenterZ = 2825.0;
    Floor.HalfX = 2950.0;
    Floor.HalfZ = 175.0;
    Stage.Level->Solids.Add(Floor);
    Stage.Level->StartPos = FVector2D(41860.0, 3045.0);
    Stage.Pawn->SetActorTickEnabled(true);
    Stage.Run(30);
    ASSERT_TRUE(Stage.Pawn->bGrounded);
    EXPECT_TRUE(Stage.Pawn->bInTheatre);
    EXPECT_FALSE(Stage.Pawn->bSeated);

    Stage.Game.Press(EKeys::S);
    Stage.Run();
    Stage.Game.Release(EKeys::S);
    EXPECT_TRUE(Stage.Pawn->bSeated);
    Stage.Run(64);
    EXPECT_EQ(Stage.Pawn->SeatBlend, 1.f);
    EXPECT_FALSE(Stage.Watchers->StageRoot->IsVisible());
    EXPECT_NEAR(Stage.Watchers->Ghosts[0].Pivot->GetComponentLocation().X, 41650.0 + 14.7, 1e-3);

    Stage.Pawn->bSeated = false;
    Stage.Pawn->CastlePos = FVector2D(46000.0, 3045.0);
    Stage.Run();
    EXPECT_FALSE(Stage.Pawn->bInTheatre);
}
} // namespace
