/*
 * Tests the life of an object: naming, lookup, construction, default subobjects, destruction, weak
 * pointers and renaming. Most tests create objects under a fresh outer from the fixture, and
 * because names are unique per outer they can expect exact names and numbers. The class default
 * object tests use no fixture, as those objects belong to the class's package. Destruction is
 * explicit through DestroyObject, and the global object array GUObjects shows what is still alive.
 */
#include "TestParts.h"
#include "TestShapes.h"

#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

namespace
{
// A fresh outer per test, so names never collide with another test's objects.
class ObjectLifetimeTest : public ::testing::Test
{
protected:
    // Unnamed, so the outer gets a free numbered name in the transient package and tests need not
    // agree on one.
    void SetUp() override { Outer = NewObject<UTestPart>(GetTransientPackage()); }
    void TearDown() override { DestroyObject(Outer); }

    UTestPart* Outer = nullptr;
};
} // namespace

TEST_F(ObjectLifetimeTest, ExplicitNamesAreNumberedFromOneWhenTaken)
{
    // The first object keeps the plain name, and a suffix appears only when that name is taken.
    const char* const Expected[] = {"Shape", "Shape_1", "Shape_2"};
    for (const char* Name : Expected)
    {
        UTestPart* Shape = NewObject<UTestPart>(Outer, TEXT("Shape"));
        ASSERT_NE(Shape, nullptr);
        EXPECT_STREQ(*Shape->GetName(), Name);
        EXPECT_EQ(Shape->GetOuter(), Outer);
    }
}

TEST_F(ObjectLifetimeTest, UnnamedObjectsTakeTheClassNameNumberedFromZero)
{
    UTestThing* First = NewObject<UTestThing>(Outer);
    UTestThing* Second = NewObject<UTestThing>(Outer);
    EXPECT_STREQ(*First->GetName(), "TestThing_0");
    EXPECT_STREQ(*Second->GetName(), "TestThing_1");
    // Numbering is per outer: another outer starts again.
    UTestPart* OtherOuter = NewObject<UTestPart>(Outer);
    // OtherOuter has no TestThing_0 of its own yet, though Outer already holds one.
    EXPECT_STREQ(*NewObject<UTestThing>(OtherOuter)->GetName(), "TestThing_0");
}

TEST_F(ObjectLifetimeTest, NamesAreCaseInsensitiveWithinAnOuter)
{
    NewObject<UTestPart>(Outer, TEXT("Door"));
    // "DOOR" clashes with "Door" and gets a number. The comparison with Door_1 holds because FName
    // ignores case too.
    EXPECT_EQ(NewObject<UTestPart>(Outer, TEXT("DOOR"))->GetFName(), FName(TEXT("Door_1")));
    EXPECT_NE(FindObject<UTestPart>(Outer, TEXT("door")), nullptr);
}

TEST_F(ObjectLifetimeTest, FindObjectLooksWithinTheOuterAndChecksTheClass)
{
    UTestPart* Part = NewObject<UTestPart>(Outer, TEXT("Wheel"));
    EXPECT_EQ(FindObject<UTestPart>(Outer, TEXT("Wheel")), Part);
    EXPECT_EQ(FindObject<UObject>(Outer, TEXT("Wheel")), Part);
    EXPECT_EQ(FindObject<UTestThing>(Outer, TEXT("Wheel")), nullptr);
    // The lookup covers direct children only: Wheel sits inside Outer, not directly in the
    // transient package.
    EXPECT_EQ(FindObject<UTestPart>(GetTransientPackage(), TEXT("Wheel")), nullptr);
    // With a null outer the name is read as a full path.
    EXPECT_EQ(StaticFindObject(UTestPart::StaticClass(), nullptr, *Part->GetPathName()), Part);
}

TEST_F(ObjectLifetimeTest, MakeUniqueObjectNameSkipsTakenNames)
{
    NewObject<UTestPart>(Outer, TEXT("Bat"));
    NewObject<UTestPart>(Outer, TEXT("Bat_1"));
    // Bat and Bat_1 are both taken, so the search ends at 2.
    EXPECT_STREQ(*MakeUniqueObjectName(Outer, UTestPart::StaticClass(), FName(TEXT("Bat"))).ToString(),
                 "Bat_2");
    EXPECT_STREQ(*MakeUniqueObjectName(Outer, UTestPart::StaticClass(), FName(TEXT("Free"))).ToString(),
                 "Free");
    // Two parts already live in Outer, yet the number is 0: it depends on which names are taken,
    // not on how many objects of the class exist.
    EXPECT_STREQ(*MakeUniqueObjectName(Outer, UTestPart::StaticClass()).ToString(), "TestPart_0");
}

TEST_F(ObjectLifetimeTest, NewObjectRefusesAbstractAndUnrelatedClasses)
{
    // Three refusals, each giving null instead of an object: an abstract class, a class that does
    // not derive from the requested type, and no class at all.
    EXPECT_EQ(NewObject<UTestAbstractShape>(Outer), nullptr);
    EXPECT_EQ(NewObject<UTestThing>(Outer, UTestPart::StaticClass()), nullptr);
    EXPECT_EQ(NewObject<UObject>(Outer, static_cast<UClass*>(nullptr)), nullptr);
}

TEST_F(ObjectLifetimeTest, NewObjectBuildsTheMostDerivedClassGiven)
{
    UTestThing* Thing = NewObject<UTestThing>(Outer, UTestLater::StaticClass());
    ASSERT_NE(Thing, nullptr);
    // The template argument only sets the returned pointer type; the class argument decides what
    // is built.
    EXPECT_EQ(Thing->GetClass(), UTestLater::StaticClass());
    EXPECT_FLOAT_EQ(Thing->Radius, 5.f); // UTestLater's constructor ran after UTestThing's
    EXPECT_TRUE(Thing->IsA<UTestThing>());
    EXPECT_TRUE(Thing->IsA<UTestAbstractShape>());
    EXPECT_FALSE(Thing->IsA<UTestPart>());
    EXPECT_NE(Cast<UTestLater>(Thing), nullptr);
    EXPECT_EQ(Cast<UTestPart>(Thing), nullptr);
}

TEST_F(ObjectLifetimeTest, DefaultSubobjectsTakeTheirExactNameAndOuter)
{
    UTestThing* Thing = NewObject<UTestThing>(Outer, TEXT("Thing"));
    ASSERT_NE(Thing->Part, nullptr);
    EXPECT_STREQ(*Thing->Part->GetName(), "Part");
    EXPECT_EQ(Thing->Part->GetOuter(), Thing);
    EXPECT_TRUE(Thing->Part->HasAnyFlags(RF_DefaultSubObject));
    // Part belongs to an ordinary instance, so it is a default subobject without being a template.
    EXPECT_FALSE(Thing->Part->IsTemplate());
    // The name and outer are known while the constructor runs.
    EXPECT_STREQ(*Thing->Part->NameSeenInConstructor, "Part");
    EXPECT_EQ(FindObject<UTestPart>(Thing, TEXT("Part")), Thing->Part.Get());
    // Subobjects of a top-level object follow a ':', deeper ones a '.', as engine paths read.
    const FString Expected = FString::Printf(TEXT("/Engine/Transient.%s:Thing.Part"), *Outer->GetName());
    EXPECT_STREQ(*Thing->Part->GetPathName(), *Expected);
}

TEST_F(ObjectLifetimeTest, SubobjectsOfSubobjectsNest)
{
    UTestNestedPart* Nested = NewObject<UTestNestedPart>(Outer);
    ASSERT_NE(Nested->Inner, nullptr);
    EXPECT_EQ(Nested->Inner->GetOuter(), Nested);
    // GetTypedOuter walks up the outer chain and stops at the first object of the asked class,
    // here the direct owner.
    EXPECT_EQ(Nested->Inner->GetTypedOuter<UTestNestedPart>(), Nested);
}

TEST(ObjectDefaults, ClassDefaultObjectIsBuiltOnceWithTemplateFlags)
{
    UTestThing* Default = UTestThing::StaticClass()->GetDefaultObject<UTestThing>();
    ASSERT_NE(Default, nullptr);
    EXPECT_EQ(UTestThing::StaticClass()->GetDefaultObject(), Default);
    EXPECT_TRUE(Default->HasAnyFlags(RF_ClassDefaultObject));
    // A default object lives in the package of its class, beside the class itself.
    EXPECT_EQ(Default->GetOuter(), UTestThing::StaticClass()->GetOuterUPackage());
    EXPECT_STREQ(*Default->GetName(), "Default__TestThing");
    // Its subobjects are templates too, but not default objects themselves.
    ASSERT_NE(Default->Part, nullptr);
    // HasAnyFlags is satisfied by either flag of the mask, so the IsTemplate check below is what
    // confirms the template side.
    EXPECT_TRUE(Default->Part->HasAnyFlags(RF_ArchetypeObject | RF_DefaultSubObject));
    EXPECT_FALSE(Default->Part->HasAnyFlags(RF_ClassDefaultObject));
    EXPECT_TRUE(Default->Part->IsTemplate());
    EXPECT_EQ(GetDefault<UTestThing>(), Default);
}

TEST(ObjectDefaults, AbstractClassesStillHaveADefaultObject)
{
    // NewObject refuses this class, but its default object is still built, and with the abstract
    // class itself as its class.
    const UObject* Default = UTestAbstractShape::StaticClass()->GetDefaultObject();
    ASSERT_NE(Default, nullptr);
    EXPECT_EQ(Default->GetClass(), UTestAbstractShape::StaticClass());
}

TEST_F(ObjectLifetimeTest, IsValidIsFalseAfterDestructionWithoutTouchingTheObject)
{
    UTestThing* Thing = NewObject<UTestThing>(Outer);
    // Copied out now because Thing->Part cannot be read once Thing is destroyed.
    UTestPart* Part = Thing->Part;
    const int32 LiveBefore = GUObjects.Num();
    EXPECT_TRUE(IsValid(Thing));
    DestroyObject(Thing);
    // Both pointers now dangle; under AddressSanitizer any read of them would fail the test.
    EXPECT_FALSE(IsValid(Thing));
    EXPECT_FALSE(IsValid(Part));
    EXPECT_FALSE(GUObjects.IsLive(Thing));
    // Two objects went: the thing and the Part subobject it owned.
    EXPECT_EQ(GUObjects.Num(), LiveBefore - 2);
    DestroyObject(Thing); // a second destroy of a stale pointer is ignored
    EXPECT_FALSE(IsValid(nullptr));
}

TEST_F(ObjectLifetimeTest, GarbageIsNotValidButStillLive)
{
    UTestPart* Part = NewObject<UTestPart>(Outer);
    Part->MarkAsGarbage();
    // Marking an object as garbage leaves its memory and its entry in the object array in place,
    // so IsValid and IsLive give different answers here.
    EXPECT_FALSE(IsValid(Part));
    EXPECT_TRUE(GUObjects.IsLive(Part));
    EXPECT_TRUE(Part->IsPendingKill());
}

TEST_F(ObjectLifetimeTest, DestroyedNamesCanBeUsedAgain)
{
    DestroyObject(NewObject<UTestPart>(Outer, TEXT("Slot")));
    // Without the destroy, this second object would have been named Slot_1.
    EXPECT_STREQ(*NewObject<UTestPart>(Outer, TEXT("Slot"))->GetName(), "Slot");
}

TEST_F(ObjectLifetimeTest, WeakPointersForgetDestroyedObjectsEvenWhenTheAddressIsReused)
{
    UTestPart* Part = NewObject<UTestPart>(Outer);
    TWeakObjectPtr<UTestPart> Weak(Part);
    EXPECT_EQ(Weak.Get(), Part);
    DestroyObject(Part);
    EXPECT_EQ(Weak.Get(), nullptr);
    // Stale means it once pointed at an object that is now gone, which sets it apart from a
    // pointer that was never set.
    EXPECT_TRUE(Weak.IsStale());
    // Allocate until an object lands at the old address: the weak pointer must still read null.
    TArray<UTestPart*> Made;
    // The new parts are kept alive, so each attempt gets a different address. The loop gives up
    // after 64, and the weak pointer must read null whether or not the old address came back.
    for (int32 Attempt = 0; Attempt < 64; ++Attempt)
    {
        UTestPart* Fresh = NewObject<UTestPart>(Outer);
        Made.Add(Fresh);
        if (static_cast<void*>(Fresh) == static_cast<void*>(Part))
        {
            break;
        }
    }
    EXPECT_EQ(Weak.Get(), nullptr);
}

TEST_F(ObjectLifetimeTest, RenameMovesBetweenOutersAndRefusesTakenNames)
{
    UTestPart* Part = NewObject<UTestPart>(Outer, TEXT("Lamp"));
    UTestPart* Taken = NewObject<UTestPart>(Outer, TEXT("Torch"));
    // Refused because Torch exists in the same outer; unlike NewObject, Rename does not add a
    // number to get round a clash.
    EXPECT_FALSE(Part->Rename(TEXT("Torch")));
    UTestPart* Other = NewObject<UTestPart>(Outer, TEXT("Room"));
    // The same name is free inside Other, so moving and renaming in one call succeeds.
    EXPECT_TRUE(Part->Rename(TEXT("Torch"), Other));
    EXPECT_EQ(Part->GetOuter(), Other);
    EXPECT_EQ(FindObject<UTestPart>(Other, TEXT("Torch")), Part);
    EXPECT_EQ(FindObject<UTestPart>(Outer, TEXT("Torch")), Taken);
    // The move also removes the old entry, so Lamp no longer finds anything in Outer.
    EXPECT_EQ(FindObject<UTestPart>(Outer, TEXT("Lamp")), nullptr);
}

TEST_F(ObjectLifetimeTest, GetObjectsWithOuterListsInCreationOrder)
{
    UTestPart* Holder = NewObject<UTestPart>(Outer);
    UTestPart* A = NewObject<UTestPart>(Holder, TEXT("A"));
    UTestPart* B = NewObject<UTestPart>(Holder, TEXT("B"));
    UTestPart* C = NewObject<UTestPart>(A, TEXT("C"));
    TArray<UObject*> Direct;
    // The last argument chooses whether nested objects are included: false lists A and B, true
    // also reaches C inside A.
    GetObjectsWithOuter(Holder, Direct, false);
    ASSERT_EQ(Direct.Num(), 2);
    EXPECT_EQ(Direct[0], A);
    EXPECT_EQ(Direct[1], B);
    TArray<UObject*> All;
    GetObjectsWithOuter(Holder, All, true);
    EXPECT_EQ(All.Num(), 3);
    // C is checked by membership only, so its place in the nested list is left open.
    EXPECT_TRUE(All.Contains(C));
}
