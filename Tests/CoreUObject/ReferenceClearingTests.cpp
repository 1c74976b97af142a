// Freeing objects in a batch clears every reflected reference to them; weak references go stale.
#include "TestParts.h"
#include "TestReferences.h"
#include "TestShapes.h"

#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace
{
// One way a holder can point at a part: where to store it, and how to read it back.
struct FReferenceForm
{
    // Also becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* Name;
    // The array forms add an entry on each call, while the other forms overwrite their one slot.
    std::function<void(UTestHolder&, UTestPart*)> Point;
    // For the array forms this reads the last entry, which is the one the latest Point call added.
    std::function<UTestPart*(const UTestHolder&)> Read;
};

const FReferenceForm ReferenceForms[] = {
    {"Single", [](UTestHolder& H, UTestPart* P) { H.Single = P; },
     [](const UTestHolder& H) { return H.Single.Get(); }},
    {"RawPointer", [](UTestHolder& H, UTestPart* P) { H.Raw = P; },
     [](const UTestHolder& H) { return H.Raw; }},
    {"ArrayEntry", [](UTestHolder& H, UTestPart* P) { H.Many.Add(P); },
     [](const UTestHolder& H) { return H.Many.Last().Get(); }},
    {"StructMember", [](UTestHolder& H, UTestPart* P) { H.Link.Target = P; },
     [](const UTestHolder& H) { return H.Link.Target.Get(); }},
    {"StructArrayEntry",
     [](UTestHolder& H, UTestPart* P) {
         H.Links.Add(FTestLink{P, 2.f});
     },
     [](const UTestHolder& H) { return H.Links.Last().Target.Get(); }},
    {"NestedStructMember", [](UTestHolder& H, UTestPart* P) { H.Route.First.Target = P; },
     [](const UTestHolder& H) { return H.Route.First.Target.Get(); }},
    {"NestedStructArrayEntry",
     [](UTestHolder& H, UTestPart* P) {
         H.Route.Stops.Add(FTestLink{P, 3.f});
     },
     [](const UTestHolder& H) { return H.Route.Stops.Last().Target.Get(); }},
};

// Google Test finds this by argument-dependent lookup, so it must stay in the same namespace as
// FReferenceForm. Without it, a failure would print the parameter as raw bytes.
void PrintTo(const FReferenceForm& Form, std::ostream* Out)
{
    *Out << Form.Name;
}

// Holder, Keeper and Doomed are all created inside Outer, so destroying Outer in TearDown cleans
// up whatever a test has left alive.
class ReferenceClearing : public ::testing::TestWithParam<FReferenceForm>
{
protected:
    void SetUp() override
    {
        Outer = NewObject<UTestPart>(GetTransientPackage());
        Holder = NewObject<UTestHolder>(Outer);
        Keeper = NewObject<UTestPart>(Outer, TEXT("Keeper"));
        Doomed = NewObject<UTestPart>(Outer, TEXT("Doomed"));
    }
    void TearDown() override { DestroyObject(Outer); }

    UTestPart* Outer = nullptr;
    UTestHolder* Holder = nullptr;
    UTestPart* Keeper = nullptr;
    UTestPart* Doomed = nullptr;
};
} // namespace

TEST_P(ReferenceClearing, ReadsNullOnceItsObjectIsFreedAndOtherReferencesStay)
{
    const FReferenceForm& Form = GetParam();
    // A second holder keeps a reference to the survivor in the same form.
    UTestHolder* Other = NewObject<UTestHolder>(Outer);
    // Holder points at Keeper first and Doomed second. In the array forms this leaves a surviving
    // entry in front of the cleared one; in the single-slot forms Doomed replaces Keeper.
    Form.Point(*Other, Keeper);
    Form.Point(*Holder, Keeper);
    Form.Point(*Holder, Doomed);
    // Summing the three arrays lets one check serve every form. ArrayEntry, for example, has added
    // Keeper and Doomed to Many by now, while Single has added nothing.
    const int32 ArrayLengths = Holder->Many.Num() + Holder->Links.Num() + Holder->Route.Stops.Num();
    ASSERT_EQ(Form.Read(*Holder), Doomed);

    DestroyObjects({Doomed});

    EXPECT_EQ(Form.Read(*Holder), nullptr);
    EXPECT_EQ(Form.Read(*Other), Keeper);
    // Array entries are cleared, not removed, and the rest of a struct is left alone.
    EXPECT_EQ(Holder->Many.Num() + Holder->Links.Num() + Holder->Route.Stops.Num(), ArrayLengths);
    // StructArrayEntry stores weight 2 with each link, and clearing Target must not touch it.
    for (const FTestLink& Link : Holder->Links)
    {
        EXPECT_FLOAT_EQ(Link.Weight, 2.f);
    }
}

TEST_P(ReferenceClearing, ReadsNullWhenTheObjectInsideAFreedOneWasReferenced)
{
    const FReferenceForm& Form = GetParam();
    UTestNestedPart* Nested = NewObject<UTestNestedPart>(Outer);
    // Inner comes into being with Nested; without it there would be no inner object to refer to.
    ASSERT_NE(Nested->Inner, nullptr);
    Form.Point(*Holder, Nested->Inner);

    // The batch names only Nested, so Holder's reference can read null only if freeing also covers
    // the objects inside it.
    DestroyObjects({Nested});

    EXPECT_EQ(Form.Read(*Holder), nullptr);
}

// The name generator makes a failing case readable, ending in "/Single" or "/RawPointer" where the
// default would be an index.
INSTANTIATE_TEST_SUITE_P(Forms, ReferenceClearing, ::testing::ValuesIn(ReferenceForms),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ReferenceClearingBatch, ClearsReferencesToEveryObjectOfTheBatchAndLeavesClassReferences)
{
    UTestPart* Outer = NewObject<UTestPart>(GetTransientPackage());
    UTestHolder* Holder = NewObject<UTestHolder>(Outer);
    UTestPart* First = NewObject<UTestPart>(Outer);
    UTestPart* Second = NewObject<UTestPart>(Outer);
    UTestPart* Survivor = NewObject<UTestPart>(Outer);
    Holder->Many = {First, Survivor, Second};
    Holder->PartClass = UTestNestedPart::StaticClass();
    // Counted after all the objects exist, so the difference below comes from the batch alone.
    const int32 LiveBefore = GUObjects.Num();

    // Null is skipped and the repeated First is freed once, so these four entries lower the live
    // count by two.
    DestroyObjects({First, Second, nullptr, First});

    EXPECT_EQ(GUObjects.Num(), LiveBefore - 2);
    ASSERT_EQ(Holder->Many.Num(), 3);
    EXPECT_EQ(Holder->Many[0], nullptr);
    EXPECT_EQ(Holder->Many[1], Survivor);
    EXPECT_EQ(Holder->Many[2], nullptr);
    // The class named by PartClass is not in the batch, so this reference has to survive the
    // clearing pass.
    EXPECT_EQ(Holder->PartClass.Get(), UTestNestedPart::StaticClass());
    DestroyObject(Outer);
}

TEST(ReferenceClearingBatch, AnAddressReusedByANewObjectRevivesNoOldReference)
{
    UTestPart* Outer = NewObject<UTestPart>(GetTransientPackage());
    UTestHolder* Holder = NewObject<UTestHolder>(Outer);
    // The test needs this type's memory to be handed out again at the same address. The ASSERT
    // after New is created stops the test if that doesn't happen.
    UTestRecycledPart* Old = NewObject<UTestRecycledPart>(Outer);
    Holder->Single = Old;
    Holder->Weak = Old;
    TWeakObjectPtr<UTestPart> LocalWeak(Old);
    ASSERT_EQ(Holder->Weak.Get(), Old);

    DestroyObjects({Old});
    // Must come after the free, since only then can the new object take the old one's place.
    UTestRecycledPart* New = NewObject<UTestRecycledPart>(Outer);

    // The new part sits exactly where the old one was, yet no old reference reaches it.
    ASSERT_EQ(static_cast<void*>(New), static_cast<void*>(Old));
    EXPECT_TRUE(IsValid(New));
    EXPECT_EQ(Holder->Single, nullptr);
    EXPECT_EQ(Holder->Weak.Get(), nullptr);
    // A stale weak pointer once had an object that is now gone, which sets it apart from one that
    // was never assigned.
    EXPECT_TRUE(Holder->Weak.IsStale());
    EXPECT_EQ(LocalWeak.Get(), nullptr);
    EXPECT_FALSE(LocalWeak.IsValid());
    // A reference made to the new part works as usual.
    TWeakObjectPtr<UTestPart> NewWeak(New);
    EXPECT_EQ(NewWeak.Get(), New);
    // Both were made from the same address, so comparing addresses alone would wrongly call them
    // equal.
    EXPECT_FALSE(NewWeak == LocalWeak);
    DestroyObject(Outer);
}
