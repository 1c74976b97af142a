/*
 * Checks what reflection records about packages, classes, properties, structs, enums and functions
 * against the declarations in the test headers. Tests that need a live value create an object,
 * reach its members or functions through reflection, and free it themselves; the others read the
 * shared class data or the class default object. Many expectations are exact lists, so adding,
 * renaming or moving a reflected member of UTestThing means updating them here. The last test
 * covers classes registered by hand in a package of their own.
 */
#include "TestIntrinsics.h"
#include "TestParts.h"
#include "TestShapes.h"

#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Collects the names in the order ForEachProperty visits them, so comparing two lists checks order
// as well as content. Each name is copied into a std::string, because the FString returned by
// GetName lasts only until the end of that statement.
std::vector<std::string> PropertyNames(const UStruct* Struct, bool bIncludeSuper)
{
    std::vector<std::string> Names;
    Struct->ForEachProperty([&Names](FProperty* Property) { Names.push_back(*Property->GetName()); },
                            bIncludeSuper);
    return Names;
}

// Reports an unknown name but still returns null, as an ASSERT can't be used in a function that
// returns a value. Most callers use the result at once, so the name has to exist.
FProperty* Property(const UStruct* Struct, const TCHAR* Name)
{
    FProperty* Found = Struct->FindPropertyByName(FName(Name));
    EXPECT_NE(Found, nullptr) << Name;
    return Found;
}
} // namespace

TEST(ReflectionPackage, IsMadeOnceAndMarkedCompiledIn)
{
    UPackage* First = FindPackage(nullptr, TEXT("/Script/ulvotest"));
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(FindPackage(nullptr, TEXT("/Script/ulvotest")), First);
    // Creating a package whose name is already taken returns the existing one, so its flags and
    // contents are not split over two packages.
    EXPECT_EQ(CreatePackage(TEXT("/Script/ulvotest")), First);
    EXPECT_TRUE(First->HasAnyPackageFlags(PKG_CompiledIn));
    EXPECT_EQ(UTestThing::StaticClass()->GetOuterUPackage(), First);
}

TEST(ReflectionPackage, ListsItsUnitsByDeclaringHeader)
{
    const TArray<FString> Units = GetRegisteredUnitNames(TEXT("/Script/ulvotest"));
    // A unit is named after its header without the extension. TestIntrinsics is not among them,
    // because its classes belong to /Script/TestEngine. A new reflected header in this package
    // raises the count.
    ASSERT_EQ(Units.Num(), 3);
    EXPECT_TRUE(Units.Contains(FString(TEXT("TestParts"))));
    EXPECT_TRUE(Units.Contains(FString(TEXT("TestShapes"))));
    EXPECT_TRUE(Units.Contains(FString(TEXT("TestReferences"))));
    // An unknown package gives an empty list.
    EXPECT_EQ(GetRegisteredUnitNames(TEXT("/Script/NoSuchPackage")).Num(), 0);
}

TEST(ReflectionClass, NamesDropThePrefixAndFindingAcceptsEither)
{
    UClass* Class = UTestThing::StaticClass();
    EXPECT_STREQ(*Class->GetName(), "TestThing");
    EXPECT_STREQ(*Class->GetPrefixCPP(), "U");
    EXPECT_STREQ(*Class->GetPathName(), "/Script/ulvotest.TestThing");
    // The stored name has no prefix, so lookup has to accept "UTestThing" and "TestThing" for the
    // same class.
    EXPECT_EQ(FindClassByName(FName(TEXT("UTestThing"))), Class);
    EXPECT_EQ(FindClassByName(FName(TEXT("TestThing"))), Class);
    // This lookup is limited to one package and uses the stored name, without the prefix.
    EXPECT_EQ(FindObject<UClass>(FindPackage(nullptr, TEXT("/Script/ulvotest")), TEXT("TestThing")), Class);
    EXPECT_EQ(FindClassByName(FName(TEXT("NoSuchThing"))), nullptr);
    EXPECT_EQ(UObject::StaticClass()->GetOuterUPackage(), FindPackage(nullptr, TEXT("/Script/CoreUObject")));
}

TEST(ReflectionClass, SuperChainFlagsAndConfigFollowTheMarkup)
{
    // The chain runs UTestLater, UTestThing, UTestAbstractShape, UObject. The checks below tell
    // apart what passes down this chain, such as the config name, from what stays with one class,
    // such as the abstract flag.
    UClass* Thing = UTestThing::StaticClass();
    UClass* Later = UTestLater::StaticClass();
    EXPECT_EQ(Thing->GetSuperClass(), UTestAbstractShape::StaticClass());
    EXPECT_EQ(UTestAbstractShape::StaticClass()->GetSuperClass(), UObject::StaticClass());
    EXPECT_TRUE(Later->IsChildOf<UTestThing>());
    EXPECT_TRUE(Later->IsChildOf(UObject::StaticClass()));
    // IsChildOf only looks upwards, so a class is not a child of its own subclass.
    EXPECT_FALSE(Thing->IsChildOf(Later));

    EXPECT_TRUE(UTestAbstractShape::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
    EXPECT_FALSE(Thing->HasAnyClassFlags(CLASS_Abstract)); // abstract is not inherited
    EXPECT_TRUE(Thing->HasAnyClassFlags(CLASS_Native));
    EXPECT_TRUE(Later->HasAnyClassFlags(CLASS_Transient));
    EXPECT_TRUE(UTestEchoCommandlet::StaticClass()->HasAnyClassFlags(CLASS_Transient)); // from UCommandlet

    EXPECT_STREQ(*Thing->GetConfigName().ToString(), "Game");
    EXPECT_STREQ(*Later->GetConfigName().ToString(), "Game"); // inherited
    // With no config name in its own markup or its super classes, a class reports None, not a
    // default file name.
    EXPECT_TRUE(UTestPart::StaticClass()->GetConfigName().IsNone());
}

TEST(ReflectionClass, DerivedClassesAreFound)
{
    TArray<UClass*> Derived;
    // By default the search goes down through all levels, so it finds UTestThing and, below it,
    // UTestLater. The count of 2 also shows that the base class itself is left out.
    GetDerivedClasses(UTestAbstractShape::StaticClass(), Derived);
    EXPECT_EQ(Derived.Num(), 2);
    EXPECT_TRUE(Derived.Contains(UTestThing::StaticClass()));
    EXPECT_TRUE(Derived.Contains(UTestLater::StaticClass()));
    TArray<UClass*> Direct;
    // Passing false keeps only direct children, which drops UTestLater because it derives from
    // UTestThing.
    GetDerivedClasses(UTestAbstractShape::StaticClass(), Direct, false);
    ASSERT_EQ(Direct.Num(), 1);
    EXPECT_EQ(Direct[0], UTestThing::StaticClass());
}

TEST(ReflectionProperties, FollowDeclarationOrderWithTheSuperClassFirst)
{
    // These 19 names must stay in the order in which UTestThing declares them. Sides is absent
    // because it belongs to the super class, and it comes first once super classes are included.
    const std::vector<std::string> Own = {"Radius", "bShiny",  "Part",      "Mood",       "Offset",
                                          "Tint",   "Tag",     "Title",     "Precise",    "Big",
                                          "Small",  "Weights", "Platforms", "ShapeClass", "SoftPart",
                                          "Extras", "Later",   "RawPart",   "SecretCount"};
    EXPECT_EQ(PropertyNames(UTestThing::StaticClass(), false), Own);
    std::vector<std::string> All = {"Sides"};
    All.insert(All.end(), Own.begin(), Own.end());
    EXPECT_EQ(PropertyNames(UTestThing::StaticClass(), true), All);
    // UTestLater declares no properties of its own, so without its super classes the list is
    // empty.
    EXPECT_EQ(PropertyNames(UTestLater::StaticClass(), false), std::vector<std::string>());
    EXPECT_EQ(UTestThing::StaticClass()->GetOwnProperties().Num(), int32(Own.size()));
}

TEST(ReflectionProperties, PrivateAndProtectedMembersAreRegisteredAtTheirOffsets)
{
    UTestThing* Thing = NewObject<UTestThing>();
    FIntProperty* Secret = CastField<FIntProperty>(Property(UTestThing::StaticClass(), TEXT("SecretCount")));
    ASSERT_NE(Secret, nullptr);
    // The constructor sets 7, so reading 7 through the property shows that the registered offset
    // points at the right member.
    EXPECT_EQ(Secret->GetPropertyValue_InContainer(Thing), 7);
    Secret->SetPropertyValue_InContainer(Thing, 11);
    // The value was written through the property and is read back by ordinary C++ code, so both
    // must agree on where the member lies.
    EXPECT_EQ(Thing->GetSecretCount(), 11);
    EXPECT_TRUE(Secret->HasAnyPropertyFlags(CPF_NativeAccessSpecifierPrivate));
    EXPECT_TRUE(Property(UTestThing::StaticClass(), TEXT("RawPart"))
                    ->HasAnyPropertyFlags(CPF_NativeAccessSpecifierProtected));
    DestroyObject(Thing);
}

TEST(ReflectionProperties, SpecifiersBecomeFlagsAndMetadata)
{
    const UClass* Class = UTestThing::StaticClass();
    const FProperty* Radius = Property(Class, TEXT("Radius"));
    EXPECT_TRUE(Radius->HasAnyPropertyFlags(CPF_Edit));
    // HasAnyPropertyFlags is false only if none of the given flags is set, so this rules out both
    // at once.
    EXPECT_FALSE(Radius->HasAnyPropertyFlags(CPF_EditConst | CPF_BlueprintVisible));
    EXPECT_STREQ(*Radius->GetMetaData(TEXT("Category")), "Movement");
    EXPECT_STREQ(*Radius->GetMetaData(TEXT("ClampMin")), "0");
    EXPECT_STREQ(*Radius->GetMetaSpecifiers(),
                 "EditAnywhere, Category = \"Movement\", meta = (ClampMin = \"0\")");
    EXPECT_STREQ(*Radius->GetCPPType(), "float");

    const FProperty* Part = Property(Class, TEXT("Part"));
    // A property that is shown but can't be changed carries Edit together with EditConst, so Edit
    // alone doesn't mean that it is writable.
    EXPECT_TRUE(Part->HasAllPropertyFlags(CPF_Edit | CPF_EditConst | CPF_TObjectPtr));
    EXPECT_TRUE(
        Property(Class, TEXT("bShiny"))->HasAllPropertyFlags(CPF_BlueprintVisible | CPF_BlueprintReadOnly));
    EXPECT_TRUE(Property(Class, TEXT("Extras"))->HasAnyPropertyFlags(CPF_Transient));
    // Masking leaves just the two flags of interest, so other flags, such as the protected access
    // one, don't affect the result.
    EXPECT_EQ(Property(Class, TEXT("RawPart"))->GetPropertyFlags() & (CPF_Edit | CPF_BlueprintVisible),
              CPF_None);
}

TEST(ReflectionProperties, KindsMatchTheDeclaredTypes)
{
    struct FCase
    {
        const TCHAR* Name;
        const char* TypeName;
    };
    // Part and RawPart share one kind although only Part is a TObjectPtr; that difference is kept
    // in a flag. Mood is an enum property and not a byte, and ShapeClass has a kind of its own,
    // separate from other object references.
    const FCase Cases[] = {
        {TEXT("Radius"), "FloatProperty"},        {TEXT("bShiny"), "BoolProperty"},
        {TEXT("Part"), "ObjectProperty"},         {TEXT("Mood"), "EnumProperty"},
        {TEXT("Offset"), "StructProperty"},       {TEXT("Tag"), "NameProperty"},
        {TEXT("Title"), "StrProperty"},           {TEXT("Precise"), "DoubleProperty"},
        {TEXT("Big"), "Int64Property"},           {TEXT("Small"), "ByteProperty"},
        {TEXT("Weights"), "ArrayProperty"},       {TEXT("ShapeClass"), "ClassProperty"},
        {TEXT("SoftPart"), "SoftObjectProperty"}, {TEXT("RawPart"), "ObjectProperty"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_STREQ(Property(UTestThing::StaticClass(), Case.Name)->GetTypeName(), Case.TypeName)
            << Case.Name;
    }
}

TEST(ReflectionProperties, ReferencesKnowTheirClassesEvenWhenOnlyForwardDeclared)
{
    const UClass* Class = UTestThing::StaticClass();
    EXPECT_EQ(CastField<FObjectProperty>(Property(Class, TEXT("Part")))->GetPropertyClass(),
              UTestPart::StaticClass());
    // UTestLater derives from UTestThing, so it can't be a complete type while UTestThing is being
    // declared. The property therefore has to find its class later than that.
    EXPECT_EQ(CastField<FObjectProperty>(Property(Class, TEXT("Later")))->GetPropertyClass(),
              UTestLater::StaticClass());
    // The meta class is the base that a stored class must derive from, not the class of the stored
    // value.
    EXPECT_EQ(CastField<FClassProperty>(Property(Class, TEXT("ShapeClass")))->GetMetaClass(),
              UTestAbstractShape::StaticClass());
    const FArrayProperty* Extras = CastField<FArrayProperty>(Property(Class, TEXT("Extras")));
    ASSERT_NE(Extras, nullptr);
    // An array property describes its elements through an inner property, so the element class is
    // found there and not on the array itself.
    EXPECT_EQ(CastField<FObjectProperty>(Extras->GetInner())->GetPropertyClass(), UTestPart::StaticClass());
}

TEST(ReflectionProperties, DefaultsAreReadFromTheClassDefaultObject)
{
    struct FCase
    {
        const TCHAR* Name;
        const char* Text;
        const char* Json;
    };
    // Text prints floats with six decimals, while JSON keeps them short, as in 42.500000 against
    // 42.5. An empty reference is "None" in text and null in JSON. The path for Part shows that
    // the default object owns a Part of its own, with a colon before the subobject's name.
    const FCase Cases[] = {
        {TEXT("Radius"), "42.500000", "42.5"},
        {TEXT("bShiny"), "True", "true"},
        {TEXT("Mood"), "Curious", "\"Curious\""},
        {TEXT("Offset"), "(X=1.000000,Y=2.000000,Z=3.000000)", "[1.0, 2.0, 3.0]"},
        {TEXT("Tint"), "(R=1.000000,G=0.500000,B=0.250000,A=1.000000)", "[1.0, 0.5, 0.25, 1.0]"},
        {TEXT("Tag"), "Round", "\"Round\""},
        {TEXT("Title"), "A \"quoted\" title", "\"A \\\"quoted\\\" title\""},
        {TEXT("Weights"), "(0.500000,2.000000)", "[0.5, 2.0]"},
        {TEXT("Platforms"), "((AngleDegrees=0.000000,Width=120.000000,Label=\"First\"))",
         "[{\"AngleDegrees\": 0.0, \"Width\": 120.0, \"Label\": \"First\"}]"},
        {TEXT("ShapeClass"), "None", "null"},
        {TEXT("SoftPart"), "None", "null"},
        {TEXT("RawPart"), "None", "null"},
        {TEXT("SecretCount"), "7", "7"},
        {TEXT("Part"), "/Script/ulvotest.Default__TestThing:Part", "\"Part\""},
    };
    UClass* Class = UTestThing::StaticClass();
    for (const FCase& Case : Cases)
    {
        const FProperty* Found = Property(Class, Case.Name);
        // No UTestThing is created here: the value comes from the default object of the class
        // passed in, which may also be a subclass of the one that declares the property.
        EXPECT_STREQ(*Found->ExportDefault(Class), Case.Text) << Case.Name;
        EXPECT_EQ(Found->ExportDefaultJson(Class), Case.Json) << Case.Name;
    }
    // A subclass's default comes from its own constructor.
    EXPECT_STREQ(*Property(Class, TEXT("Radius"))->ExportDefault(UTestLater::StaticClass()), "5.000000");
}

TEST(ReflectionStruct, ListsItsFieldsAndBuildsDefaultValues)
{
    UScriptStruct* Struct = FTestPlatform::StaticStruct();
    ASSERT_NE(Struct, nullptr);
    EXPECT_EQ(StaticStruct<FTestPlatform>(), Struct);
    EXPECT_STREQ(*Struct->GetName(), "TestPlatform");
    EXPECT_EQ(Struct->GetStructureSize(), int32(sizeof(FTestPlatform)));
    EXPECT_EQ(PropertyNames(Struct, true), (std::vector<std::string>{"AngleDegrees", "Width", "Label"}));

    // Plain bytes with the struct's size and alignment. No constructor runs on them, so nothing
    // may read them as an FTestPlatform before InitializeStruct has been called.
    alignas(FTestPlatform) unsigned char Storage[sizeof(FTestPlatform)];
    Struct->InitializeStruct(Storage);
    // Refers to the same bytes, so it also shows what the later import changes.
    const FTestPlatform& Value = *reinterpret_cast<FTestPlatform*>(Storage);
    EXPECT_FLOAT_EQ(Value.Width, 120.f);
    EXPECT_STREQ(*Struct->ExportText(Storage), "(AngleDegrees=0.000000,Width=120.000000,Label=\"\")");
    // The struct's members are changed in place, and AngleDegrees, which the text doesn't mention,
    // is left out of the import.
    EXPECT_TRUE(Struct->ImportText(TEXT("(Width=8, Label=\"Ledge\")"), Storage));
    EXPECT_FLOAT_EQ(Value.Width, 8.f);
    EXPECT_STREQ(*Value.Label, "Ledge");
    // The compiler won't destroy a value living in raw bytes, so its members, including the Label
    // string, have to be destroyed by hand after the last use.
    Struct->DestroyStruct(Storage);
}

TEST(ReflectionEnum, ValuesCountFromZeroInDeclarationOrder)
{
    UEnum* Enum = StaticEnum<ETestMood>();
    ASSERT_NE(Enum, nullptr);
    EXPECT_STREQ(*Enum->GetName(), "ETestMood");
    const char* const Names[] = {"Calm", "Curious", "Angry"};
    // The engine counts its hidden ETestMood_MAX entry too.
    ASSERT_EQ(Enum->NumEnums(), 4);
    // Stops at 3 to cover the declared values only; the hidden entry at index 3 is checked
    // separately below. Index and value are the same number here because the enum counts up from
    // zero without gaps.
    for (int32 Index = 0; Index < 3; ++Index)
    {
        EXPECT_EQ(Enum->GetValueByIndex(Index), Index);
        EXPECT_STREQ(*Enum->GetNameStringByIndex(Index), Names[Index]);
        EXPECT_STREQ(*Enum->GetNameStringByValue(Index), Names[Index]);
        EXPECT_EQ(Enum->GetValueByName(FName(Names[Index])), Index);
    }
    // GetNameByIndex gives the name with its enum prefix, while GetNameStringByIndex gives the
    // short one. Looking up a value accepts either form.
    EXPECT_STREQ(*Enum->GetNameByIndex(1).ToString(), "ETestMood::Curious");
    EXPECT_EQ(Enum->GetValueByName(FName(TEXT("ETestMood::Angry"))), 2);
    // An unknown name gives INDEX_NONE, which is -1 and so can't be confused with Calm, whose
    // value is 0.
    EXPECT_EQ(Enum->GetValueByName(FName(TEXT("Sleepy"))), INDEX_NONE);
    EXPECT_STREQ(*Enum->GetNameStringByIndex(3), "ETestMood_MAX");
    EXPECT_EQ(Enum->GetMaxEnumValue(), 3);
    // Curious has a display name of its own, while Calm has none that differs and shows its plain
    // name.
    EXPECT_STREQ(*Enum->GetDisplayNameStringByIndex(1), "Very Curious");
    EXPECT_STREQ(*Enum->GetDisplayNameStringByIndex(0), "Calm");
}

TEST(ReflectionFunctions, AreCalledByNameIncludingPrivateOnes)
{
    UTestThing* Thing = NewObject<UTestThing>();
    EXPECT_TRUE(Thing->CallFunctionByName(FName(TEXT("Poke"))));
    // Called twice so that the count of 2 proves each call ran the function exactly once.
    EXPECT_TRUE(Thing->CallFunctionByName(FName(TEXT("Poke"))));
    EXPECT_EQ(Thing->PokeCount, 2);
    // ResetSecret is private in C++, yet a call by name reaches it. SecretCount drops from its
    // default of 7 to 0, which shows that the function really ran.
    EXPECT_TRUE(Thing->CallFunctionByName(FName(TEXT("ResetSecret"))));
    EXPECT_EQ(Thing->GetSecretCount(), 0);
    // An unknown name is reported by the return value alone, so callers have to check it.
    EXPECT_FALSE(Thing->CallFunctionByName(FName(TEXT("NoSuchFunction"))));

    const UFunction* Poke = Thing->FindFunction(FName(TEXT("Poke")));
    ASSERT_NE(Poke, nullptr);
    EXPECT_TRUE(Poke->HasAnyFunctionFlags(FUNC_BlueprintCallable));
    EXPECT_TRUE(Poke->HasAnyFunctionFlags(FUNC_Native | FUNC_Final | FUNC_Public));
    EXPECT_TRUE(Thing->FindFunction(FName(TEXT("ResetSecret")))->HasAnyFunctionFlags(FUNC_Private));
    // Subclasses find their super class's functions.
    UTestLater* Later = NewObject<UTestLater>();
    EXPECT_TRUE(Later->CallFunctionByName(FName(TEXT("Poke"))));
    // The count belongs to the object: Later stands at 1 although Thing was already poked twice.
    EXPECT_EQ(Later->PokeCount, 1);
    DestroyObject(Later);
    DestroyObject(Thing);
}

TEST(ReflectionIntrinsic, HandRegisteredClassesAreQueuedAndFoundByName)
{
    // Handles the classes waiting in the registration queue before the lookup by name below.
    ProcessNewlyLoadedUObjects();
    ProcessNewlyLoadedUObjects(); // safe to repeat
    // Looked up by name before this test calls StaticClass, so the result can't depend on that
    // call having registered the class.
    UClass* Base = FindClassByName(FName(TEXT("TestIntrinsicBase")));
    ASSERT_NE(Base, nullptr);
    EXPECT_EQ(Base, UTestIntrinsicBase::StaticClass());
    EXPECT_STREQ(*Base->GetPathName(), "/Script/TestEngine.TestIntrinsicBase");
    EXPECT_TRUE(FindPackage(nullptr, TEXT("/Script/TestEngine"))->HasAnyPackageFlags(PKG_CompiledIn));
    EXPECT_STREQ(*UTestIntrinsicChild::StaticClass()->GetConfigName().ToString(), "Engine");
    EXPECT_TRUE(UTestIntrinsicChild::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
    // An abstract class can't be instantiated, and NewObject answers with null, so there is
    // nothing to free afterwards.
    EXPECT_EQ(NewObject<UTestIntrinsicChild>(), nullptr);

    EXPECT_EQ(PropertyNames(Base, true), std::vector<std::string>{"Brightness"});
    // The child adds no property of its own and lists only the Brightness it inherits.
    EXPECT_EQ(PropertyNames(UTestIntrinsicChild::StaticClass(), true),
              std::vector<std::string>{"Brightness"});
    EXPECT_STREQ(*Base->FindPropertyByName(FName(TEXT("Brightness")))->ExportDefault(Base), "0.750000");
}
