// The wheel stage's rules: the start of play, hit-stops, the first door and restarts.
#include "Bosses/CatBoss.h"
#include "Bosses/TwinCatBoss.h"
#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "CaseNames.h"
#include "Components/LightComponent.h"
#include "Engine/DirectionalLight.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "WheelStage/ArenaScenery.h"
#include "WheelStage/HamsterHUD.h"
#include "WheelStageTestSupport.h"
#include "WheelTestSupport.h"

namespace
{
void ExpectNear(const FVector& Actual, const FVector& Expected, double Tolerance, const char* What)
{
    EXPECT_NEAR(Actual.X, Expected.X, Tolerance) << What;
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance) << What;
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance) << What;
}

void ExpectRotation(const AActor* Actor, double Pitch, double Yaw, const char* What)
{
    const FRotator Rotation = Actor->GetActorRotation();
    EXPECT_NEAR(Rotation.Pitch, Pitch, 1e-3) << What;
    EXPECT_NEAR(Rotation.Yaw, Yaw, 1e-3) << What;
    EXPECT_NEAR(Rotation.Roll, 0.0, 1e-3) << What;
}

// Hits the boss whenever it can be hurt until it falls; false when it never did.
bool Defeat(FWheelStageWorld& Stage, ABossBase* Boss)
{
    return Stage.RunUntil(
        [Boss]
        {
            Boss->TakeBossDamage(1000.f);
            return Boss->Mode == EBossMode::Defeated;
        },
        2000);
}
} // namespace

TEST(StageStart, WithoutWheelsMakesTheWholeStageAroundTheDefaultWheels)
{
    FWheelStageWorld Stage;
    AHamsterGameMode* Rules = Stage.Rules();
    ASSERT_NE(Rules, nullptr);

    // Two wheels 3800 apart from (0, 0, 1500), left to right; the second is flooded, locked and open.
    const TArray<AWheelArena*> Wheels = Stage.All<AWheelArena>();
    ASSERT_EQ(Wheels.Num(), 2);
    ASSERT_NE(Rules->Arena1, nullptr);
    ASSERT_NE(Rules->Arena2, nullptr);
    EXPECT_EQ(Rules->Arena1->GetActorLocation(), FVector(0.0, 0.0, 1500.0));
    EXPECT_EQ(Rules->Arena2->GetActorLocation(), FVector(3800.0, 0.0, 1500.0));
    EXPECT_FLOAT_EQ(Rules->Arena1->DoorCenterDegrees, -60.f);
    EXPECT_FLOAT_EQ(Rules->Arena2->DoorCenterDegrees, -120.f);
    EXPECT_FLOAT_EQ(Rules->Arena2->DoorHalfWidthDegrees, 25.f);
    EXPECT_FALSE(Rules->Arena1->bHasWater);
    EXPECT_TRUE(Rules->Arena2->bHasWater);
    EXPECT_TRUE(Rules->Arena2->bLocked);
    EXPECT_TRUE(Rules->Arena2->bDoorOpen);
    EXPECT_FALSE(Rules->Arena1->bLocked);

    // The cat in the first wheel, waking two seconds into play.
    const TArray<ACatBoss*> Cats = Stage.All<ACatBoss>();
    ASSERT_EQ(Cats.Num(), 1);
    EXPECT_EQ(Rules->Boss1, Cats[0]);
    EXPECT_EQ(Cats[0]->Arena, Rules->Arena1);
    EXPECT_EQ(Cats[0]->GetActorLocation(), FVector(0.0, 0.0, 1500.0));
    EXPECT_FLOAT_EQ(Cats[0]->WakeDelay, 2.f);
    // The twin in the second wheel, asleep until the checkpoint.
    const TArray<ATwinCatBoss*> Twins = Stage.All<ATwinCatBoss>();
    ASSERT_EQ(Twins.Num(), 1);
    EXPECT_EQ(Rules->Boss2, Twins[0]);
    EXPECT_EQ(Twins[0]->Arena, Rules->Arena2);
    EXPECT_EQ(Twins[0]->GetActorLocation(), FVector(3800.0, 0.0, 1500.0));
    EXPECT_EQ(Twins[0]->Mode, EBossMode::Dormant);
    EXPECT_FLOAT_EQ(Twins[0]->WakeDelay, -1.f);

    // The bridge between the doors: 59.7246 to 3740.2754, top 703.0442, 80 thick.
    ASSERT_EQ(Rules->Bridges.Num(), 1);
    EXPECT_NEAR(Rules->Bridges[0].MinX, 59.7246, 1e-3);
    EXPECT_NEAR(Rules->Bridges[0].MaxX, 3740.2754, 1e-3);
    EXPECT_NEAR(Rules->Bridges[0].MaxZ, 703.0442, 1e-3);
    EXPECT_NEAR(Rules->Bridges[0].MinZ, 623.0442, 1e-3);

    // One backdrop, halfway between the wheels.
    const TArray<AArenaScenery*> Sceneries = Stage.All<AArenaScenery>();
    ASSERT_EQ(Sceneries.Num(), 1);
    EXPECT_EQ(Sceneries[0]->GetActorLocation(), FVector(1900.0, 0.0, 1500.0));

    // A warm key light with shadows and a cool fill light without.
    const TArray<ADirectionalLight*> Lights = Stage.All<ADirectionalLight>();
    ASSERT_EQ(Lights.Num(), 2);
    ExpectRotation(Lights[0], -40.0, -60.0, "key light");
    ExpectRotation(Lights[1], -10.0, -130.0, "fill light");
    const ULightComponent* Key = Lights[0]->GetLightComponent();
    const ULightComponent* Fill = Lights[1]->GetLightComponent();
    EXPECT_FLOAT_EQ(Key->Intensity, 8.f);
    EXPECT_FLOAT_EQ(Fill->Intensity, 2.5f);
    EXPECT_TRUE(Key->CastShadows);
    EXPECT_FALSE(Fill->CastShadows);
    EXPECT_EQ(Key->Mobility, EComponentMobility::Movable);
    // (1, 0.9, 0.8) and (0.5, 0.6, 1) stored sRGB-encoded, within a step.
    EXPECT_NEAR(Key->LightColor.G, 243.1, 1.0);
    EXPECT_NEAR(Key->LightColor.B, 231.1, 1.0);
    EXPECT_NEAR(Fill->LightColor.R, 187.5, 1.0);
    EXPECT_NEAR(Fill->LightColor.G, 203.4, 1.0);
    EXPECT_EQ(Fill->LightColor.B, 255);

    // The travel camera 2300 in front of the first wheel, looking at it with the wheel's field of view.
    ASSERT_NE(Rules->TravelCamera, nullptr);
    ExpectNear(Rules->TravelCamera->GetActorLocation(), FVector(0.0, 2300.0, 1500.0), 1e-9, "travel camera");
    ExpectRotation(Rules->TravelCamera, 0.0, -90.0, "travel camera");
    EXPECT_FLOAT_EQ(Rules->TravelCamera->GetCameraComponent()->FieldOfView, 70.f);
    EXPECT_FALSE(Rules->TravelCamera->GetCameraComponent()->bConstrainAspectRatio);

    // The player: the hero possessed, the stage's HUD, no mouse cursor, input to the game only.
    APlayerController* Player = Stage.Game.Player();
    ASSERT_NE(Stage.Hero(), nullptr);
    EXPECT_NE(Cast<AHamsterHUD>(Player->GetHUD()), nullptr);
    EXPECT_FALSE(Player->bShowMouseCursor);
    EXPECT_EQ(Player->GetInputMode(), EInputMode::GameOnly);
    EXPECT_FALSE(Stage.Game.Engine()->WantsMouseCursor());

    // The hero starts at the bottom of the first wheel.
    Stage.Run();
    EXPECT_DOUBLE_EQ(Stage.Hero()->Position.X, 0.0);
    EXPECT_NEAR(Stage.Hero()->Position.Y, 1500.0 - 755.0, 1.0);
}

TEST(StageStart, KeepsWhatTheMapPlacesAndMakesOnlyWhatIsMissing)
{
    FPlacedActor Flooded = FWheelStageWorld::Placed(TEXT("WheelArena"), FVector(2600.0, 0.0, 0.0));
    Flooded.Properties.Add(TPair<FString, FString>{TEXT("bHasWater"), TEXT("True")});
    FWheelStageWorld Stage(FString(),
                           {Flooded, FWheelStageWorld::Placed(TEXT("WheelArena"), FVector::ZeroVector),
                            FWheelStageWorld::Placed(TEXT("DirectionalLight"), FVector::ZeroVector,
                                                     FRotator(-35.0, -70.0, 0.0))});
    AHamsterGameMode* Rules = Stage.Rules();
    ASSERT_NE(Rules, nullptr);
    EXPECT_EQ(Stage.All<AWheelArena>().Num(), 2);
    ASSERT_NE(Rules->Arena1, nullptr);
    EXPECT_EQ(Rules->Arena1->GetActorLocation(), FVector::ZeroVector);
    EXPECT_TRUE(Rules->Arena2->bHasWater);
    EXPECT_TRUE(Stage.All<ABossBase>().IsEmpty());
    EXPECT_EQ(Rules->Boss1, nullptr);
    EXPECT_EQ(Rules->Boss2, nullptr);
    EXPECT_EQ(Stage.All<ADirectionalLight>().Num(), 1);
    // The backdrop at the first wheel; the travel camera in front of it.
    const TArray<AArenaScenery*> Sceneries = Stage.All<AArenaScenery>();
    ASSERT_EQ(Sceneries.Num(), 1);
    EXPECT_EQ(Sceneries[0]->GetActorLocation(), FVector::ZeroVector);
    ExpectNear(Rules->TravelCamera->GetActorLocation(), FVector(0.0, 2300.0, 0.0), 1e-9, "travel camera");
    // Both doors at -60: from 800 cos(-85 deg) - 10 = 59.7246 to 2600 + 800 cos(-35 deg) + 10 = 3265.3216,
    // level with the first door's edge at 800 sin(-85 deg) = -796.9558.
    ASSERT_EQ(Rules->Bridges.Num(), 1);
    EXPECT_NEAR(Rules->Bridges[0].MinX, 59.7246, 1e-3);
    EXPECT_NEAR(Rules->Bridges[0].MaxX, 3265.3216, 1e-3);
    EXPECT_NEAR(Rules->Bridges[0].MaxZ, -796.9558, 1e-3);
}

TEST(StageStart, WithOneWheelHasNoBridgeAndAPlacedBackdropIsKept)
{
    FWheelStageWorld Stage(FString(),
                           {FWheelStageWorld::Placed(TEXT("WheelArena"), FVector(500.0, 0.0, 0.0)),
                            FWheelStageWorld::Placed(TEXT("ArenaScenery"), FVector(-900.0, 0.0, 0.0))});
    AHamsterGameMode* Rules = Stage.Rules();
    EXPECT_NE(Rules->Arena1, nullptr);
    EXPECT_EQ(Rules->Arena2, nullptr);
    EXPECT_TRUE(Rules->Bridges.IsEmpty());
    const TArray<AArenaScenery*> Sceneries = Stage.All<AArenaScenery>();
    ASSERT_EQ(Sceneries.Num(), 1);
    EXPECT_EQ(Sceneries[0]->GetActorLocation(), FVector(-900.0, 0.0, 0.0));
    // The sun made at the wheel.
    const TArray<ADirectionalLight*> Lights = Stage.All<ADirectionalLight>();
    ASSERT_EQ(Lights.Num(), 2);
    EXPECT_EQ(Lights[0]->GetActorLocation(), FVector(500.0, 0.0, 0.0));
}

namespace
{
struct FCheckpointCase
{
    const char* Name;
    const char* Options;
    int32 Expected;
};

void PrintTo(const FCheckpointCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class StageCheckpointOption : public ::testing::TestWithParam<FCheckpointCase>
{
};

TEST_P(StageCheckpointOption, IsReadAsOneOrTwo)
{
    const FCheckpointCase& Case = GetParam();
    FWheelStageWorld Stage(Case.Options);
    EXPECT_EQ(Stage.Rules()->StartCheckpoint, Case.Expected) << Case.Name;
    EXPECT_EQ(Stage.Rules()->RestartCheckpoint, Case.Expected) << Case.Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, StageCheckpointOption,
                         ::testing::Values(FCheckpointCase{"no option", "", 1},
                                           FCheckpointCase{"checkpoint 2", "?Checkpoint=2", 2},
                                           FCheckpointCase{"not a number", "?Checkpoint=abc", 1},
                                           FCheckpointCase{"zero", "?Checkpoint=0", 1},
                                           FCheckpointCase{"below zero", "?Checkpoint=-4", 1},
                                           FCheckpointCase{"past the last", "?Checkpoint=7", 2},
                                           FCheckpointCase{"among other options", "?Seed=3?Checkpoint=2?X",
                                                           2}),
                         FCaseName());
} // namespace

TEST(StageStart, AtTheSecondCheckpointShowsTheFirstFightFinishedSilently)
{
    FWheelStageWorld Stage(TEXT("?Checkpoint=2"));
    AHamsterGameMode* Rules = Stage.Rules();
    ACatBoss* Cat = Rules->Boss1;
    ASSERT_NE(Cat, nullptr);
    // No wake-up is set for a fight that will not happen.
    EXPECT_FLOAT_EQ(Cat->WakeDelay, -1.f);
    Stage.Run();

    EXPECT_TRUE(Rules->bDoor1Opened);
    EXPECT_TRUE(Rules->Arena1->bLocked);
    EXPECT_TRUE(Rules->Arena1->bDoorOpen);
    EXPECT_EQ(Cat->Mode, EBossMode::Defeated);
    EXPECT_EQ(Cat->Phase, 1);
    EXPECT_FLOAT_EQ(Cat->Health, 0.f);
    EXPECT_FLOAT_EQ(Cat->WakeDelay, -1.f);
    // Each limb sunk 300 back and 900 down from its rest (the paw's x follows its side).
    const FVector Centre(0.0, 0.0, 1500.0);
    for (const FBossLimb& Limb : Cat->GetLimbs())
    {
        EXPECT_EQ(Limb.State, ELimbState::Rest);
        const double RestX = Limb.bMirrorRest ? Limb.RestOffset.X * Limb.Side : Limb.RestOffset.X;
        ExpectNear(Limb.Pos, Centre + FVector(RestX, Limb.RestOffset.Y - 300.0, Limb.RestOffset.Z - 900.0),
                   1e-6, "limb");
    }
    // No message and no hearts refill; the hero starts on the bridge, 300 before the second rim.
    AHamsterPawn* Hero = Stage.Hero();
    EXPECT_TRUE(Hero->Message.IsEmpty());
    EXPECT_NEAR(Hero->Position.X, 2700.0, 1e-3);
    EXPECT_NEAR(Hero->Position.Y, 703.0442 + 46.0, 1.0);
}

TEST(StageDoor, TheCatsFallOpensTheFirstDoorRefillsTheHeartsAndSaysSo)
{
    FWheelStageWorld Stage;
    AHamsterGameMode* Rules = Stage.Rules();
    AHamsterPawn* Hero = Stage.Hero();
    Stage.Run();
    Hero->bGodMode = true;
    Hero->Hearts = 2;
    ASSERT_TRUE(Defeat(Stage, Rules->Boss1));
    EXPECT_FALSE(Rules->bDoor1Opened) << "the rules see the fall in the next frame";
    // Turned away from the built orientation, as the fight leaves it.
    AWheelArena* Wheel = Rules->Arena1;
    Wheel->Angle = 1.f;
    Wheel->AngularVelocity = 0.f;
    Stage.Run();

    EXPECT_TRUE(Rules->bDoor1Opened);
    EXPECT_EQ(Hero->Hearts, Hero->MaxHearts);
    EXPECT_EQ(Hero->Message, TEXT("THE DOOR OPENS..."));
    EXPECT_GT(Hero->MessageTimer, 1.f - FWheelStageWorld::Step - 1e-6f);
    EXPECT_LE(Hero->MessageTimer, 1.f);
    // The wheel turns back to its built orientation and opens on arrival.
    EXPECT_TRUE(Wheel->bSeekingDoor);
    EXPECT_FALSE(Wheel->bDoorOpen);
    ASSERT_TRUE(Stage.RunUntil([Wheel] { return Wheel->bDoorOpen; }, 64 * 20));
    EXPECT_TRUE(Wheel->bLocked);
    EXPECT_NEAR(Wheel->Angle, 0.f, 1e-3f);

    // Only once.
    Hero->Hearts = 1;
    Stage.Run(10);
    EXPECT_EQ(Hero->Hearts, 1);
}

namespace
{
struct FHitStopCase
{
    const char* Name;
    float First;
    float Second;
    // Frames of 1/128 s after the first request until the world runs at full speed again.
    int32 FramesSlowed;
};

void PrintTo(const FHitStopCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class StageHitStop : public ::testing::TestWithParam<FHitStopCase>
{
};

// The second request comes one frame (1/128 s) after the first. The stop ends in the first frame at or
// after max(first + its length, 1/128 + second's length), measured in real time.
TEST_P(StageHitStop, EndsOnTheUndilatedClockAndTheLongerRequestWins)
{
    const FHitStopCase& Case = GetParam();
    constexpr float Frame = 1.f / 128.f;
    FWheelStageWorld Stage;
    Stage.Run();
    AHamsterGameMode* Rules = Stage.Rules();
    UWorld* World = Stage.Game.World();
    Rules->HitStop(Case.First);
    Stage.Game.Tick(1, Frame);
    EXPECT_FLOAT_EQ(World->GetDeltaSeconds(), Frame * 0.05f) << "the world runs at 0.05";
    Rules->HitStop(Case.Second);
    Stage.Game.Tick(Case.FramesSlowed - 2, Frame);
    EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(World), 0.05f) << Case.Name;
    Stage.Game.Tick(1, Frame);
    EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(World), 1.f) << Case.Name;
    EXPECT_EQ(Rules->HitStopEnd, 0.0);
}

// 0.12 then 0.05: ends at 0.12, frame 16 (0.125). 0.05 then 0.12: ends at 0.0078 + 0.12 = 0.1278, frame
// 17 (0.1328).
INSTANTIATE_TEST_SUITE_P(Cases, StageHitStop,
                         ::testing::Values(FHitStopCase{"a shorter request does not shorten it", 0.12f, 0.05f,
                                                        16},
                                           FHitStopCase{"a longer request lengthens it", 0.05f, 0.12f, 17}),
                         FCaseName());

struct FBlendCase
{
    const char* Name;
    bool bHitStop;
};

void PrintTo(const FBlendCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class StageViewBlend : public ::testing::TestWithParam<FBlendCase>
{
};

// Leaving the first wheel starts a 0.8 s blend to the travel camera. The blend runs on the world's time, so
// a 0.12 s hit-stop at its start (0.006 s of world time) holds it back by 0.114 s of real time.
TEST_P(StageViewBlend, RunsOnTheWorldsTimeSoAHitStopHoldsItBack)
{
    const FBlendCase& Case = GetParam();
    FWheelStageWorld Stage;
    Stage.Run(10);
    AHamsterPawn* Hero = Stage.Hero();
    // On the bridge, out of the first wheel.
    Hero->Position = FVector2D(1900.0, 760.0);
    Hero->Velocity = FVector2D(0.0, 0.0);
    Stage.Run();
    APlayerCameraManager* Camera = Stage.Game.Player()->PlayerCameraManager;
    ASSERT_TRUE(Camera->IsBlending());
    if (Case.bHitStop)
    {
        Stage.Rules()->HitStop(0.12f);
    }
    // 52 frames of 1/64 s: 0.8125 s since the blend began.
    Stage.Run(51);
    EXPECT_EQ(Camera->IsBlending(), Case.bHitStop) << Case.Name;
    // 60 frames: 0.9375 s.
    Stage.Run(8);
    EXPECT_FALSE(Camera->IsBlending()) << Case.Name;
    EXPECT_EQ(Stage.Game.Player()->GetViewTarget(), Stage.Rules()->TravelCamera);
}

INSTANTIATE_TEST_SUITE_P(Cases, StageViewBlend,
                         ::testing::Values(FBlendCase{"without a hit-stop", false},
                                           FBlendCase{"with a hit-stop at its start", true}),
                         FCaseName());
} // namespace

TEST(StageRestart, DuringAHitStopStartsTheMapAgainAtFullSpeed)
{
    FWheelStageWorld Stage;
    Stage.Run();
    Stage.Rules()->HitStop(0.12f);
    Stage.Rules()->RestartAtCheckpoint();
    Stage.Run();

    const TArray<FString>& Travel = Stage.Game.Engine()->GetTravelLog();
    ASSERT_EQ(Travel.Num(), 1);
    EXPECT_EQ(Travel[0], TEXT("WheelStage?Checkpoint=1"));
    AHamsterGameMode* Restarted = Stage.Rules();
    ASSERT_NE(Restarted, nullptr);
    EXPECT_EQ(Restarted->HitStopEnd, 0.0);
    EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(Stage.Game.World()), 1.f);
    Stage.Run();
    EXPECT_FLOAT_EQ(Stage.Game.World()->GetDeltaSeconds(), FWheelStageWorld::Step);
}

TEST(StageMap, TheGamesWheelStageRunsTheseRulesAndPlacesNothingElse)
{
    FString Error;
    const FMapEntry Map = FGameTestWorld::GameMap(TEXT("/Game/NewMap/WheelArena"), Error);
    ASSERT_TRUE(Error.IsEmpty()) << *Error;
    EXPECT_EQ(Map.GameMode, TEXT("HamsterGameMode"));
    EXPECT_TRUE(Map.GameModeProperties.IsEmpty());
    EXPECT_TRUE(Map.Actors.IsEmpty());

    FGameTestWorld Game(Map, FString());
    AHamsterGameMode* Rules = Cast<AHamsterGameMode>(Game.World()->AuthorityGameMode);
    ASSERT_NE(Rules, nullptr);
    EXPECT_NE(Cast<AHamsterPawn>(Game.Player()->GetPawn()), nullptr);
    EXPECT_NE(Cast<AHamsterHUD>(Game.Player()->GetHUD()), nullptr);
    EXPECT_NE(Rules->Boss1, nullptr);
    EXPECT_NE(Rules->Boss2, nullptr);
    EXPECT_EQ(Rules->Bridges.Num(), 1);
}
