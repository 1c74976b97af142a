// A pawn's camera: found among its components by class, and looking along its own rotation or its
// controller's.
#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/PrimitiveComponent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameTestWorld.h"

#include <gtest/gtest.h>

namespace
{
// Two cameras under one root give a search by class a first and a second to choose between. The
// order of creation matters: the tests expect Camera, made before Second, to be the one found.
class ACameraPawn : public APawn
{
    DECLARE_CLASS_INTRINSIC(ACameraPawn, APawn, CLASS_None, "/Script/EngineTests")

public:
    ACameraPawn()
    {
        RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
        Camera = CreateDefaultSubobject<UCameraComponent>(TEXT("Camera"));
        Camera->SetupAttachment(RootComponent);
        Second = CreateDefaultSubobject<UCameraComponent>(TEXT("Second"));
        Second->SetupAttachment(RootComponent);
    }

    UCameraComponent* Camera = nullptr;
    UCameraComponent* Second = nullptr;
};

IMPLEMENT_CLASS_INTRINSIC(ACameraPawn)
} // namespace

TEST(PawnCamera, GetComponentByClassFindsTheFirstComponentOfTheClassOrASubclass)
{
    FGameTestWorld Game;
    ACameraPawn* Pawn = Game.Spawn<ACameraPawn>();
    EXPECT_EQ(Pawn->GetComponentByClass(UCameraComponent::StaticClass()), Pawn->Camera);
    EXPECT_EQ(Pawn->GetComponentByClass<UCameraComponent>(), Pawn->Camera);
    // The root is the first scene component; cameras are scene components too.
    EXPECT_EQ(Pawn->GetComponentByClass(USceneComponent::StaticClass()), Pawn->GetRootComponent());
    // Nothing on this pawn is a primitive component, so a class without a match gives null, and so
    // does a null class.
    EXPECT_EQ(Pawn->GetComponentByClass(UPrimitiveComponent::StaticClass()), nullptr);
    EXPECT_EQ(Pawn->GetComponentByClass(nullptr), nullptr);
}

TEST(PawnCamera, ACameraUsingTheControlRotationLooksWhereTheControllerLooks)
{
    FGameTestWorld Game;
    ACameraPawn* Pawn = Game.Spawn<ACameraPawn>();
    // Yaw -90 is far from the controller's 45 set below, so the view shows plainly which of the
    // two rotations it came from.
    Pawn->Camera->SetWorldRotation(FRotator(0.0, -90.0, 0.0));
    Game.Possess(Pawn);
    Game.Player()->SetControlRotation(FRotator(-20.0, 45.0, 0.0));
    Game.Tick();
    // Off by default: the camera keeps its own rotation.
    EXPECT_TRUE(Game.Player()->PlayerCameraManager->GetCameraRotation().Equals(FRotator(0.0, -90.0, 0.0)));

    Pawn->Camera->bUsePawnControlRotation = true;
    // The flag alone is changed between the two ticks, so the new view can come from nothing else.
    Game.Tick();
    EXPECT_TRUE(Game.Player()->PlayerCameraManager->GetCameraRotation().Equals(FRotator(-20.0, 45.0, 0.0)));
    // The control rotation reaches the component itself and not just the view: its own world
    // rotation has gone from yaw -90 to pitch -20, yaw 45.
    EXPECT_TRUE(Pawn->Camera->GetComponentRotation().Equals(FRotator(-20.0, 45.0, 0.0)));
}
