// The order in which the engine starts a map and lets actors join play.
#include "CaseNames.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameTestWorld.h"

#include <gtest/gtest.h>

namespace
{
// One log shared by the actor, pawn, HUD and game mode below, so events from different classes can
// be compared in one order.
TArray<FString>& Events()
{
    static TArray<FString> Log;
    return Log;
}

class ALoggingActor : public AActor
{
    DECLARE_CLASS_INTRINSIC(ALoggingActor, AActor, CLASS_None, "/Script/EngineTests")

public:
    // The root gives the actor a transform, and the component tests below attach their children to
    // it.
    ALoggingActor() { RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root")); }
    void OnConstruction(const FTransform&) override { Events().Add(GetName() + TEXT(" construct")); }
    // Logs after the base class has run, so the entry means that the actor's own BeginPlay step is
    // done.
    void BeginPlay() override
    {
        Super::BeginPlay();
        Events().Add(GetName() + TEXT(" begin"));
    }
    int32 Marker = 0;
};

class ALoggingPawn : public APawn
{
    DECLARE_CLASS_INTRINSIC(ALoggingPawn, APawn, CLASS_None, "/Script/EngineTests")

public:
    void BeginPlay() override
    {
        Super::BeginPlay();
        Events().Add(TEXT("pawn begin"));
    }
    // The entry follows the base call, so it lands after whatever possession itself triggers in
    // the log.
    void PossessedBy(AController* NewController) override
    {
        Super::PossessedBy(NewController);
        Events().Add(TEXT("pawn possessed"));
    }
};

class ALoggingHUD : public AHUD
{
    DECLARE_CLASS_INTRINSIC(ALoggingHUD, AHUD, CLASS_None, "/Script/EngineTests")

public:
    void BeginPlay() override
    {
        Super::BeginPlay();
        Events().Add(TEXT("hud begin"));
    }
};

class ALoggingGameMode : public AGameModeBase
{
    DECLARE_CLASS_INTRINSIC(ALoggingGameMode, AGameModeBase, CLASS_None, "/Script/EngineTests")

public:
    ALoggingGameMode()
    {
        // Chosen in the constructor, so the classes are set before the mode brings in a player;
        // the pawn and HUD then write to the same log.
        DefaultPawnClass = ALoggingPawn::StaticClass();
        HUDClass = ALoggingHUD::StaticClass();
    }
    void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage) override
    {
        Super::InitGame(MapName, Options, ErrorMessage);
        // The options are part of the entry, so the test also sees that the part of the URL after
        // the map name reaches the mode.
        Events().Add(FString(TEXT("init ")) + Options);
    }
    void HandleStartingNewPlayer(APlayerController* NewPlayer) override
    {
        // Logged before the base call, which is where the pawn is spawned and possessed. The entry
        // therefore tells whether the HUD existed before the pawn did. A null player is logged as
        // being without a HUD.
        Events().Add(NewPlayer && NewPlayer->GetHUD() ? TEXT("player with hud") : TEXT("player without hud"));
        Super::HandleStartingNewPlayer(NewPlayer);
        Events().Add(TEXT("player started"));
    }
    void StartPlay() override
    {
        // This entry and "started" enclose the base call, so the begin events logged between them
        // must have happened inside StartPlay.
        Events().Add(TEXT("start play"));
        // Actors the mode builds before play join play with everyone else.
        GetWorld()->SpawnActor<ALoggingActor>(ALoggingActor::StaticClass(), FVector::ZeroVector,
                                              FRotator::ZeroRotator);
        Super::StartPlay();
        Events().Add(TEXT("started"));
    }
};

IMPLEMENT_CLASS_INTRINSIC(ALoggingActor)
IMPLEMENT_CLASS_INTRINSIC(ALoggingPawn)
IMPLEMENT_CLASS_INTRINSIC(ALoggingHUD)
IMPLEMENT_CLASS_INTRINSIC(ALoggingGameMode)

class FLoggingMap : public ::testing::Test
{
protected:
    // The log outlives each test, so it is emptied before the fixture's tests, which check its
    // contents by position.
    void SetUp() override { Events().Reset(); }
};
} // namespace

TEST_F(FLoggingMap, StartsInTheEngineOrder)
{
    FGameTestWorld::InitProcess();
    UGameEngine* Engine = NewObject<UGameEngine>();
    FMapEntry Entry;
    // The map is registered under its long name but loaded below as "Logging", so the lookup also
    // has to work by the last part of the path.
    Entry.LongName = TEXT("/Game/Test/Logging");
    // The mode is named without the A prefix of its C++ class, as are the actor names in the
    // expected log.
    Entry.GameMode = TEXT("LoggingGameMode");
    Engine->GetMapTable().Add(Entry);
    Engine->Init(UGameEngine::FSettings(), nullptr, nullptr);
    FString Error;
    ASSERT_TRUE(Engine->LoadMap(TEXT("Logging?Checkpoint=2"), Error)) << *Error;

    // The pawn is possessed before play starts, but it begins only inside StartPlay. The begin
    // events come in spawn order: the HUD, then the pawn, then the actor that the mode spawned
    // last. That actor is constructed at once, yet its begin waits for the others.
    const TArray<FString> Expected = {TEXT("init ?Checkpoint=2"),
                                      TEXT("player with hud"),
                                      TEXT("pawn possessed"),
                                      TEXT("player started"),
                                      TEXT("start play"),
                                      TEXT("LoggingActor_0 construct"),
                                      TEXT("hud begin"),
                                      TEXT("pawn begin"),
                                      TEXT("LoggingActor_0 begin"),
                                      TEXT("started")};
    // The counts must match before the loop, which uses one index for both arrays.
    ASSERT_EQ(Events().Num(), Expected.Num());
    for (int32 Index = 0; Index < Expected.Num(); ++Index)
    {
        EXPECT_EQ(Events()[Index], Expected[Index]) << "event " << Index;
    }
    // The engine is shut down before its object is destroyed. Both are done by hand because this
    // test does not use FGameTestWorld to own the engine.
    Engine->Shutdown();
    DestroyObject(Engine);
}

TEST_F(FLoggingMap, ActorsSpawnedDuringPlayBeginInsideTheSpawnAndDeferredOnesAtFinish)
{
    FGameTestWorld Game;
    // The world is already in play, so the spawn must return an actor that has been constructed
    // and has begun.
    ALoggingActor* Immediate = Game.Spawn<ALoggingActor>();
    ASSERT_NE(Immediate, nullptr);
    EXPECT_TRUE(Immediate->HasActorBegunPlay());
    EXPECT_EQ(Events().Last(), Immediate->GetName() + TEXT(" begin"));

    const FTransform Where(FVector(100, 0, 50));
    ALoggingActor* Deferred =
        Game.World()->SpawnActorDeferred<ALoggingActor>(ALoggingActor::StaticClass(), Where);
    ASSERT_NE(Deferred, nullptr);
    EXPECT_FALSE(Deferred->HasActorBegunPlay());
    // Between the deferred spawn and FinishSpawning the actor exists but has neither been
    // constructed nor begun, which leaves room to set its members first.
    Deferred->Marker = 7;
    // Counting from here keeps the check independent of what the earlier spawn logged. Finishing
    // must add two entries, the construction and then the begin.
    const int32 Before = Events().Num();
    Deferred->FinishSpawning(Where);
    ASSERT_EQ(Events().Num(), Before + 2);
    EXPECT_EQ(Events()[Before], Deferred->GetName() + TEXT(" construct"));
    EXPECT_TRUE(Deferred->HasActorBegunPlay());
    EXPECT_EQ(Deferred->GetActorLocation(), FVector(100, 0, 50));
}

TEST_F(FLoggingMap, DestroyedActorsLeaveIterationAtOnceAndReadAsInvalidAfterTheFrame)
{
    FGameTestWorld Game;
    ALoggingActor* First = Game.Spawn<ALoggingActor>();
    ALoggingActor* Second = Game.Spawn<ALoggingActor>();
    ALoggingActor* Third = Game.Spawn<ALoggingActor>();
    // No tick follows before the loop, so the actor is still in memory and the iterator itself has
    // to pass over it.
    First->Destroy();
    TArray<AActor*> Seen;
    for (TActorIterator<ALoggingActor> It(Game.World()); It; ++It)
    {
        Seen.Add(*It);
    }
    // The survivors must come in spawn order, and the count is asserted first because the next
    // lines index the array.
    ASSERT_EQ(Seen.Num(), 2);
    EXPECT_EQ(Seen[0], Second);
    EXPECT_EQ(Seen[1], Third);
    EXPECT_FALSE(IsValid(First));
    Game.Tick();
    EXPECT_FALSE(IsValid(First));
    EXPECT_TRUE(IsValid(Second));
}

TEST(SceneComponents, VisibilityIsEachComponentsOwnUnlessPropagated)
{
    FGameTestWorld Game;
    ALoggingActor* Actor = Game.Spawn<ALoggingActor>();
    USceneComponent* Child = NewObject<USceneComponent>(Actor);
    Child->SetupAttachment(Actor->GetRootComponent());
    Child->RegisterComponent();

    // Without the second argument the change stays on the root, so the child still reports its own
    // flag as visible.
    Actor->GetRootComponent()->SetVisibility(false);
    EXPECT_TRUE(Child->IsVisible());
    Actor->GetRootComponent()->SetVisibility(false, true);
    EXPECT_FALSE(Child->IsVisible());
    Actor->GetRootComponent()->SetVisibility(true, true);
    // Hiding the actor does not touch the flags of its components. IsVisible reads the child's own
    // flag and stays true, while IsEffectivelyVisible also takes the hidden actor into account.
    Actor->SetActorHiddenInGame(true);
    EXPECT_TRUE(Child->IsVisible());
    EXPECT_FALSE(Child->IsEffectivelyVisible());
}

// Children by index in attachment order; a destroyed child leaves the list, so the next one moves up.
TEST(SceneComponents, ChildrenByIndexInAttachmentOrderAndDestroyedOnesLeave)
{
    FGameTestWorld Game;
    ALoggingActor* Actor = Game.Spawn<ALoggingActor>();
    USceneComponent* Root = Actor->GetRootComponent();
    USceneComponent* First = NewObject<USceneComponent>(Actor);
    First->SetupAttachment(Root);
    First->RegisterComponent();
    USceneComponent* Second = NewObject<USceneComponent>(Actor);
    Second->SetupAttachment(Root);
    Second->RegisterComponent();

    EXPECT_EQ(Root->GetNumChildrenComponents(), 2);
    EXPECT_EQ(Root->GetChildComponent(0), First);
    EXPECT_EQ(Root->GetChildComponent(1), Second);
    // An index past the end or below zero gives null, so callers may probe without checking the
    // count first.
    EXPECT_EQ(Root->GetChildComponent(2), nullptr);
    EXPECT_EQ(Root->GetChildComponent(-1), nullptr);
    EXPECT_EQ(First->GetChildComponent(0), nullptr);

    // Taken before the destruction, because the raw pointer must not be relied on once the tick
    // has freed the component.
    TWeakObjectPtr<USceneComponent> Gone(First);
    First->K2_DestroyComponent(Actor);
    EXPECT_FALSE(IsValid(First));
    EXPECT_EQ(Root->GetNumChildrenComponents(), 1);
    EXPECT_EQ(Root->GetChildComponent(0), Second);
    TArray<USceneComponent*> Owned;
    Actor->GetComponents(Owned);
    // The component has to leave two lists at once: the children of its parent and the components
    // of its actor.
    EXPECT_FALSE(Owned.Contains(First));
    Game.Tick();
    EXPECT_FALSE(Gone.IsValid());
    EXPECT_TRUE(IsValid(Second));
}

TEST(SceneComponents, ChildrenFollowTheirParentIncludingAMirror)
{
    FGameTestWorld Game;
    ALoggingActor* Actor = Game.Spawn<ALoggingActor>(FVector(1000, 0, 0));
    USceneComponent* Pivot = NewObject<USceneComponent>(Actor);
    Pivot->SetupAttachment(Actor->GetRootComponent());
    Pivot->RegisterComponent();
    USceneComponent* Tip = NewObject<USceneComponent>(Actor);
    Tip->SetupAttachment(Pivot);
    Tip->RegisterComponent();
    Tip->SetRelativeLocation(FVector(100, 0, 0));

    // The tip sits 100 along the pivot's X. A scale of -1 flips that offset, so the tip lands at
    // 1000 - 100 = 900.
    Pivot->SetRelativeScale3D(FVector(-1, 1, 1));
    EXPECT_TRUE(Tip->GetComponentLocation().Equals(FVector(900, 0, 0), 1e-6));

    // A quarter turn about +Y takes +X down to -Z.
    Pivot->SetRelativeScale3D(FVector(1, 1, 1));
    Pivot->SetRelativeRotation(FQuat(FVector(0, 1, 0), UE_HALF_PI));
    EXPECT_TRUE(Tip->GetComponentLocation().Equals(FVector(1000, 0, -100), 1e-3));

    Actor->SetActorLocation(FVector(0, 0, 500));
    // The pivot is still turned, so the tip hangs 100 below the actor's new place: 500 - 100 =
    // 400.
    EXPECT_TRUE(Tip->GetComponentLocation().Equals(FVector(0, 0, 400), 1e-3));
}

TEST(SceneComponents, AWorldPlacementByRotatorPointsTheXAxisAlongTheRotatorsDirection)
{
    FGameTestWorld Game;
    ALoggingActor* Actor = Game.Spawn<ALoggingActor>(FVector(1000, 0, 0));
    // The parent is turned and scaled so that the world values set below differ from the relative
    // ones. With a plain parent, a setter that skipped the conversion would pass as well.
    Actor->GetRootComponent()->SetRelativeRotation(FQuat(FVector(0, 1, 0), 0.7));
    Actor->GetRootComponent()->SetRelativeScale3D(FVector(2, 2, 2));
    USceneComponent* Beam = NewObject<USceneComponent>(Actor);
    Beam->SetupAttachment(Actor->GetRootComponent());
    Beam->RegisterComponent();
    // Under a parent scaled by 2 this world scale amounts to a relative scale of (1.5, 0.25,
    // 0.25).
    Beam->SetWorldScale3D(FVector(3, 0.5, 0.5));

    const FVector Direction(1, -2, 3);
    FHitResult Hit;
    // The sweep is off, so Hit is here just to fill the parameter and is not read afterwards.
    Beam->K2_SetWorldLocationAndRotation(FVector(10, 20, 30), Direction.Rotation(), false, Hit, false);
    EXPECT_TRUE(Beam->GetComponentLocation().Equals(FVector(10, 20, 30), 1e-9));
    // A rotator keeps the direction but not its length, so the forward vector is compared with the
    // normalized direction.
    EXPECT_TRUE(Beam->GetForwardVector().Equals(Direction.GetSafeNormal(), 1e-9));
    // The world scale stays as it was, whatever the parent's turn and scale.
    EXPECT_TRUE(Beam->GetComponentScale().Equals(FVector(3, 0.5, 0.5), 1e-9));
}

namespace
{
struct FAbsoluteCase
{
    const char* Name;
    // Which parts of the child's transform are taken as world values; a part that is false is
    // combined with the parent's.
    bool bLocation, bRotation, bScale;
    // The expected world values of the child, followed by those of the grandchild. Scale is a
    // single number because all the scales in this test are uniform.
    FVector Location;
    FVector Forward;
    double Scale;
    FVector GrandchildLocation;
};

void PrintTo(const FAbsoluteCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class SceneComponentAbsolute : public ::testing::TestWithParam<FAbsoluteCase>
{
};
} // namespace

// Under a root at (1000, 0, 0) turned a quarter about +Y (+X goes to -Z, the quarter held as a float) and
// scaled 2, a child at relative (100, 0, 0) with scale 3: each absolute part is taken as the world's, the
// others still come from the parent, and what hangs below follows the child's world transform.
TEST_P(SceneComponentAbsolute, TakesItsAbsolutePartsAsWorldValues)
{
    const FAbsoluteCase& Case = GetParam();
    FGameTestWorld Game;
    ALoggingActor* Actor = Game.Spawn<ALoggingActor>(FVector(1000, 0, 0));
    USceneComponent* Root = Actor->GetRootComponent();
    Root->SetRelativeRotation(FQuat(FVector(0, 1, 0), UE_HALF_PI));
    Root->SetRelativeScale3D(FVector(2, 2, 2));
    USceneComponent* Child = NewObject<USceneComponent>(Actor);
    Child->SetupAttachment(Root);
    // The flags decide how the relative values set below are read. With an absolute location,
    // (100, 0, 0) is a place in the world and not an offset from the root.
    Child->SetAbsolute(Case.bLocation, Case.bRotation, Case.bScale);
    Child->RegisterComponent();
    Child->SetRelativeLocation(FVector(100, 0, 0));
    Child->SetRelativeScale3D(FVector(3, 3, 3));
    USceneComponent* Grandchild = NewObject<USceneComponent>(Actor);
    Grandchild->SetupAttachment(Child);
    Grandchild->RegisterComponent();
    Grandchild->SetRelativeLocation(FVector(10, 0, 0));

    // With nothing absolute, the offset of 100 is doubled by the root's scale and turned to -Z,
    // which gives (1000, 0, -200).
    EXPECT_TRUE(Child->GetComponentLocation().Equals(Case.Location, 1e-4))
        << *Child->GetComponentLocation().ToString();
    EXPECT_TRUE(Child->GetForwardVector().Equals(Case.Forward, 1e-4));
    EXPECT_TRUE(Child->GetComponentScale().Equals(FVector(Case.Scale), 1e-6));
    // The grandchild has no flags of its own, so its offset of 10 is scaled and turned by the
    // child's world transform. With a child scale of 2 * 3 = 6 it lies 60 away from the child.
    EXPECT_TRUE(Grandchild->GetComponentLocation().Equals(Case.GrandchildLocation, 1e-4))
        << *Grandchild->GetComponentLocation().ToString();

    // Moving the actor carries only what is not absolute.
    Actor->SetActorLocation(FVector(0, 0, 500));
    // The actor moves by (-1000, 0, 500), so a child that follows goes from (1000, 0, -200) to (0,
    // 0, 300), while an absolute location stays put.
    const FVector Moved = Case.bLocation ? Case.Location : Case.Location + FVector(-1000, 0, 500);
    EXPECT_TRUE(Child->GetComponentLocation().Equals(Moved, 1e-4));

    // A world placement lands exactly where it was asked for, whatever is absolute.
    const FTransform Wanted(FQuat(FVector(0, 0, 1), 0.5), FVector(10, 20, 30), FVector(1.5, 1.5, 1.5));
    // For parts that are not absolute the setter has to undo the parent's transform, and for
    // absolute ones it must not. All five cases therefore expect the same result here.
    Child->SetWorldTransform(Wanted);
    EXPECT_TRUE(Child->GetComponentTransform().Equals(Wanted, 1e-4));
    Child->SetWorldLocation(FVector(-40, 5, 60));
    EXPECT_TRUE(Child->GetComponentLocation().Equals(FVector(-40, 5, 60), 1e-4));
    Child->SetWorldScale3D(FVector(0.5, 0.5, 0.5));
    EXPECT_TRUE(Child->GetComponentScale().Equals(FVector(0.5, 0.5, 0.5), 1e-6));
}

// An absolute rotation leaves the child facing +X, so the grandchild is 60 further along X, at
// 1060. An absolute scale is 3 instead of 6, so the grandchild hangs 30 below the child, at -230.
// With all parts absolute the root no longer matters: 100 + 3 * 10 = 130.
INSTANTIATE_TEST_SUITE_P(
    Parts, SceneComponentAbsolute,
    ::testing::Values(FAbsoluteCase{"nothing absolute", false, false, false, FVector(1000, 0, -200),
                                    FVector(0, 0, -1), 6.0, FVector(1000, 0, -260)},
                      FAbsoluteCase{"absolute location", true, false, false, FVector(100, 0, 0),
                                    FVector(0, 0, -1), 6.0, FVector(100, 0, -60)},
                      FAbsoluteCase{"absolute rotation", false, true, false, FVector(1000, 0, -200),
                                    FVector(1, 0, 0), 6.0, FVector(1060, 0, -200)},
                      FAbsoluteCase{"absolute scale", false, false, true, FVector(1000, 0, -200),
                                    FVector(0, 0, -1), 3.0, FVector(1000, 0, -230)},
                      FAbsoluteCase{"all absolute", true, true, true, FVector(100, 0, 0), FVector(1, 0, 0),
                                    3.0, FVector(130, 0, 0)}),
    FCaseName());
