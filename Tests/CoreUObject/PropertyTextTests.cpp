/*
 * Checks that a reflected property can turn text into a value on an object and turn that value
 * back into text or JSON. Each test works on a fresh UTestThing, looks a property up by name on
 * its class, and reads or writes the live object through that property. The table rows run from
 * top to bottom against the same object, so a row can depend on what earlier rows left in it. The
 * last test feeds exported text into a second object and compares the stored values directly.
 */
#include "TestParts.h"
#include "TestShapes.h"

#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
// Google Test builds a new fixture for each test, so Thing starts from the constructor's defaults
// each time, such as a Radius of 42.5, and edits made by one test don't reach the next.
class PropertyTextTest : public ::testing::Test
{
protected:
    void SetUp() override { Thing = NewObject<UTestThing>(); }
    void TearDown() override { DestroyObject(Thing); }

    // An ASSERT macro needs a function that returns void, so an unknown name is reported with
    // EXPECT and null is still returned. Callers use the result without checking it, so the name
    // must exist on UTestThing.
    FProperty* Find(const TCHAR* Name) const
    {
        FProperty* Property = UTestThing::StaticClass()->FindPropertyByName(FName(Name));
        EXPECT_NE(Property, nullptr) << Name;
        return Property;
    }

    UTestThing* Thing = nullptr;
};

// One row serves both tables. When the import is accepted, Exported is the new value; when it is
// refused, Exported is the value that was there before.
struct FImportCase
{
    const TCHAR* Property;
    const TCHAR* Text;
    // What ExportText gives afterwards.
    const char* Exported;
};
} // namespace

TEST_F(PropertyTextTest, ImportTextReadsEachKindOfValue)
{
    // Order matters for Offset: "(Z=9)" names only Z, so X and Y keep the 4 and 5 written by the
    // row above it. New list entries work differently, since a member left out takes the struct's
    // default: the second Platforms entry gets Width 120. A comma inside quotes, as in "B, c",
    // doesn't end the field.
    const FImportCase Cases[] = {
        {TEXT("Radius"), TEXT("800"), "800.000000"},
        {TEXT("Radius"), TEXT("-1.25"), "-1.250000"},
        {TEXT("Radius"), TEXT(" 2.5f "), "2.500000"},
        {TEXT("Precise"), TEXT("0.125"), "0.125000"},
        {TEXT("Big"), TEXT("-9000000000"), "-9000000000"},
        {TEXT("Small"), TEXT("255"), "255"},
        {TEXT("Sides"), TEXT("3.0"), "3"},
        {TEXT("bShiny"), TEXT("false"), "False"},
        {TEXT("bShiny"), TEXT("True"), "True"},
        {TEXT("bShiny"), TEXT("0"), "False"},
        {TEXT("Mood"), TEXT("Angry"), "Angry"},
        {TEXT("Mood"), TEXT("ETestMood::Calm"), "Calm"},
        {TEXT("Mood"), TEXT("1"), "Curious"},
        {TEXT("Tag"), TEXT("Square"), "Square"},
        {TEXT("Tag"), TEXT("None"), "None"},
        {TEXT("Title"), TEXT("Hello, world"), "Hello, world"},
        {TEXT("Title"), TEXT("\"Quoted \\\"text\\\"\""), "Quoted \"text\""},
        {TEXT("Offset"), TEXT("(X=1,Y=2,Z=3)"), "(X=1.000000,Y=2.000000,Z=3.000000)"},
        {TEXT("Offset"), TEXT("4,5,6"), "(X=4.000000,Y=5.000000,Z=6.000000)"},
        {TEXT("Offset"), TEXT("(Z=9)"), "(X=4.000000,Y=5.000000,Z=9.000000)"},
        {TEXT("Tint"), TEXT("(R=0,G=1,B=0,A=0.5)"), "(R=0.000000,G=1.000000,B=0.000000,A=0.500000)"},
        {TEXT("Weights"), TEXT("(1, 2.5, 3)"), "(1.000000,2.500000,3.000000)"},
        {TEXT("Weights"), TEXT("()"), "()"},
        {TEXT("Platforms"), TEXT("((Width=5),(AngleDegrees=90,Label=\"B, c\"))"),
         "((AngleDegrees=0.000000,Width=5.000000,Label=\"\"),(AngleDegrees=90.000000,Width=120.000000,Label="
         "\"B, "
         "c\"))"},
        {TEXT("ShapeClass"), TEXT("TestLater"), "/Script/ulvotest.TestLater"},
        {TEXT("ShapeClass"), TEXT("/Script/ulvotest.TestThing"), "/Script/ulvotest.TestThing"},
        {TEXT("ShapeClass"), TEXT("None"), "None"},
        {TEXT("SoftPart"), TEXT("/Game/Parts/Gear"), "/Game/Parts/Gear.Gear"},
    };
    for (const FImportCase& Case : Cases)
    {
        FProperty* Property = Find(Case.Property);
        EXPECT_TRUE(Property->ImportText(Case.Text, Thing)) << Case.Property << " <- " << Case.Text;
        EXPECT_STREQ(*Property->ExportText(Thing), Case.Exported) << Case.Property << " <- " << Case.Text;
    }
}

TEST_F(PropertyTextTest, ImportTextRefusesBadTextAndKeepsTheValue)
{
    // No row may succeed, so each expected value is the constructor's default. 256 and -1 lie just
    // outside a byte's range of 0 to 255. "(1,x)" fails at its second element, yet Weights must
    // still read (0.5,2) and not hold the 1 parsed first. TestPart is a real class, but it doesn't
    // derive from UTestAbstractShape, which ShapeClass requires.
    const FImportCase Cases[] = {
        {TEXT("Radius"), TEXT("fast"), "42.500000"},
        {TEXT("Radius"), TEXT("1.5 2"), "42.500000"},
        {TEXT("Small"), TEXT("256"), "0"},
        {TEXT("Small"), TEXT("-1"), "0"},
        {TEXT("bShiny"), TEXT("maybe"), "True"},
        {TEXT("Mood"), TEXT("Sleepy"), "Curious"},
        {TEXT("Mood"), TEXT("7"), "Curious"},
        {TEXT("Offset"), TEXT("(X=1,Q=2)"), "(X=1.000000,Y=2.000000,Z=3.000000)"},
        {TEXT("Offset"), TEXT("(1,2"), "(X=1.000000,Y=2.000000,Z=3.000000)"},
        {TEXT("Weights"), TEXT("(1,x)"), "(0.500000,2.000000)"},
        {TEXT("ShapeClass"), TEXT("TestPart"), "None"},
    };
    for (const FImportCase& Case : Cases)
    {
        FProperty* Property = Find(Case.Property);
        EXPECT_FALSE(Property->ImportText(Case.Text, Thing)) << Case.Property << " <- " << Case.Text;
        EXPECT_STREQ(*Property->ExportText(Thing), Case.Exported) << Case.Property << " <- " << Case.Text;
    }
}

TEST_F(PropertyTextTest, ObjectReferencesImportByPathAndCheckTheClass)
{
    // The fixed name under the transient package makes the full path predictable for the export
    // check below.
    UTestPart* Gear = NewObject<UTestPart>(GetTransientPackage(), TEXT("PropertyTextGear"));
    FProperty* RawPart = Find(TEXT("RawPart"));
    EXPECT_TRUE(RawPart->ImportText(*Gear->GetPathName(), Thing));
    EXPECT_EQ(CastField<FObjectProperty>(RawPart)->GetObjectPropertyValue_InContainer(Thing), Gear);
    EXPECT_STREQ(*RawPart->ExportText(Thing), "/Engine/Transient.PropertyTextGear");
    // Text gives the full path, the same form that ImportText accepted above, while JSON gives
    // just the object's own name.
    EXPECT_EQ(RawPart->ExportJson(Thing), "\"PropertyTextGear\"");

    // This path leads to a live object, so the refusal comes from its class: a UTestThing is not a
    // UTestPart.
    UTestThing* WrongClass = NewObject<UTestThing>(GetTransientPackage(), TEXT("PropertyTextWrong"));
    EXPECT_FALSE(RawPart->ImportText(*WrongClass->GetPathName(), Thing));
    // "None" is a successful import that stores null, unlike a refused one, which leaves the old
    // pointer in place.
    EXPECT_TRUE(RawPart->ImportText(TEXT("None"), Thing));
    EXPECT_EQ(CastField<FObjectProperty>(RawPart)->GetObjectPropertyValue_InContainer(Thing), nullptr);
    DestroyObject(WrongClass);
    DestroyObject(Gear);
}

TEST_F(PropertyTextTest, ExportOfADestroyedReferenceReadsAsNone)
{
    UTestPart* Gear = NewObject<UTestPart>();
    FProperty* RawPart = Find(TEXT("RawPart"));
    // RawPart is a protected member, so the pointer is stored through the property.
    CastField<FObjectProperty>(RawPart)->SetObjectPropertyValue_InContainer(Thing, Gear);
    DestroyObject(Gear);
    EXPECT_STREQ(*RawPart->ExportText(Thing), "None");
    EXPECT_EQ(RawPart->ExportJson(Thing), "null");
}

TEST_F(PropertyTextTest, JsonIsPlainValues)
{
    struct FCase
    {
        const TCHAR* Property;
        const TCHAR* Import;
        const char* Json;
    };
    // A whole float keeps its ".0" while an integer has none, and 0.1 stays short for both float
    // and double. Vectors become arrays, and a class gives its short name without the package
    // path.
    const FCase Cases[] = {
        {TEXT("Radius"), TEXT("800"), "800.0"},
        {TEXT("Radius"), TEXT("0.1"), "0.1"},
        {TEXT("Precise"), TEXT("0.1"), "0.1"},
        {TEXT("Sides"), TEXT("-4"), "-4"},
        {TEXT("Title"), TEXT("Tab\tand \"quotes\""), "\"Tab\\tand \\\"quotes\\\"\""},
        {TEXT("Offset"), TEXT("1,2,3.5"), "[1.0, 2.0, 3.5]"},
        {TEXT("ShapeClass"), TEXT("TestLater"), "\"TestLater\""},
        {TEXT("SoftPart"), TEXT("/Game/Parts/Gear.Gear"), "\"/Game/Parts/Gear.Gear\""},
        {TEXT("Weights"), TEXT("()"), "[]"},
    };
    for (const FCase& Case : Cases)
    {
        FProperty* Property = Find(Case.Property);
        // ASSERT stops the test here because the JSON check means nothing if the import didn't
        // take place.
        ASSERT_TRUE(Property->ImportText(Case.Import, Thing)) << Case.Import;
        EXPECT_EQ(Property->ExportJson(Thing), Case.Json) << Case.Property;
    }
}

TEST_F(PropertyTextTest, ExportedTextReadsBackToTheSameValue)
{
    // The label holds a comma, brackets and quotes, the characters that also give struct and list
    // text its shape, so it reads back only if they are quoted and escaped.
    Thing->Platforms.Add(FTestPlatform{15.f, 30.f, FString(TEXT("Odd (label), \"quoted\""))});
    // These three numbers fit exactly into the six decimals of the exported text, so rounding
    // can't cause a difference.
    Thing->Offset = FVector(-1.5, 0.25, 1e3);
    Thing->Title = TEXT("(not a list)");
    UTestThing* Copy = NewObject<UTestThing>();
    UTestThing::StaticClass()->ForEachProperty(
        [&](FProperty* Property)
        {
            // A class property also casts to FObjectPropertyBase, so it has to be let through by
            // name.
            if (CastField<FObjectPropertyBase>(Property) && !CastField<FClassProperty>(Property))
            {
                return; // references to the instance's own subobjects are not copied
            }
            const FString Text = Property->ExportText(Thing);
            EXPECT_TRUE(Property->ImportText(*Text, Copy)) << *Property->GetName() << " = " << *Text;
            // Identical compares the values in the two objects, not their text, so anything lost
            // during export shows up here.
            EXPECT_TRUE(Property->Identical(Property->ContainerPtrToValuePtr<void>(Thing),
                                            Property->ContainerPtrToValuePtr<void>(Copy)))
                << *Property->GetName();
        });
    DestroyObject(Copy);
}
