// Native multicast delegates: what a broadcast calls, in which order, and what it skips.
#include "Delegates/Delegate.h"
#include "GameFramework/Actor.h"
#include "GameTestWorld.h"

#include <gtest/gtest.h>

namespace
{
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnPeak, uint8, const FVector&);
DECLARE_MULTICAST_DELEGATE(FOnEnded);

// Writes down every call it gets, tagged with its Tag.
class AListener : public AActor
{
    DECLARE_CLASS_INTRINSIC(AListener, AActor, CLASS_None, "/Script/EngineTests")

public:
    void OnPeak(uint8 Kind, const FVector& Location)
    {
        // The tag leads the entry because several listeners write into one log. With Tag "first",
        // Kind 1 and the location (-1000, 0, 45), the entry reads "first 1 X=-1000.000 Y=0.000
        // Z=45.000".
        Calls().Add(FString::Printf(TEXT("%s %d %s"), *Tag, Kind, *Location.ToString()));
    }
    void OnEnded() { Calls().Add(Tag + TEXT(" ended")); }

    // One log for all listeners and for the lambdas in the tests, so its entries show the order of
    // calls across different targets. It belongs to no actor, so it can still be read after a
    // listener is destroyed.
    static TArray<FString>& Calls()
    {
        static TArray<FString> Log;
        return Log;
    }

    FString Tag;
};

IMPLEMENT_CLASS_INTRINSIC(AListener)

class NativeDelegate : public ::testing::Test
{
protected:
    // The log is static and outlives a test, so without this reset the counts and indexes checked
    // in a test would include entries from the one before.
    void SetUp() override { AListener::Calls().Reset(); }

    AListener* Listen(const TCHAR* Tag)
    {
        AListener* Listener = Game.Spawn<AListener>();
        Listener->Tag = Tag;
        return Listener;
    }

    const TArray<FString>& Calls() const { return AListener::Calls(); }

    FGameTestWorld Game;
};
} // namespace

TEST_F(NativeDelegate, ABroadcastCallsEveryBindingInTheOrderMadeWithItsArguments)
{
    FOnPeak OnPeak;
    EXPECT_FALSE(OnPeak.IsBound());
    OnPeak.Broadcast(3, FVector(1, 2, 3)); // nobody listens: nothing happens

    AListener* First = Listen(TEXT("first"));
    AListener* Second = Listen(TEXT("second"));
    OnPeak.AddUObject(First, &AListener::OnPeak);
    // Bound between two object bindings, so the expected log also proves that both kinds of
    // binding share one order. It prints Z without decimals, which gives "lambda 1 45".
    OnPeak.AddLambda([](uint8 Kind, const FVector& Location)
                     { AListener::Calls().Add(FString::Printf(TEXT("lambda %d %.0f"), Kind, Location.Z)); });
    OnPeak.AddUObject(Second, &AListener::OnPeak);
    EXPECT_TRUE(OnPeak.IsBound());
    EXPECT_TRUE(OnPeak.IsBoundToObject(Second));

    OnPeak.Broadcast(1, FVector(-1000, 0, 45));
    // Stops the test here if the count is wrong, since the lines below index the log. Three
    // entries also mean that the broadcast before any binding left nothing behind.
    ASSERT_EQ(Calls().Num(), 3);
    EXPECT_EQ(Calls()[0], TEXT("first 1 X=-1000.000 Y=0.000 Z=45.000"));
    EXPECT_EQ(Calls()[1], TEXT("lambda 1 45"));
    EXPECT_EQ(Calls()[2], TEXT("second 1 X=-1000.000 Y=0.000 Z=45.000"));
}

TEST_F(NativeDelegate, ARemovedBindingIsNotCalledAgain)
{
    FOnEnded OnEnded;
    AListener* Listener = Listen(TEXT("a"));
    AListener* Other = Listen(TEXT("b"));
    const FDelegateHandle Handle = OnEnded.AddUObject(Listener, &AListener::OnEnded);
    OnEnded.AddUObject(Other, &AListener::OnEnded);
    // The same object and method are bound twice on purpose: duplicates stay two bindings, so the
    // broadcast calls Other twice and RemoveAll reports 2.
    OnEnded.AddUObject(Other, &AListener::OnEnded);

    EXPECT_TRUE(OnEnded.Remove(Handle));
    EXPECT_FALSE(OnEnded.Remove(Handle)) << "already gone";
    EXPECT_FALSE(OnEnded.Remove(FDelegateHandle())) << "a default handle names no binding";
    OnEnded.Broadcast();
    ASSERT_EQ(Calls().Num(), 2);
    EXPECT_EQ(Calls()[0], TEXT("b ended"));

    EXPECT_EQ(OnEnded.RemoveAll(Other), 2);
    EXPECT_FALSE(OnEnded.IsBound());
    OnEnded.Broadcast();
    EXPECT_EQ(Calls().Num(), 2);
}

TEST_F(NativeDelegate, ABindingOfADestroyedObjectIsSkippedAtOnceAndAfterItIsFreed)
{
    FOnEnded OnEnded;
    AListener* Gone = Listen(TEXT("gone"));
    AListener* Stays = Listen(TEXT("stays"));
    OnEnded.AddUObject(Gone, &AListener::OnEnded);
    // The lambda itself uses nothing of Gone. Its tie to that object is what has to silence it
    // once the object is destroyed.
    OnEnded.AddWeakLambda(Gone, [] { AListener::Calls().Add(TEXT("gone's lambda")); });
    OnEnded.AddUObject(Stays, &AListener::OnEnded);

    Gone->Destroy();
    // No frame has ended yet, so the object still occupies its memory, but its bindings must
    // already count as gone.
    EXPECT_FALSE(OnEnded.IsBoundToObject(Gone));
    OnEnded.Broadcast();
    ASSERT_EQ(Calls().Num(), 1);
    EXPECT_EQ(Calls()[0], TEXT("stays ended"));

    // Freed at the end of the frame; its memory may hold another object later.
    Game.Tick();
    Stays->Destroy();
    Game.Tick();
    // Nobody called Remove: with both targets destroyed, the delegate has to report itself unbound
    // although its bindings were never taken off by hand.
    EXPECT_FALSE(OnEnded.IsBound());
    OnEnded.Broadcast();
    EXPECT_EQ(Calls().Num(), 1);
}

TEST_F(NativeDelegate, BindingsChangedDuringABroadcastTakeEffectAtOnceForRemovalsAndNextTimeForAdditions)
{
    FOnEnded OnEnded;
    AListener* Late = Listen(TEXT("late"));
    AListener* Removed = Listen(TEXT("removed"));
    FDelegateHandle Self;
    FDelegateHandle Victim;
    // Captures by reference because both handles get their values after the lambda is built.
    // Copies would still be default handles, which name no binding, and the removals would do
    // nothing.
    Self = OnEnded.AddLambda(
        [&]
        {
            AListener::Calls().Add(TEXT("once"));
            // Removes itself and the next binding, and adds one.
            OnEnded.Remove(Self);
            OnEnded.Remove(Victim);
            OnEnded.AddUObject(Late, &AListener::OnEnded);
        });
    Victim = OnEnded.AddUObject(Removed, &AListener::OnEnded);

    OnEnded.Broadcast();
    // One entry shows both rules: the victim was next in line but was removed before its turn, and
    // the binding added during the broadcast had to wait.
    ASSERT_EQ(Calls().Num(), 1);
    EXPECT_EQ(Calls()[0], TEXT("once"));
    OnEnded.Broadcast();
    ASSERT_EQ(Calls().Num(), 2);
    EXPECT_EQ(Calls()[1], TEXT("late ended"));
}
