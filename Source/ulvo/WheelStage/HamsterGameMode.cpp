/*
 * Leads the stage through two boss fights, from the first wheel over the bridge into the second.
 * StartPlay finds or builds the wheels, bosses, scenery, lights and camera before any of them
 * begins play. From then on Tick polls the state of the bosses and the hero, and one-way flags let
 * the first door, the checkpoint and the victory each happen once. Restarting reloads the level
 * with the checkpoint in its options, where InitGame reads it back.
 */
#include "WheelStage/HamsterGameMode.h"

#include "Bosses/CatBoss.h"
#include "Bosses/TwinCatBoss.h"
#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "Components/AudioComponent.h"
#include "Components/LightComponent.h"
#include "Engine/DirectionalLight.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameMath.h"
#include "Hero/HamsterPawn.h"
#include "Kismet/GameplayStatics.h"
#include "NewPlayerHandling.h"
#include "Sound/SoundBase.h"
#include "UObject/ConstructorHelpers.h"
#include "WheelStage/ArenaScenery.h"
#include "WheelStage/HamsterHUD.h"
#include "WheelStage/WheelArena.h"

using GameMath::RootLocation;

namespace
{
// One twentieth of normal speed: a hit-stop of 0.1 real seconds lets only 0.005 seconds of game
// time pass.
constexpr float HitStopDilation = 0.05f;
// The cat wakes this long into play.
constexpr float Boss1WakeDelay = 2.f;
// The twin wakes this long after the hero reaches the checkpoint.
constexpr float Boss2WakeDelay = 1.5f;
// The checkpoint is inside the second wheel, this far right of its centre line.
constexpr double CheckpointPastCentre = 50.0;
constexpr float CheckpointShake = 10.f;
constexpr float MusicFadeSeconds = 4.f;
// The travel camera stands this far in front of the first wheel, whatever the wheel's own camera does.
constexpr double TravelCameraDistance = 2300.0;
constexpr float FallbackCameraFOV = 70.f;
// The first wheel's door, and the second's, which is also the flooded one.
constexpr float DoorACenterDegrees = -60.f;
constexpr float DoorBCenterDegrees = -120.f;
constexpr float DefaultDoorHalfWidthDegrees = 25.f;
// A defeated boss's limbs rest sunk this far back and down from their rest offsets.
constexpr double SunkenLimbDepth = 300.0;
constexpr double SunkenLimbDrop = 900.0;
constexpr float MessageSeconds = 1.f;

// Spawns even where something already stands. Wheels, bosses and scenery overlap one another here,
// and a collision test could refuse or move them.
FActorSpawnParameters AlwaysSpawn()
{
    FActorSpawnParameters Parameters;
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    return Parameters;
}

// Also finds subclasses of T. With several in the world the choice depends on the iterator's
// order, so place only one where it matters.
template <class T>
T* FirstActorOf(UWorld* World)
{
    TActorIterator<T> It(World);
    return It ? *It : nullptr;
}

// A deferred spawn that always succeeds where there is room, with Tune run before construction; null and
// no tuning when the spawn fails.
template <class T, class FTune>
T* SpawnTuned(UWorld* World, const FTransform& At, FTune&& Tune)
{
    T* Actor = World->SpawnActorDeferred<T>(T::StaticClass(), At, nullptr, nullptr,
                                            ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
    if (Actor)
    {
        Tune(*Actor);
        // Construction finishes only here, so OnConstruction and BeginPlay already see the tuned
        // values. Without this call the actor would stay half spawned.
        Actor->FinishSpawning(At);
    }
    return Actor;
}

void SpawnLight(UWorld* World, const FVector& Location, const FRotator& Rotation, float Intensity,
                const FLinearColor& Color, bool bShadows)
{
    ADirectionalLight* Light = World->SpawnActor<ADirectionalLight>(Location, Rotation, AlwaysSpawn());
    ULightComponent* Component = Light ? Light->GetLightComponent() : nullptr;
    if (!Component)
    {
        return;
    }
    // A light spawned at run time has no baked lighting, so it has to be fully dynamic.
    Component->SetMobility(EComponentMobility::Movable);
    Component->SetIntensity(Intensity);
    Component->SetLightColor(Color, true);
    Component->SetCastShadows(bShadows);
}

// Replaces any message still showing and restarts its time. Without a hero the text is dropped.
void ShowMessage(AHamsterPawn* Hero, const TCHAR* Text)
{
    if (Hero)
    {
        Hero->Message = Text;
        Hero->MessageTimer = MessageSeconds;
    }
}
} // namespace

AHamsterGameMode::AHamsterGameMode()
{
    PrimaryActorTick.bCanEverTick = true;
    DefaultPawnClass = AHamsterPawn::StaticClass();
    HUDClass = AHamsterHUD::StaticClass();
    // Used to build the default wheels, and as the fallback place for the camera and lights when
    // there is no first wheel.
    WheelLocation = FVector(0.0, 0.0, 1500.0);
    WheelSpacing = 3800.f;
    static ConstructorHelpers::FObjectFinder<USoundBase> MusicFinder(
        TEXT("/Game/Music/Ultimate_Boss_Music.Ultimate_Boss_Music"));
    // Null if the asset is missing; StartMusic then does nothing.
    Boss2Music = MusicFinder.Object;
    MusicVolume = 0.7f;
}

void AHamsterGameMode::InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage)
{
    Super::InitGame(MapName, Options, ErrorMessage);
    // A missing option means 1, and others are forced into range: 0 becomes 1 and 7 becomes 2.
    StartCheckpoint = FMath::Clamp(UGameplayStatics::GetIntOption(Options, TEXT("Checkpoint"), 1), 1, 2);
    // Until the checkpoint is reached, a restart returns to where this run began.
    RestartCheckpoint = StartCheckpoint;
}

void AHamsterGameMode::HandleStartingNewPlayer(APlayerController* NewPlayer)
{
    NewPlayerHandling::StartNewPlayer(*this, NewPlayer);
}

void AHamsterGameMode::StartPlay()
{
    // Before the base starts play, so the wheels and bosses begin play already paired and placed.
    SetupWorld();
    Super::StartPlay();
}

void AHamsterGameMode::SetupWorld()
{
    UWorld* World = GetWorld();
    TArray<AWheelArena*> Arenas;
    // Sorted by X, so the leftmost wheel hosts the first fight and the next one the second.
    // Further wheels take no part.
    AWheelArena::GatherArenasByX(World, Arenas);
    if (Arenas.IsEmpty())
    {
        BuildDefaultArenas(World, WheelLocation, WheelSpacing);
        // The list was filled before the default wheels existed, so it has to be gathered again.
        AWheelArena::GatherArenasByX(World, Arenas);
    }
    Arena1 = Arenas.Num() > 0 ? Arenas[0] : nullptr;
    Arena2 = Arenas.Num() > 1 ? Arenas[1] : nullptr;
    // Must follow the two assignments above, because a boss without a wheel is given Arena1 or
    // Arena2.
    FindBosses();
    if (Arena2)
    {
        // Locked at its built orientation with the door open, so that the hero can walk in.
        Arena2->SetDoorAngle(Arena2->DoorCenterDegrees, true);
    }
    if (FArenaBridge Bridge; AWheelArena::ComputeBridge(Arena1, Arena2, Bridge))
    {
        Bridges.Add(Bridge);
    }
    // Default wheels come with their scenery; this covers a level whose wheels were placed by hand
    // without any.
    if (!FirstActorOf<AArenaScenery>(World) && Arena1)
    {
        World->SpawnActor<AArenaScenery>(RootLocation(Arena1), FRotator::ZeroRotator, AlwaysSpawn());
    }
    EnsureSunLight(World, Arena1 ? RootLocation(Arena1) : WheelLocation);
    PlaceTravelCamera();
    // A start at the second checkpoint leaves the first boss asleep, since SkipFirstFight marks it
    // defeated in the first tick.
    if (StartCheckpoint <= 1 && Boss1 && Boss1->Mode == EBossMode::Dormant)
    {
        Boss1->WakeDelay = Boss1WakeDelay;
    }
}

void AHamsterGameMode::FindBosses()
{
    UWorld* World = GetWorld();
    // Either boss may be missing. The later steps test for null, so the part of the stage that
    // depends on it just never happens.
    Boss1 = FirstActorOf<ACatBoss>(World);
    Boss2 = FirstActorOf<ATwinCatBoss>(World);
    // A boss placed with its wheel keeps it.
    if (Boss1 && !Boss1->Arena)
    {
        Boss1->Arena = Arena1;
    }
    if (Boss2 && !Boss2->Arena)
    {
        Boss2->Arena = Arena2;
    }
}

void AHamsterGameMode::PlaceTravelCamera()
{
    const FVector At = Arena1 ? RootLocation(Arena1) : WheelLocation;
    // Stands on the +Y side and looks back along -Y, square onto the play plane.
    TravelCamera = GetWorld()->SpawnActor<ACameraActor>(FVector(At.X, At.Y + TravelCameraDistance, At.Z),
                                                        FRotator(0.0, -90.0, 0.0), AlwaysSpawn());
    if (UCameraComponent* Camera = TravelCamera ? TravelCamera->GetCameraComponent() : nullptr)
    {
        Camera->SetFieldOfView(Arena1 ? Arena1->CameraFOV : FallbackCameraFOV);
        // A camera actor keeps a fixed aspect ratio by default, which would put black bars on
        // other window shapes.
        Camera->bConstrainAspectRatio = false;
    }
}

// The second wheel goes Spacing to the right of the first, at X 3800 with the default values.
// Wheels are spawned before the bosses because each boss is handed its wheel's pointer before its
// construction finishes. If a wheel failed to spawn that pointer is null, and FindBosses tries
// again.
void AHamsterGameMode::BuildDefaultArenas(UWorld* World, const FVector& Location, float Spacing)
{
    if (!World)
    {
        return;
    }
    const FTransform AtA(FRotator::ZeroRotator, Location);
    const FTransform AtB(FRotator::ZeroRotator, FVector(Location.X + Spacing, Location.Y, Location.Z));
    AWheelArena* WheelA = SpawnTuned<AWheelArena>(World, AtA,
                                                  [](AWheelArena& Wheel)
                                                  {
                                                      Wheel.DoorCenterDegrees = DoorACenterDegrees;
                                                      Wheel.DoorHalfWidthDegrees =
                                                          DefaultDoorHalfWidthDegrees;
                                                  });
    AWheelArena* WheelB = SpawnTuned<AWheelArena>(World, AtB,
                                                  [](AWheelArena& Wheel)
                                                  {
                                                      Wheel.DoorCenterDegrees = DoorBCenterDegrees;
                                                      Wheel.DoorHalfWidthDegrees =
                                                          DefaultDoorHalfWidthDegrees;
                                                      Wheel.bHasWater = true;
                                                  });
    SpawnTuned<ACatBoss>(World, AtA, [WheelA](ACatBoss& Boss) { Boss.Arena = WheelA; });
    SpawnTuned<ATwinCatBoss>(World, AtB, [WheelB](ATwinCatBoss& Boss) { Boss.Arena = WheelB; });
    World->SpawnActor<AArenaScenery>(FVector(Location.X + Spacing * 0.5, Location.Y, Location.Z),
                                     FRotator::ZeroRotator, AlwaysSpawn());
    EnsureSunLight(World, Location);
}

void AHamsterGameMode::EnsureSunLight(UWorld* World, const FVector& Location)
{
    // A single directional light in the level is enough to suppress both of these, so a level's
    // own lighting is left alone. It also makes the second call from SetupWorld harmless after the
    // default build.
    if (!World || FirstActorOf<ADirectionalLight>(World))
    {
        return;
    }
    // A warm main light with shadows, then a weaker blue one from another side without them. Only
    // the rotation matters to a directional light, not its location.
    SpawnLight(World, Location, FRotator(-40.0, -60.0, 0.0), 8.f, FLinearColor(1.f, 0.9f, 0.8f, 1.f), true);
    SpawnLight(World, Location, FRotator(-10.0, -130.0, 0.0), 2.5f, FLinearColor(0.5f, 0.6f, 1.f, 1.f),
               false);
}

void AHamsterGameMode::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    EndHitStop();
    // Runs before the door check, so that a skipped first fight has already set bDoor1Opened when
    // OpenFirstDoor looks.
    SetUpStartOnce();
    // Looked up every tick because the pawn can be absent or replaced. The steps below accept
    // null.
    AHamsterPawn* Hero = FindHero();
    OpenFirstDoor(Hero);
    ReachCheckpoint(Hero);
    WinStage(Hero);
}

void AHamsterGameMode::EndHitStop()
{
    // Hit-stop slows this tick too, so its end is measured on the undilated clock.
    if (HitStopEnd > 0.0 && UGameplayStatics::GetRealTimeSeconds(this) >= HitStopEnd)
    {
        HitStopEnd = 0.0;
        UGameplayStatics::SetGlobalTimeDilation(this, 1.f);
    }
}

// Waits for the first tick, when the bosses have begun play, so that their BeginPlay can't
// overwrite the defeated state set here. The flag is set before the test, so this is decided once
// even if a boss or wheel is missing.
void AHamsterGameMode::SetUpStartOnce()
{
    if (bStartSetupDone)
    {
        return;
    }
    bStartSetupDone = true;
    if (StartCheckpoint >= 2 && Arena1 && Boss1)
    {
        SkipFirstFight();
    }
}

// A start at the second checkpoint shows the first part of the stage finished, silently.
void AHamsterGameMode::SkipFirstFight()
{
    // True puts the wheel there at once with its door open; OpenFirstDoor passes false to let it
    // turn there visibly.
    Arena1->SetDoorAngle(Arena1->DoorCenterDegrees, true);
    Boss1->Mode = EBossMode::Defeated;
    // Phases count from 0, so three health entries make 2 the last phase.
    Boss1->Phase = Boss1->PhaseMaxHealth.Num() - 1;
    Boss1->Health = 0.f;
    Boss1->WakeDelay = -1.f;
    const FVector Center = Boss1->Arena ? RootLocation(Boss1->Arena) : RootLocation(Boss1);
    for (FBossLimb& Limb : Boss1->Limbs)
    {
        Limb.State = ELimbState::Rest;
        // A mirrored limb has its X offset multiplied by its side: an offset of 200 on side -1
        // rests at -200.
        const double RestX = Limb.bMirrorRest ? Limb.RestOffset.X * Limb.Side : Limb.RestOffset.X;
        Limb.Pos = FVector(Center.X + RestX, Center.Y + Limb.RestOffset.Y - SunkenLimbDepth,
                           Center.Z + Limb.RestOffset.Z - SunkenLimbDrop);
    }
    // The fields were written directly, so the boss has to be told of its phase, and only once
    // they are all set.
    Boss1->OnPhaseChanged(Boss1->Phase);
    // Keeps OpenFirstDoor from treating this defeat as a fresh win, with its message and refilled
    // hearts.
    bDoor1Opened = true;
}

AHamsterPawn* AHamsterGameMode::FindHero() const
{
    return Cast<AHamsterPawn>(UGameplayStatics::GetPlayerPawn(this, 0));
}

void AHamsterGameMode::OpenFirstDoor(AHamsterPawn* Hero)
{
    // Waits for the defeat itself, not for the hero: the door opens even if there is no pawn at
    // that moment, and only the healing and the message are lost.
    if (bDoor1Opened || !Boss1 || Boss1->Mode != EBossMode::Defeated || !Arena1)
    {
        return;
    }
    bDoor1Opened = true;
    // The wheel turns back to its built orientation and opens the door on arrival.
    Arena1->SetDoorAngle(Arena1->DoorCenterDegrees, false);
    if (Hero)
    {
        Hero->Hearts = Hero->MaxHearts;
        ShowMessage(Hero, TEXT("THE DOOR OPENS..."));
    }
}

void AHamsterGameMode::ReachCheckpoint(AHamsterPawn* Hero)
{
    // The null tests must stay ahead of IsInsideSecondWheel, which uses Arena2 unchecked.
    if (bCheckpointReached || !Hero || !Arena2 || !Boss2 || !IsInsideSecondWheel(*Hero))
    {
        return;
    }
    bCheckpointReached = true;
    // From here on a restart skips the first fight.
    RestartCheckpoint = 2;
    // The wheel closes behind the hero, spins freely and floods.
    Arena2->Shake = FMath::Max(Arena2->Shake, CheckpointShake);
    // All three are cleared together: a wheel still locked or still seeking its door would not be
    // free to spin.
    Arena2->bDoorOpen = false;
    Arena2->bSeekingDoor = false;
    Arena2->bLocked = false;
    // Only a wheel with water floods. Draining is switched off along with it so that the two never
    // run at once.
    Arena2->bWaterRising = Arena2->bHasWater;
    if (Arena2->bHasWater)
    {
        Arena2->bWaterDraining = false;
    }
    // A boss that is already awake keeps its own timing.
    if (Boss2->Mode == EBossMode::Dormant)
    {
        Boss2->WakeDelay = Boss2WakeDelay;
    }
    StartMusic();
    ShowMessage(Hero, TEXT("CHECKPOINT"));
}

bool AHamsterGameMode::IsInsideSecondWheel(const AHamsterPawn& Hero) const
{
    // Being within the radius is not enough. The hero comes from the left, so the extra X test has
    // the hero cross the middle before the door shuts: with the wheel at X 3800, past 3850.
    const FVector2D Centre = GameMath::CenterInPlane(Arena2);
    return FVector2D::Distance(Centre, Hero.Position) < Arena2->Radius &&
           Hero.Position.X > Centre.X + CheckpointPastCentre;
}

void AHamsterGameMode::StartMusic()
{
    // An existing component means the music has already been started, so a second call can't layer
    // another copy over it.
    if (!Boss2Music || MusicComponent)
    {
        return;
    }
    // The last false turns off auto-destroy. The component has to outlive the end of the track,
    // because OnMusicFinished plays it again.
    MusicComponent =
        UGameplayStatics::SpawnSound2D(this, Boss2Music, MusicVolume, 1.f, 0.f, nullptr, false, false);
    if (MusicComponent)
    {
        MusicComponent->OnAudioFinished.AddDynamic(this, &AHamsterGameMode::OnMusicFinished);
    }
}

void AHamsterGameMode::WinStage(AHamsterPawn* Hero)
{
    if (bVictory || !Boss2 || Boss2->Mode != EBossMode::Defeated || !Arena2)
    {
        return;
    }
    // Set first, as the boss stays defeated and this would otherwise run again every tick,
    // restarting the fade each time.
    bVictory = true;
    // The way out opens and the water drains.
    Arena2->SetDoorAngle(Arena2->DoorCenterDegrees, false);
    Arena2->bWaterRising = false;
    Arena2->bWaterDraining = true;
    ShowMessage(Hero, TEXT("VICTORY!"));
    if (MusicComponent)
    {
        // Set before the fade, because the end of a fade also reports the audio as finished, and
        // OnMusicFinished would start the track over.
        bMusicStopping = true;
        MusicComponent->FadeOut(MusicFadeSeconds, 0.f, EAudioFaderCurve::Linear);
    }
}

void AHamsterGameMode::HitStop(float Seconds)
{
    UGameplayStatics::SetGlobalTimeDilation(this, HitStopDilation);
    // Overlapping hits keep the later end. With an end at 10.3, a hit of 0.1 seconds at 10.1 would
    // end at 10.2, so 10.3 stays.
    HitStopEnd = FMath::Max(HitStopEnd, UGameplayStatics::GetRealTimeSeconds(this) + Seconds);
}

void AHamsterGameMode::RestartAtCheckpoint()
{
    // The level changes some time after OpenLevel returns, and a track that ends in between must
    // not start again.
    bEndingPlay = true;
    const FString Options = FString::Printf(TEXT("Checkpoint=%d"), RestartCheckpoint);
    // The name is taken without the editor's play prefix. The true before the options drops the
    // old ones, so only the new Checkpoint value reaches InitGame.
    UGameplayStatics::OpenLevel(this, FName(*UGameplayStatics::GetCurrentLevelName(this, true)), true,
                                Options);
}

void AHamsterGameMode::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Covers the ways out that don't pass through RestartAtCheckpoint, and comes before the base
    // call so that sounds stopped during teardown are not restarted.
    bEndingPlay = true;
    Super::EndPlay(EndPlayReason);
}

void AHamsterGameMode::OnMusicFinished()
{
    // A map on its way out (restart, travel) keeps its music stopped.
    if (!MusicComponent || bMusicStopping || bEndingPlay || MusicComponent->IsBeingDestroyed())
    {
        return;
    }
    // Loops the track by hand, from its beginning, for as long as the second fight lasts.
    MusicComponent->Play(0.f);
}
