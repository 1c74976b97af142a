/*
 * Registers the two test classes with the engine and builds the test boss's body, one paw and one
 * head, from plain spheres hung on the boss's root. Each limb is filled in as a local value and
 * then handed to AddLimb.
 */
#include "BossTestStage.h"

#include "ShapeHelpers.h"

IMPLEMENT_CLASS_INTRINSIC(ATestBoss)
IMPLEMENT_CLASS_INTRINSIC(ATestCat)

void ATestBoss::BuildBody()
{
    // A paw beside the wheel on a mirrored arm, and a head behind it with a jaw: the cat's tuning.
    FBossLimb PawLimb;
    PawLimb.Root = AddPart(this, SceneRoot, TEXT("PawRoot"));
    PawLimb.FlashMesh = AddShape(this, PawLimb.Root, SphereMesh, ShapeMaterial, FVector::ZeroVector,
                                 FQuat::Identity, FVector(3.2, 2.6, 2.6), FLinearColor::White);
    PawLimb.RestOffset = FVector(GetArenaRadius() + 250.0, -900.0, 650.0);
    PawLimb.bMirrorRest = true;
    PawLimb.ArmAnchor = FVector(650.0, -1600.0, 250.0);
    PawLimb.bMirrorAnchor = true;
    PawLimb.ArmThickness = 2.2f;
    // The paw has to be added first and the head second: ATestBoss::Paw and ATestBoss::Head are
    // fixed at 0 and 1 and index Limbs directly.
    AddLimb(PawLimb);

    FBossLimb HeadLimb;
    HeadLimb.Root = AddPart(this, SceneRoot, TEXT("HeadRoot"));
    HeadLimb.FlashMesh = AddShape(this, HeadLimb.Root, SphereMesh, ShapeMaterial, FVector::ZeroVector,
                                  FQuat::Identity, FVector(15.0, 13.0, 12.0), FLinearColor::Gray);
    HeadLimb.Jaw = AddPart(this, HeadLimb.Root, TEXT("Jaw"));
    HeadLimb.Jaw->SetRelativeLocation(FVector(0.0, 520.0, -330.0));
    HeadLimb.RestOffset = FVector(0.0, -1500.0, 1050.0);
    HeadLimb.HitRadius = 380.f;
    HeadLimb.BiteScale = 0.45f;
    HeadLimb.JawDrop = 170.f;
    HeadLimb.bIsHead = true;
    AddLimb(HeadLimb);
}
