/*
 * Shows a spinning, lit and labelled cube, and starts the trip of the player's pawn when that pawn
 * enters a rectangle around the actor's root. The constructor builds the components, but colour
 * and label reach them only at BeginPlay, so a spawner can still change both before then. Each
 * tick moves the cube, counts down a temporary message and only then looks for the pawn, so a
 * message put up in this tick keeps its full time.
 */
#include "TripRoom/TripSaveBox.h"

#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Components/TextRenderComponent.h"
#include "Engine/StaticMesh.h"
#include "GameFramework/Pawn.h"
#include "GameMath.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"
#include "TripRoom/FractalTripComponent.h"
#include "UObject/ConstructorHelpers.h"

#include <cmath>

namespace
{
const FName ColorParameter(TEXT("Color"));

constexpr double CubeScale = 1.2;
// The light stands in front of the box, toward the camera.
const FVector LightOffset(0.0, 160.0, 40.0);
constexpr float LightIntensity = 6000.f;
constexpr float LightRadius = 700.f;
// The label floats above the cube, turned to face the camera.
const FVector TextOffset(0.0, 0.0, 135.0);
const FRotator TextFacingCamera(0.0, 90.0, 0.0);
constexpr float TextWorldSize = 46.f;

// A full turn takes 360 / 40 = 9 seconds. BobRate is in radians per second, so one bob of 10 units
// up and down lasts about 3.1 seconds.
constexpr float SpinDegreesPerSecond = 40.f;
constexpr float BobHeight = 10.f;
constexpr float BobRate = 2.f;

// Slightly longer than a trip at its default times, 0.9 + 0.8 + 1.0 = 2.7 seconds, so the label
// returns after the picture has cleared.
constexpr float MessageSeconds = 3.f;
const TCHAR* const SavedMessage = TEXT("SAVED!");
const TCHAR* const TeleportMessage = TEXT("WHOOOSH");
} // namespace

ATripSaveBox::ATripSaveBox()
{
    PrimaryActorTick.bCanEverTick = true;
    Label = TEXT("SAVE");
    Color = FLinearColor(0.2f, 0.9f, 1.f, 1.f);
    HalfSize = FVector2D(90.0, 110.0);
    bTeleport = false;
    TeleportDestination = FVector::ZeroVector;

    // The finders work only inside a constructor; being static, they look the assets up once for
    // the whole class.
    static ConstructorHelpers::FObjectFinder<UStaticMesh> CubeFinder(TEXT("/Engine/BasicShapes/Cube.Cube"));
    static ConstructorHelpers::FObjectFinder<UMaterialInterface> MaterialFinder(
        TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));
    BoxMaterial = MaterialFinder.Object;

    SceneRoot = CreateDefaultSubobject<USceneComponent>(TEXT("SceneRoot"));
    SceneRoot->SetMobility(EComponentMobility::Movable);
    SetRootComponent(SceneRoot);

    Cube = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Cube"));
    Cube->SetMobility(EComponentMobility::Movable);
    Cube->SetupAttachment(SceneRoot);
    Cube->SetStaticMesh(CubeFinder.Object);
    // The pawn passes through the cube; entering is judged by WatchForPawn's rectangle alone.
    Cube->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Cube->SetRelativeScale3D(FVector(CubeScale));

    Light = CreateDefaultSubobject<UPointLightComponent>(TEXT("Light"));
    Light->SetMobility(EComponentMobility::Movable);
    Light->SetupAttachment(SceneRoot);
    Light->SetRelativeLocation(LightOffset);
    Light->SetIntensity(LightIntensity);
    Light->SetAttenuationRadius(LightRadius);
    Light->SetCastShadows(false);

    Text = CreateDefaultSubobject<UTextRenderComponent>(TEXT("Text"));
    Text->SetMobility(EComponentMobility::Movable);
    Text->SetupAttachment(SceneRoot);
    Text->SetRelativeLocation(TextOffset);
    Text->SetRelativeRotation(TextFacingCamera);
    Text->SetHorizontalAlignment(EHTA_Center);
    Text->SetWorldSize(TextWorldSize);
}

void ATripSaveBox::BeginPlay()
{
    Super::BeginPlay();
    if (BoxMaterial)
    {
        // An instance for each box, so that its colour does not touch the shared material. Without
        // a material the light and label still take the colour.
        MID = Cube->CreateAndSetMaterialInstanceDynamicFromMaterial(0, BoxMaterial);
        if (MID)
        {
            MID->SetVectorParameterValue(ColorParameter, Color);
        }
    }
    Light->SetLightColor(Color, true);
    Text->SetText(Label);
    Text->SetTextRenderColor(Color.ToFColor(true));
}

void ATripSaveBox::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    SpinAndBob(DeltaSeconds);
    RestoreLabel(DeltaSeconds);
    WatchForPawn();
}

void ATripSaveBox::SpinAndBob(float DeltaSeconds)
{
    // The pose is worked out from the total time, so uneven frames add no drift to the bob.
    AnimTime += DeltaSeconds;
    Cube->SetRelativeRotation(FRotator(0.0, SpinDegreesPerSecond * AnimTime, 0.0));
    Cube->SetRelativeLocation(FVector(0.0, 0.0, BobHeight * std::sin(BobRate * AnimTime)));
}

void ATripSaveBox::RestoreLabel(float DeltaSeconds)
{
    if (LabelRestoreTimer <= 0.f)
    {
        return;
    }
    LabelRestoreTimer -= DeltaSeconds;
    // True only in the tick the timer runs out, so the label is set back once and not every frame.
    if (LabelRestoreTimer <= 0.f)
    {
        Text->SetText(Label);
    }
}

void ATripSaveBox::WatchForPawn()
{
    APawn* Pawn = UGameplayStatics::GetPlayerPawn(this, 0);
    // Without a pawn bPawnInside keeps its last value.
    if (!Pawn)
    {
        return;
    }
    // The actors' roots, not the bobbing cube; depth does not count.
    const FVector2D PawnAt = GameMath::CenterInPlane(Pawn);
    const FVector2D BoxAt = GameMath::CenterInPlane(this);
    // The edge counts as inside: for a box at X -250 with a half width of 90, a pawn at -340 is in
    // and one at -341 is out.
    if (FMath::Abs(PawnAt.X - BoxAt.X) > HalfSize.X || FMath::Abs(PawnAt.Y - BoxAt.Y) > HalfSize.Y)
    {
        bPawnInside = false;
        return;
    }
    if (!bPawnInside)
    {
        bPawnInside = true;
        Trigger(Pawn);
    }
}

void ATripSaveBox::Trigger(APawn* Pawn)
{
    // Refused during a trip, or a pawn with no trip: the entry is spent all the same.
    UFractalTripComponent* Trip = Pawn->GetComponentByClass<UFractalTripComponent>();
    // Kind 1 sends the pawn to the destination at the trip's peak; with Kind 0 the pawn ignores
    // the destination passed along.
    if (Trip && Trip->StartTrip(bTeleport ? 1 : 0, TeleportDestination))
    {
        Text->SetText(FString(bTeleport ? TeleportMessage : SavedMessage));
        LabelRestoreTimer = MessageSeconds;
    }
}
