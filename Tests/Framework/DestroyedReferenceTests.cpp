// What references to destroyed actors and components read: not valid at once, null after the frame.
#include "CaseNames.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameTestWorld.h"
#include "ReferenceTestActors.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace
{
// One way an actor can refer to another one (the victim): how to point, and how to read it back.
struct FActorReferenceCase
{
    const char* Name;
    // Makes the holder refer to the given actor. It may be called repeatedly: the array cases then
    // append an entry, the others overwrite the earlier reference.
    std::function<void(AReferenceHolder&, ARecycledActor*)> Point;
    // Returns the plain object so that actor and component references fit one signature. The array
    // cases read the last entry, which is the one pointed most recently.
    std::function<UObject*(const AReferenceHolder&)> Read;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failure would print the parameter as raw bytes.
void PrintTo(const FActorReferenceCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const FActorReferenceCase ActorReferenceCases[] = {
    {"property", [](AReferenceHolder& H, ARecycledActor* V) { H.Target = V; },
     [](const AReferenceHolder& H) -> UObject* { return H.Target.Get(); }},
    {"array entry", [](AReferenceHolder& H, ARecycledActor* V) { H.Targets.Add(V); },
     [](const AReferenceHolder& H) -> UObject* { return H.Targets.Last().Get(); }},
    {"struct member", [](AReferenceHolder& H, ARecycledActor* V) { H.Link.Actor = V; },
     [](const AReferenceHolder& H) -> UObject* { return H.Link.Actor.Get(); }},
    {"struct array entry",
     [](AReferenceHolder& H, ARecycledActor* V) {
         // The 5 is a marker that is checked after the frame: clearing the actor in an entry must
         // leave the entry's other member alone.
         H.Links.Add(FActorLink{V, 5});
     },
     [](const AReferenceHolder& H) -> UObject* { return H.Links.Last().Actor.Get(); }},
    {"component of the actor", [](AReferenceHolder& H, ARecycledActor* V) { H.Part = V->GetRootComponent(); },
     [](const AReferenceHolder& H) -> UObject* { return H.Part.Get(); }},
    {"owner", [](AReferenceHolder& H, ARecycledActor* V) { H.SetOwner(V); },
     [](const AReferenceHolder& H) -> UObject* { return H.GetOwner(); }},
    {"weak reference", [](AReferenceHolder& H, ARecycledActor* V) { H.WeakTarget = V; },
     [](const AReferenceHolder& H) -> UObject* { return H.WeakTarget.Get(/*bEvenIfGarbage=*/true); }},
};

class DestroyedActorReference : public ::testing::TestWithParam<FActorReferenceCase>
{
};
} // namespace

TEST_P(DestroyedActorReference, IsNotValidAtOnceAndReadsNullAfterTheFrame)
{
    const FActorReferenceCase& Case = GetParam();
    FGameTestWorld Game;
    AReferenceHolder* Holder = Game.Spawn<AReferenceHolder>();
    ARecycledActor* Keeper = Game.Spawn<ARecycledActor>();
    ARecycledActor* Victim = Game.Spawn<ARecycledActor>();
    // The same kind of reference to an actor that stays, held by another actor.
    AReferenceHolder* Bystander = Game.Spawn<AReferenceHolder>();
    Case.Point(*Bystander, Keeper);
    Case.Point(*Holder, Keeper);
    // Pointing a second time leaves an entry for the keeper in front of the victim's in the array
    // cases, and replaces the keeper in the others.
    Case.Point(*Holder, Victim);
    // The array cases added two entries and the other cases none. The same sum is expected after
    // the frame, because a dead reference is set to null in place and its entry is not removed.
    const int32 Entries = Holder->Targets.Num() + Holder->Links.Num();
    // The name is compared as a std::string, since two char pointers would compare addresses and
    // not text. The component case reads back the victim's root component, every other case the
    // victim itself.
    ASSERT_EQ(Case.Read(*Holder), Case.Name == std::string("component of the actor")
                                      ? static_cast<UObject*>(Victim->GetRootComponent())
                                      : static_cast<UObject*>(Victim));

    Victim->Destroy();
    EXPECT_FALSE(IsValid(Victim));
    // Before the frame ends the reference may still return the object, so the check asks for
    // validity and not for null.
    EXPECT_FALSE(IsValid(Case.Read(*Holder)));

    Game.Tick();
    // The weak case reads with bEvenIfGarbage set, so null here means that the object is really
    // gone and not just hidden as garbage.
    EXPECT_EQ(Case.Read(*Holder), nullptr);
    // The clearing must hit references to the victim and no others: the same kind of reference to
    // the living keeper survives the same frame.
    EXPECT_TRUE(IsValid(Case.Read(*Bystander)));
    EXPECT_EQ(Holder->Targets.Num() + Holder->Links.Num(), Entries);
    for (const FActorLink& Link : Holder->Links)
    {
        EXPECT_EQ(Link.Priority, 5);
    }
}

// GoogleTest allows only letters, digits and underscores in test names, while the case names
// contain spaces, so a name generator is passed along.
INSTANTIATE_TEST_SUITE_P(Cases, DestroyedActorReference, ::testing::ValuesIn(ActorReferenceCases),
                         FCaseName());

TEST(DestroyedComponentReference, ReadsNullAfterTheFrameWhileItsActorStays)
{
    FGameTestWorld Game;
    AReferenceHolder* Holder = Game.Spawn<AReferenceHolder>();
    ARecycledActor* Owner = Game.Spawn<ARecycledActor>();
    // A second component below the root, so that destroying it leaves the actor and its root in
    // place.
    USceneComponent* Part = NewObject<USceneComponent>(Owner, TEXT("Part"));
    Part->SetupAttachment(Owner->GetRootComponent());
    Part->RegisterComponent();
    Holder->Part = Part;
    Holder->Target = Owner;

    Part->DestroyComponent();
    EXPECT_FALSE(IsValid(Part));
    Game.Tick();

    EXPECT_EQ(Holder->Part, nullptr);
    EXPECT_EQ(Holder->Target, Owner);
    EXPECT_TRUE(IsValid(Owner));
    // The parent's list of children is a reference too, and must not keep the destroyed component.
    EXPECT_TRUE(Owner->GetRootComponent()->GetAttachChildren().IsEmpty());
}

TEST(DestroyedActorAddress, ANewActorInTheSameMemoryIsNotReachedByOldReferences)
{
    FGameTestWorld Game;
    AReferenceHolder* Holder = Game.Spawn<AReferenceHolder>();
    ARecycledActor* Old = Game.Spawn<ARecycledActor>();
    Holder->Target = Old;
    Holder->WeakTarget = Old;
    Old->Destroy();
    Game.Tick();

    ARecycledActor* New = Game.Spawn<ARecycledActor>();
    // Everything below depends on the new actor getting the old one's address. If it did not, the
    // checks would prove nothing, so the test stops. Old serves here as an address and is not
    // dereferenced.
    ASSERT_EQ(static_cast<void*>(New), static_cast<void*>(Old));
    EXPECT_TRUE(IsValid(New));
    EXPECT_EQ(Holder->Target, nullptr);
    EXPECT_EQ(Holder->WeakTarget.Get(), nullptr);
    // A reference that was never set would read null as well, so staleness is checked too.
    EXPECT_TRUE(Holder->WeakTarget.IsStale());
}

TEST(DestroyedActorAddress, ATickPrerequisiteOnAFreedActorDoesNotOrderTheActorInItsMemory)
{
    FGameTestWorld Game;
    TArray<FString>& Log = ARecycledActor::TickLog();
    ARecycledActor* Follower = Game.Spawn<ARecycledActor>();
    Follower->Label = TEXT("follower");
    ARecycledActor* Leader = Game.Spawn<ARecycledActor>();
    Leader->Label = TEXT("leader");
    // The follower was spawned first and would tick first by spawn order. The prerequisite turns
    // that round, so "leader, follower" shows that it works before the leader is destroyed.
    Follower->AddTickPrerequisiteActor(Leader);
    Log.Reset();
    Game.Tick();
    ASSERT_EQ(FString::Join(Log, TEXT(", ")), TEXT("leader, follower"));

    Leader->Destroy();
    Game.Tick();
    ARecycledActor* Newcomer = Game.Spawn<ARecycledActor>();
    Newcomer->Label = TEXT("newcomer");
    // Without the same address the order below would be right even if the prerequisite were still
    // matched by pointer.
    ASSERT_EQ(static_cast<void*>(Newcomer), static_cast<void*>(Leader));
    Log.Reset();
    Game.Tick();

    // Spawn order again: the newcomer is nobody's prerequisite.
    EXPECT_EQ(FString::Join(Log, TEXT(", ")), TEXT("follower, newcomer"));
}

TEST(WorldTeardown, ObjectsOutsideTheWorldLoseTheirReferencesToItsActors)
{
    FGameTestWorld::InitProcess();
    // Its outer is the transient package and not the world, so it outlives the world's teardown
    // and has to be destroyed by hand at the end.
    UReferenceKeeper* Keeper = NewObject<UReferenceKeeper>(GetTransientPackage());
    UWorld* World = UWorld::CreateWorld(EWorldType::Game, TEXT("ReferenceTeardown"));
    World->BeginPlay();
    Keeper->Target = World->SpawnActor<ARecycledActor>(ARecycledActor::StaticClass(), FVector::ZeroVector,
                                                       FRotator::ZeroRotator);
    // Makes sure the reference was set at all, otherwise the null expected after the teardown
    // would mean nothing.
    ASSERT_NE(Keeper->Target, nullptr);

    // No frame runs after this, so the teardown itself has to clear the reference.
    UWorld::DestroyWorld(World);

    EXPECT_EQ(Keeper->Target, nullptr);
    DestroyObject(Keeper);
}
