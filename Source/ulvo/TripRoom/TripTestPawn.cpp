#include "TripRoom/TripTestPawn.h"

#include "Camera/CameraComponent.h"
#include "GameFramework/PlayerController.h"
#include "InputKeys.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetSystemLibrary.h"
#include "TripRoom/FractalTripComponent.h"

using InputKeys::AnyDown;
using InputKeys::AnyJustPressed;

namespace
{
// Movement never sees more than this in one frame; the demonstrations, the threat test and the sprite
// take the frame time as it comes.
constexpr float MaxFrameTime = 0.05f;
constexpr float StickDeadZone = 0.2f;
// Where the room starts the body, and where the cross demonstration starts it instead.
constexpr double StartX = -700.0;
constexpr double CrossDemoStartX = 150.0;
// A landing faster than BounceThreshold squashes the body by this much per unit of speed, within bounds.
constexpr float LandingSquashPerSpeed = 0.0004f;
constexpr float MinLandingSquash = 0.15f;
constexpr float MaxLandingSquash = 0.5f;
constexpr float JumpSquash = -0.35f;
// Within this of the floor the body counts as standing on it.
constexpr double GroundedSlack = 0.5;

const TCHAR* const MainMenuMap = TEXT("/Game/Maps/MainMenu");
} // namespace

ATripTestPawn::ATripTestPawn()
{
    FloorZ = 0.f;
    WallX = 1200.f;
    CameraDistance = 1150.f;

    // The camera keeps its own place in the world; the pawn moves it every frame.
    Camera = CreateDefaultSubobject<UCameraComponent>(TEXT("Camera"));
    Camera->SetupAttachment(SceneRoot);
    Camera->SetAbsolute(true, true, true);
    Camera->bUsePawnControlRotation = false;
    Camera->FieldOfView = 60.f;
    Trip = CreateDefaultSubobject<UFractalTripComponent>(TEXT("Trip"));
}

void ATripTestPawn::BeginPlay()
{
    AHamsterPawn::BeginPlay();
    BuildSprite();
    RoomPos = FVector2D(StartX, RestHeight());
    MoveActorToRoomPos();
    Trip->SetCamera(Camera);
    Trip->OnTripPeak.AddUObject(this, &ATripTestPawn::OnTripPeak);
    const FString CommandLine = UKismetSystemLibrary::GetCommandLine();
    bTripDemo = UKismetSystemLibrary::ParseParam(CommandLine, TEXT("TripDemo"));
    bCrossDemo = UKismetSystemLibrary::ParseParam(CommandLine, TEXT("CrossDemo"));
    if (bCrossDemo)
    {
        // The actor follows on the first tick.
        RoomPos.X = CrossDemoStartX;
    }
    CameraLocation = CameraTarget();
    PlaceCamera();
    ShowHelpLine();
}

void ATripTestPawn::OnTripPeak(uint8 Kind, const FVector& Location)
{
    if (Kind == 0)
    {
        return;
    }
    // Under full cover: the move is never seen, and the camera jumps with it.
    RoomPos = FVector2D(Location.X, Location.Z);
    RoomVel = FVector2D(0.0, 0.0);
    bSnapCamera = true;
}

void ATripTestPawn::Tick(float DeltaSeconds)
{
    // None of the hero's own frame runs here.
    AActor::Tick(DeltaSeconds);
    const float H = FMath::Min(DeltaSeconds, MaxFrameTime);
    RunTripDemo(DeltaSeconds);
    RunCrossDemo(DeltaSeconds);
    RunThreatTest(DeltaSeconds);
    FRoomInput Input;
    if (!ReadRoomKeys(Input))
    {
        return;
    }
    Steer(H, Input);
    JumpAndCut(Input);
    MoveInRoom(H);
    MoveActorToRoomPos();
    PoseBody(H);
    AnimateSprite(DeltaSeconds);
    FollowWithCamera(H);
}

bool ATripTestPawn::ReadRoomKeys(FRoomInput& Input)
{
    APlayerController* Controller = Cast<APlayerController>(GetController());
    if (!Controller)
    {
        return true;
    }
    if (AnyJustPressed(Controller,
                       {EKeys::Escape, EKeys::Gamepad_FaceButton_Right, EKeys::Gamepad_Special_Left}))
    {
        UGameplayStatics::OpenLevel(this, FName(MainMenuMap), true, FString());
        return false;
    }
    if (AnyJustPressed(Controller, {EKeys::R, EKeys::Gamepad_Special_Right}))
    {
        Controller->RestartLevel();
        return false;
    }
    if (AnyJustPressed(Controller, {EKeys::T, EKeys::Gamepad_FaceButton_Left}))
    {
        ThreatTestTime = 0.f;
    }
    if (AnyJustPressed(Controller, {EKeys::F, EKeys::Gamepad_FaceButton_Top}))
    {
        // Refused while a trip runs: the press is lost.
        Trip->StartTrip(0, FVector::ZeroVector);
    }
    float Axis = Controller->GetInputAnalogKeyState(EKeys::Gamepad_LeftX);
    if (FMath::Abs(Axis) < StickDeadZone)
    {
        Axis = 0.f;
    }
    if (AnyDown(Controller, {EKeys::D, EKeys::Right, EKeys::Gamepad_DPad_Right}))
    {
        Axis += 1.f;
    }
    if (AnyDown(Controller, {EKeys::A, EKeys::Left, EKeys::Gamepad_DPad_Left}))
    {
        Axis -= 1.f;
    }
    Input.Axis = FMath::Clamp(Axis, -1.f, 1.f);
    const std::initializer_list<FKey> JumpKeys = {EKeys::SpaceBar, EKeys::W, EKeys::Up,
                                                  EKeys::Gamepad_FaceButton_Bottom};
    Input.bJumpHeld = AnyDown(Controller, JumpKeys);
    Input.bJumpPressed = AnyJustPressed(Controller, JumpKeys);
    return true;
}

void ATripTestPawn::Steer(float DeltaSeconds, FRoomInput& Input)
{
    // A trip freezes the controls until it has faded; on the ground the body slows to a stop.
    float Rate = 0.f;
    if (Trip->IsTripping())
    {
        Input = FRoomInput();
        Rate = bRoomGrounded ? GroundFriction : 0.f;
    }
    else if (Input.Axis != 0.f)
    {
        Rate = bRoomGrounded ? GroundAccel : AirAccel;
    }
    else
    {
        Rate = bRoomGrounded ? GroundFriction : 0.f;
    }
    const double TargetSpeed = Input.Axis * RunSpeed;
    const double MaxStep = DeltaSeconds * Rate;
    const double Gap = TargetSpeed - RoomVel.X;
    RoomVel.X = FMath::Abs(Gap) > MaxStep ? RoomVel.X + FMath::Sign(Gap) * MaxStep : TargetSpeed;
    if (Input.Axis != 0.f)
    {
        Facing = FMath::Sign(Input.Axis);
    }
}

void ATripTestPawn::JumpAndCut(const FRoomInput& Input)
{
    // No coyote time and no jump buffer here: a jump leaves the floor or nothing happens.
    if (Input.bJumpPressed && bRoomGrounded)
    {
        bRoomGrounded = false;
        bJumpRising = true;
        Squash = JumpSquash;
        RoomVel.Y = JumpSpeed;
    }
    if (bJumpRising && !Input.bJumpHeld && RoomVel.Y > 0.0)
    {
        RoomVel.Y *= JumpCutMultiplier;
        bJumpRising = false;
    }
    if (RoomVel.Y <= 0.0)
    {
        bJumpRising = false;
    }
}

void ATripTestPawn::MoveInRoom(float DeltaSeconds)
{
    RoomVel.Y -= Gravity * DeltaSeconds;
    RoomPos += RoomVel * DeltaSeconds;
    if (RoomPos.Y <= RestHeight())
    {
        if (RoomVel.Y < -BounceThreshold)
        {
            const float Landing = FMath::Clamp(static_cast<float>(-LandingSquashPerSpeed * RoomVel.Y),
                                               MinLandingSquash, MaxLandingSquash);
            Squash = FMath::Max(Squash, Landing);
        }
        RoomPos.Y = RestHeight();
        RoomVel.Y = 0.0;
    }
    bRoomGrounded = RoomPos.Y <= RestHeight() + GroundedSlack;
    // A wall stops the body at once.
    const double Limit = WallX - BodyRadius;
    if (FMath::Abs(RoomPos.X) > Limit)
    {
        RoomVel.X = 0.0;
        RoomPos.X = FMath::Clamp(RoomPos.X, -Limit, Limit);
    }
}

void ATripTestPawn::MoveActorToRoomPos()
{
    FHitResult Hit;
    K2_SetActorLocation(FVector(RoomPos.X, 0.0, RoomPos.Y), false, Hit, false);
}
