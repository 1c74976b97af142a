// What the player sees of the hero: its body, the hurt blink, squash and mirroring, the whip and parry disc,
// and the camera it is watched through.
#include "Camera/CameraActor.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "GameFramework/PlayerController.h"
#include "Hero/CrossComponent.h"
#include "HeroTestStage.h"
#include "InputCoreTypes.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/UObjectGlobals.h"

namespace
{
TArray<UStaticMeshComponent*> ShapesOf(const AHamsterPawn* Hero, const TCHAR* MeshPath)
{
    UStaticMesh* Mesh = LoadObject<UStaticMesh>(nullptr, MeshPath);
    TArray<UStaticMeshComponent*> Shapes;
    Hero->GetComponents(Shapes);
    TArray<UStaticMeshComponent*> Matching;
    for (UStaticMeshComponent* Shape : Shapes)
    {
        if (Shape->GetStaticMesh() == Mesh)
        {
            Matching.Add(Shape);
        }
    }
    return Matching;
}

// The hero's only cube is its whip, its only cylinder the parry disc.
UStaticMeshComponent* Whip(const AHamsterPawn* Hero)
{
    TArray<UStaticMeshComponent*> Cubes = ShapesOf(Hero, TEXT("/Engine/BasicShapes/Cube.Cube"));
    return Cubes.Num() == 1 ? Cubes[0] : nullptr;
}

UStaticMeshComponent* ParryDisc(const AHamsterPawn* Hero)
{
    TArray<UStaticMeshComponent*> Cylinders = ShapesOf(Hero, TEXT("/Engine/BasicShapes/Cylinder.Cylinder"));
    return Cylinders.Num() == 1 ? Cylinders[0] : nullptr;
}

FLinearColor ColorOf(const UStaticMeshComponent* Shape)
{
    const UMaterialInstanceDynamic* Material = Cast<UMaterialInstanceDynamic>(Shape->GetMaterial(0));
    return Material ? Material->K2_GetVectorParameterValue(FName(TEXT("Color"))) : FLinearColor();
}
} // namespace

TEST(HeroBody, IsElevenTintedSpheresWithAHiddenWhipAndParryDisc)
{
    FHeroStage Stage;
    Stage.Start();
    AHamsterPawn* Hero = Stage.Hero;

    TArray<UStaticMeshComponent*> Spheres = ShapesOf(Hero, TEXT("/Engine/BasicShapes/Sphere.Sphere"));
    ASSERT_EQ(Spheres.Num(), 11);
    for (UStaticMeshComponent* Sphere : Spheres)
    {
        EXPECT_EQ(Sphere->GetAttachParent(), Hero->VisualRoot.Get());
        EXPECT_TRUE(Sphere->IsEffectivelyVisible());
    }
    EXPECT_EQ(ColorOf(Spheres[0]), FLinearColor(0.95f, 0.55f, 0.18f, 1.f));
    EXPECT_EQ(Spheres[0]->GetRelativeScale3D(), FVector(1.0, 0.85, 0.88));
    EXPECT_EQ(ColorOf(Spheres[6]), FLinearColor(0.02f, 0.02f, 0.02f, 1.f));

    UStaticMeshComponent* WhipBar = Whip(Hero);
    UStaticMeshComponent* Disc = ParryDisc(Hero);
    ASSERT_NE(WhipBar, nullptr);
    ASSERT_NE(Disc, nullptr);
    EXPECT_FALSE(WhipBar->IsVisible());
    EXPECT_FALSE(Disc->IsVisible());
    EXPECT_EQ(Disc->GetAttachParent(), Hero->SceneRoot.Get());
    EXPECT_NEAR(WhipBar->GetRelativeLocation().X, 0.5 * 170.0 + 40.0, 1e-4);

    // The actor follows the body centre in the play plane.
    EXPECT_EQ(Hero->GetActorLocation(), FVector(Hero->Position.X, 0.0, Hero->Position.Y));

    Stage.Tap(EKeys::J);
    EXPECT_TRUE(WhipBar->IsVisible());
    EXPECT_EQ(ColorOf(WhipBar), FLinearColor(0.85f, 0.7f, 0.3f, 1.f));
    Stage.Tick(14);
    EXPECT_FALSE(WhipBar->IsVisible());
}

TEST(HeroBody, BlinksWhileHurtAndShowsAGreyWhip)
{
    FHeroStage Stage;
    Stage.Start();
    AHamsterPawn* Hero = Stage.Hero;
    ASSERT_EQ(Hero->ReceiveAttack(Hero->Position + FVector2D(0.0, -100.0), FVector2D(0.0, 0.0)),
              EPawHitResult::Hurt);
    Stage.Game.Press(EKeys::J);

    // Frames of 0.01 s: the body shows during the first 0.06 s of every 0.12 s after the hit and is hidden
    // during the rest, for the 1.2 s of the hurt. Frames on the period's edges are not checked.
    for (int32 Frame = 1; Frame <= 130; ++Frame)
    {
        Stage.Tick(1, 0.01f);
        const int32 Phase = Frame % 12;
        if (Frame <= 120 && (Phase == 0 || Phase == 6))
        {
            continue;
        }
        const bool bShown = Frame > 120 || Phase < 6;
        EXPECT_EQ(Hero->VisualRoot->IsVisible(), bShown) << "frame " << Frame;
        EXPECT_EQ(Hero->Cross->IsVisible(), bShown) << "frame " << Frame;
        EXPECT_EQ(ShapesOf(Hero, TEXT("/Engine/BasicShapes/Sphere.Sphere"))[0]->IsVisible(), bShown)
            << "frame " << Frame;
        if (Frame == 3)
        {
            // The whip swung in the first frame shows, but grey.
            EXPECT_TRUE(Whip(Hero)->IsVisible());
            EXPECT_EQ(ColorOf(Whip(Hero)), FLinearColor(0.3f, 0.3f, 0.3f, 1.f));
        }
    }
}

TEST(HeroBody, SquashesAndMirrorsTheWholeBody)
{
    FHeroStage Stage;
    Stage.Start();
    Stage.Settle();
    AHamsterPawn* Hero = Stage.Hero;
    Hero->Facing = -1.f;
    // The squash relaxes by 2.5 per second before it is shown.
    Hero->Squash = 0.5f + 2.5f / 60.f;
    Stage.Tick();
    ASSERT_NEAR(Hero->Squash, 0.5f, 1e-6);
    const FVector Scale = Hero->VisualRoot->GetRelativeScale3D();
    EXPECT_NEAR(Scale.X, -1.25, 1e-6);
    EXPECT_NEAR(Scale.Y, 1.0, 1e-6);
    EXPECT_NEAR(Scale.Z, 0.75, 1e-6);
    EXPECT_NEAR(Hero->VisualRoot->GetRelativeLocation().Z, -11.25, 1e-5);
}

TEST(HeroBody, AParryFlashGrowsTheDisc)
{
    FHeroStage Stage;
    Stage.Start();
    AHamsterPawn* Hero = Stage.Hero;
    UStaticMeshComponent* Disc = ParryDisc(Hero);
    ASSERT_NE(Disc, nullptr);

    Stage.Tap(EKeys::K);
    EXPECT_TRUE(Disc->IsVisible());
    EXPECT_EQ(ColorOf(Disc), FLinearColor(0.3f, 0.9f, 1.f, 1.f));
    EXPECT_EQ(Disc->GetRelativeScale3D(), FVector(2.2f, 2.2f, 0.03f));

    ASSERT_EQ(Hero->ReceiveAttack(Hero->Position + FVector2D(-80.0, 0.0), FVector2D(0.0, 0.0)),
              EPawHitResult::Parried);
    Stage.Tick(6);
    EXPECT_TRUE(Disc->IsVisible());
    EXPECT_EQ(ColorOf(Disc), FLinearColor(1.f, 1.f, 0.4f, 1.f));
    const float Size = 2.2f + 8.f * (0.3f - Hero->ParryFlashTimer);
    EXPECT_NEAR(Disc->GetRelativeScale3D().X, Size, 1e-5);
    EXPECT_GT(Size, 2.2f + 8.f * 0.09f);

    Stage.Tick(30);
    EXPECT_FALSE(Disc->IsVisible());
}

namespace
{
// Under the wheel-stage rules, with a travel camera placed like the game mode places it.
struct FViewStage : FHeroStage
{
    explicit FViewStage(bool bTravelCamera) : FHeroStage(FHeroStage::BareWheelStageRules)
    {
        AddWheel(FVector(0.0, 0.0, 0.0));
        if (bTravelCamera)
        {
            TravelCamera = Game.Spawn<ACameraActor>(FVector(0.0, 2300.0, 0.0), FRotator(0.0, -90.0, 0.0));
            Mode()->TravelCamera = TravelCamera;
        }
        Start();
    }

    APlayerCameraManager* Camera() const { return Game.Player()->PlayerCameraManager; }
    // The hero out of the wheel, to its right.
    void LeaveTheWheel() { Float(FVector2D(1200.0, -300.0)); }

    ACameraActor* TravelCamera = nullptr;
};
} // namespace

TEST(HeroView, CutsToTheWheelFirstThenBlendsToTheTravelCameraThatFollowsTheHero)
{
    FViewStage Stage(true);
    APlayerController* Player = Stage.Game.Player();
    EXPECT_EQ(Player->GetViewTarget(), Stage.Wheel);
    EXPECT_FALSE(Stage.Camera()->IsBlending());

    Stage.LeaveTheWheel();
    Stage.Tick();
    EXPECT_TRUE(Stage.Camera()->IsBlending());
    const FVector CameraAt = Stage.TravelCamera->GetActorLocation();
    EXPECT_DOUBLE_EQ(CameraAt.X, Stage.Hero->Position.X);
    EXPECT_DOUBLE_EQ(CameraAt.Y, Stage.Wheel->CameraDistance);
    EXPECT_DOUBLE_EQ(CameraAt.Z, 0.0);

    // The 0.8 s blend ends on the travel camera.
    Stage.Tick(60);
    EXPECT_EQ(Player->GetViewTarget(), Stage.TravelCamera);
    EXPECT_FALSE(Stage.Camera()->IsBlending());

    // When the engine puts the view back on the pawn, the next frame cuts back.
    Player->UnPossess();
    Stage.Game.Possess(Stage.Hero);
    ASSERT_EQ(Player->GetViewTarget(), Stage.Hero);
    Stage.Tick();
    EXPECT_EQ(Player->GetViewTarget(), Stage.TravelCamera);
    EXPECT_FALSE(Stage.Camera()->IsBlending());
}

TEST(HeroView, WithoutATravelCameraStaysOnTheFirstWheelBetweenWheels)
{
    FViewStage Stage(false);
    Stage.LeaveTheWheel();
    Stage.Tick(10);
    EXPECT_EQ(Stage.Game.Player()->GetViewTarget(), Stage.Wheel);
    EXPECT_FALSE(Stage.Camera()->IsBlending());
}
