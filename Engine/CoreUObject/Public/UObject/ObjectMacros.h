/*
 * Supplies the vocabulary the object system is built from: typed flag sets for objects, classes,
 * properties, functions and packages, the reflection markup, and the machinery that registers
 * hand-written classes. The markup macros expand to nothing, while GENERATED_BODY pastes
 * CURRENT_FILE_ID and the line number into a macro name, so that id and macro must be defined
 * before the class body is compiled. For intrinsic classes, the declare macro goes in the class
 * body and the implement macro in one source file. The latter defines StaticClass, which fills a
 * function-local slot through RegisterIntrinsicClass on the first call, and a static registrant
 * that queues that same function.
 */
#pragma once

#include "CoreMinimal.h"

#include <cstdint>
#include <type_traits>

// Forward declarations are enough here because these types appear only as pointers, references or
// template arguments' results. Including Object.h instead would make a cycle, since it includes
// this header before it defines UObject.
class UObject;
class UClass;
class UEnum;
class UScriptStruct;
class FClassBuilder;

// Flags on an object instance. Values follow the engine's so logs and dumps read the same.
enum EObjectFlags : uint32
{
    // The starting value of UObject's ObjectFlags. As a test mask it is degenerate:
    // HasAnyFlags(RF_NoFlags) is false for every object and HasAllFlags(RF_NoFlags) is true for
    // every object.
    RF_NoFlags = 0x00000000,
    RF_Public = 0x00000001,
    RF_Standalone = 0x00000002,
    RF_MarkAsNative = 0x00000004,
    RF_Transactional = 0x00000008,
    // Left out of RF_PropagateToSubObjects, so a subobject of a default object does not pass for a
    // default object itself. IsTemplate therefore tests RF_ArchetypeObject as well.
    RF_ClassDefaultObject = 0x00000010,
    RF_ArchetypeObject = 0x00000020,
    // Part of the propagation mask, which adds up to 0x69 (0x01, 0x08, 0x20 and 0x40). An outer
    // with flags 0x51, that is public, class default object and transient, passes on 0x51 & 0x69 =
    // 0x41: public and transient.
    RF_Transient = 0x00000040,
    RF_MarkAsRootSet = 0x00000080,
    RF_NeedInitialization = 0x00000200,
    // Set by the base UObject::BeginDestroy, so an override that does not call the base leaves it
    // clear. It is independent of the garbage mark, which is a separate bool on the object:
    // MarkAsGarbage does not set this bit.
    RF_BeginDestroyed = 0x00008000,
    RF_FinishDestroyed = 0x00010000,
    // Not in the propagation mask: CreateDefaultSubobject adds it on top of the flags taken from
    // the outer. IsDefaultSubobject reads just this bit.
    RF_DefaultSubObject = 0x00040000,
    RF_WasLoaded = 0x00080000,
    RF_TextExportTransient = 0x00100000,
    RF_DuplicateTransient = 0x00800000,
    // Covers bits 0 to 27. It differs from ~RF_NoFlags, which is 0xffffffff, and a new flag placed
    // at bit 28 or above would fall outside this mask.
    RF_AllFlags = 0x0fffffff,
};

// Flags that a default subobject takes over from its outer.
inline constexpr EObjectFlags RF_PropagateToSubObjects =
    EObjectFlags(RF_Public | RF_ArchetypeObject | RF_Transactional | RF_Transient);

// Flags on a class.
enum EClassFlags : uint32
{
    CLASS_None = 0x00000000,
    // UObject itself is declared with this flag. If CLASS_Inherit carried it, the whole hierarchy
    // below UObject would become abstract, so a subclass that is meant to be abstract has to state
    // it again.
    CLASS_Abstract = 0x00000001,
    CLASS_DefaultConfig = 0x00000002,
    // Inherited together with CLASS_DefaultConfig and CLASS_PerObjectConfig, which matches the
    // config name that subclasses without their own take over. For a super class with 0x85
    // (abstract, config, native), masking with CLASS_Inherit leaves 0x04, just this flag.
    CLASS_Config = 0x00000004,
    CLASS_Transient = 0x00000008,
    CLASS_Native = 0x00000080,
    CLASS_NotPlaceable = 0x00000200,
    CLASS_PerObjectConfig = 0x00000400,
    CLASS_EditInlineNew = 0x00001000,
    CLASS_CollapseCategories = 0x00002000,
    // Absent from CLASS_Inherit, so deriving from a class that has it does not by itself mark the
    // subclass as an interface.
    CLASS_Interface = 0x00004000,
    CLASS_Const = 0x00010000,
    CLASS_MinimalAPI = 0x00080000,
    CLASS_DefaultToInstanced = 0x00200000,
    CLASS_Hidden = 0x01000000,
    CLASS_Deprecated = 0x02000000,
    CLASS_HideDropDown = 0x04000000,
    CLASS_Intrinsic = 0x10000000,
    // This and CLASS_Intrinsic describe one particular class object and stay out of CLASS_Inherit.
    // Adding this one to that mask would let a subclass look constructed because its super class
    // was.
    CLASS_Constructed = 0x20000000,
};

// Class flags a subclass takes over from its super class (abstract is not among them).
inline constexpr EClassFlags CLASS_Inherit = EClassFlags(
    CLASS_Transient | CLASS_DefaultConfig | CLASS_Config | CLASS_PerObjectConfig | CLASS_NotPlaceable |
    CLASS_Const | CLASS_Deprecated | CLASS_DefaultToInstanced | CLASS_CollapseCategories);

// Flags on a property, set from the UPROPERTY specifiers.
enum EPropertyFlags : uint64
{
    // Property flags need the 64-bit underlying type and the ull suffixes, because the values run
    // up to bit 57.
    CPF_None = 0,
    CPF_Edit = 0x0000000000000001ull,
    CPF_ConstParm = 0x0000000000000002ull,
    CPF_BlueprintVisible = 0x0000000000000004ull,
    CPF_ExportObject = 0x0000000000000008ull,
    CPF_BlueprintReadOnly = 0x0000000000000010ull,
    CPF_Net = 0x0000000000000020ull,
    CPF_EditFixedSize = 0x0000000000000040ull,
    // The parameter flags are separate bits rather than a numbered kind, so several can hold at
    // once: CPF_Parm | CPF_OutParm | CPF_ReturnParm is 0x580. Test them with a mask, not with
    // equality.
    CPF_Parm = 0x0000000000000080ull,
    CPF_OutParm = 0x0000000000000100ull,
    CPF_ZeroConstructor = 0x0000000000000200ull,
    CPF_ReturnParm = 0x0000000000000400ull,
    CPF_DisableEditOnTemplate = 0x0000000000000800ull,
    // Same word as RF_Transient (0x40) and CLASS_Transient (0x08) but a different value. Flags
    // must not be carried from one set to another by a cast; the meaning would change with the
    // enum.
    CPF_Transient = 0x0000000000002000ull,
    CPF_Config = 0x0000000000004000ull,
    CPF_DisableEditOnInstance = 0x0000000000010000ull,
    CPF_EditConst = 0x0000000000020000ull,
    // Shares no bit with CPF_Config, so a check for CPF_Config alone does not match a property
    // that has just this flag.
    CPF_GlobalConfig = 0x0000000000040000ull,
    CPF_InstancedReference = 0x0000000000080000ull,
    CPF_DuplicateTransient = 0x0000000000200000ull,
    CPF_SaveGame = 0x0000000001000000ull,
    CPF_NoClear = 0x0000000002000000ull,
    CPF_BlueprintAssignable = 0x0000000010000000ull,
    CPF_Deprecated = 0x0000000020000000ull,
    // Bit 32, the first one beyond 32 bits. Storing property flags in a uint32 would drop this
    // flag and all the higher ones without changing the lower ones.
    CPF_RepNotify = 0x0000000100000000ull,
    CPF_Interp = 0x0000000200000000ull,
    CPF_NonTransactional = 0x0000000400000000ull,
    CPF_EditorOnly = 0x0000000800000000ull,
    CPF_AdvancedDisplay = 0x0000080000000000ull,
    // Bit 44, distinct from CPF_NativeAccessSpecifierProtected at bit 53. Setting or testing one
    // says nothing about the other.
    CPF_Protected = 0x0000100000000000ull,
    CPF_BlueprintCallable = 0x0000200000000000ull,
    CPF_BlueprintAuthorityOnly = 0x0000400000000000ull,
    CPF_TextExportTransient = 0x0000800000000000ull,
    CPF_NonPIEDuplicateTransient = 0x0001000000000000ull,
    // Bit 55, listed ahead of bits 52 to 54. The list is not in strict numeric order, so look
    // through all the values before choosing a bit for a new flag.
    CPF_SkipSerialization = 0x0080000000000000ull,
    CPF_NativeAccessSpecifierPublic = 0x0010000000000000ull,
    CPF_NativeAccessSpecifierProtected = 0x0020000000000000ull,
    CPF_NativeAccessSpecifierPrivate = 0x0040000000000000ull,
    CPF_TObjectPtr = 0x0100000000000000ull,
    CPF_UObjectWrapper = 0x0200000000000000ull,
};

// Flags on a reflected function.
enum EFunctionFlags : uint32
{
    FUNC_None = 0x00000000,
    FUNC_Final = 0x00000001,
    FUNC_Exec = 0x00000200,
    FUNC_Native = 0x00000400,
    FUNC_Static = 0x00002000,
    // The three access levels are independent bits, so the type itself does not stop none or
    // several from being set. Code that changes the access level has to clear the old bit as well
    // as set the new one.
    FUNC_Public = 0x00020000,
    FUNC_Private = 0x00040000,
    FUNC_Protected = 0x00080000,
    FUNC_BlueprintCallable = 0x04000000,
    FUNC_BlueprintEvent = 0x08000000,
    // Does not contain FUNC_BlueprintCallable. A function that is to answer to both checks needs
    // both bits, 0x14000000 together.
    FUNC_BlueprintPure = 0x10000000,
    FUNC_Const = 0x40000000,
};

// Flags on a package.
enum EPackageFlags : uint32
{
    // Package flags have their own numbering: 0x10 is PKG_CompiledIn here but
    // RF_ClassDefaultObject on an object, so a raw value can be read only when its set is known.
    PKG_None = 0x00000000,
    PKG_NewlyCreated = 0x00000001,
    PKG_CompiledIn = 0x00000010,
    PKG_PlayInEditor = 0x00000100,
    PKG_ContainsScript = 0x00000200,
    PKG_ContainsMap = 0x00020000,
};

// Bit operators for the flag sets above, kept typed so flags never turn into bare integers.
#define ULVO_FLAG_OPERATORS(Enum)                                                                            \
    inline constexpr Enum operator|(Enum A, Enum B)                                                          \
    {                                                                                                        \
        return Enum(std::underlying_type_t<Enum>(A) | std::underlying_type_t<Enum>(B));                      \
    }                                                                                                        \
    inline constexpr Enum operator&(Enum A, Enum B)                                                          \
    {                                                                                                        \
        return Enum(std::underlying_type_t<Enum>(A) & std::underlying_type_t<Enum>(B));                      \
    }                                                                                                        \
    inline constexpr Enum operator^(Enum A, Enum B)                                                          \
    {                                                                                                        \
        return Enum(std::underlying_type_t<Enum>(A) ^ std::underlying_type_t<Enum>(B));                      \
    }                                                                                                        \
    inline constexpr Enum operator~(Enum A)                                                                  \
    {                                                                                                        \
        return Enum(~std::underlying_type_t<Enum>(A));                                                       \
    }                                                                                                        \
    inline constexpr Enum& operator|=(Enum& A, Enum B)                                                       \
    {                                                                                                        \
        return A = A | B;                                                                                    \
    }                                                                                                        \
    inline constexpr Enum& operator&=(Enum& A, Enum B)                                                       \
    {                                                                                                        \
        return A = A & B;                                                                                    \
    }                                                                                                        \
    inline constexpr Enum& operator^=(Enum& A, Enum B)                                                       \
    {                                                                                                        \
        return A = A ^ B;                                                                                    \
    }

// Without these overloads, A | B on an unscoped enum gives an integer that cannot be assigned back
// without a cast, and UObject::SetFlags would not compile. The two masks above are written before
// this point, hence their explicit casts. Operator ~ flips the full underlying width, which is
// what clearing needs: 0x50 & ~0x10 leaves 0x40. Mixing two different sets matches none of the
// overloads. No semicolons follow because the macro expands to complete function definitions.
ULVO_FLAG_OPERATORS(EObjectFlags)
ULVO_FLAG_OPERATORS(EClassFlags)
ULVO_FLAG_OPERATORS(EPropertyFlags)
ULVO_FLAG_OPERATORS(EFunctionFlags)
ULVO_FLAG_OPERATORS(EPackageFlags)

// The reflection markup. The header tool reads these; the compiler sees nothing of them.
#define UCLASS(...)
#define USTRUCT(...)
#define UENUM(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UMETA(...)
#define UPARAM(...)
#define UDELEGATE(...)

// GENERATED_BODY() expands to the macro the header tool wrote for that line of the current file.
#define BODY_MACRO_COMBINE_INNER(A, B, C, D) A##B##C##D
#define BODY_MACRO_COMBINE(A, B, C, D) BODY_MACRO_COMBINE_INNER(A, B, C, D)
#define GENERATED_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)
#define GENERATED_USTRUCT_BODY(...) GENERATED_BODY()

// Reflection accessors by type, specialised by generated code (and for the engine's intrinsic types).
template <typename TEnum>
UEnum* StaticEnum();

// Declared without a general body, like StaticEnum, so using it for a type that has no
// specialisation compiles but fails at link time. A specialisation must be declared before the
// first use that would instantiate it.
template <typename TStruct>
UScriptStruct* StaticStruct();

// Unlike the two accessors above, this one has a general body, because a reflected class carries
// its own static StaticClass. Template code can thus ask for a class in the same form as for an
// enum or struct.
template <typename TClass>
UClass* StaticClass()
{
    // The qualified name picks the static member, not this template, so there is no recursion.
    // TClass must be a complete type here. A class that declares no StaticClass of its own finds
    // the inherited one and answers with its base's UClass.
    return TClass::StaticClass();
}

// Hand-registered engine classes. Placed inside the class body:
//     class AActor : public UObject { DECLARE_CLASS_INTRINSIC(AActor, UObject, CLASS_None, "/Script/Engine")
//     ... };
// and IMPLEMENT_CLASS_INTRINSIC(AActor) in one source file. Access is public after the macro.
#define DECLARE_CLASS_INTRINSIC(TClass, TSuperClass, TStaticFlags, TPackage)                                 \
    DECLARE_CLASS_INTRINSIC_WITH_CONFIG(TClass, TSuperClass, TStaticFlags, TPackage, nullptr)

// As above, with the class's own config name ("Engine", "Game"), inherited by subclasses that have none.
#define DECLARE_CLASS_INTRINSIC_WITH_CONFIG(TClass, TSuperClass, TStaticFlags, TPackage, TConfigName)        \
public:                                                                                                      \
    using Super = TSuperClass;                                                                               \
    using ThisClass = TClass;                                                                                \
    static UClass* StaticClass();                                                                            \
    static constexpr EClassFlags StaticClassFlags = EClassFlags(TStaticFlags);                               \
    static constexpr const TCHAR* StaticPackage()                                                            \
    {                                                                                                        \
        return TEXT(TPackage);                                                                               \
    }                                                                                                        \
    static constexpr const TCHAR* StaticConfigName()                                                         \
    {                                                                                                        \
        return TConfigName;                                                                                  \
    }                                                                                                        \
    /* Adds hand-registered properties; defined by IMPLEMENT_CLASS_INTRINSIC unless the class has some. */   \
    static void StaticRegisterIntrinsicProperties(FClassBuilder& Builder);                                   \
    template <typename>                                                                                      \
    friend struct TIntrinsicClassConstructor;                                                                \
                                                                                                             \
public:

// Registers an intrinsic class (queued at static initialisation, built on first use).
#define IMPLEMENT_CLASS_INTRINSIC(TClass)                                                                    \
    void TClass::StaticRegisterIntrinsicProperties(FClassBuilder&) {}                                        \
    IMPLEMENT_CLASS_INTRINSIC_WITH_PROPERTIES(TClass)

// As IMPLEMENT_CLASS_INTRINSIC, for a class that defines StaticRegisterIntrinsicProperties itself, e.g.
//     void AActor::StaticRegisterIntrinsicProperties(FClassBuilder& B) { ULVO_INTRINSIC_PROPERTY(B, bHidden,
//     CPF_Edit); }
#define IMPLEMENT_CLASS_INTRINSIC_WITH_PROPERTIES(TClass)                                                    \
    UClass* TClass::StaticClass()                                                                            \
    {                                                                                                        \
        static UClass* Class = nullptr;                                                                      \
        if (!Class)                                                                                          \
        {                                                                                                    \
            RegisterIntrinsicClass<TClass>(Class, TEXT(#TClass));                                            \
        }                                                                                                    \
        return Class;                                                                                        \
    }                                                                                                        \
    static FIntrinsicClassRegistrant ULVO_INTRINSIC_JOIN(GIntrinsicClassRegistrant_,                         \
                                                         TClass)(&TClass::StaticClass);

// Pasting with ## uses its arguments unexpanded, so this macro is reached through the outer one,
// which expands them first.
#define ULVO_INTRINSIC_JOIN_INNER(A, B) A##B
// For AActor this yields GIntrinsicClassRegistrant_AActor, a distinct name for each class, which
// lets one source file implement several. The class name must be a plain identifier: one qualified
// with :: would not paste into a valid token.
#define ULVO_INTRINSIC_JOIN(A, B) ULVO_INTRINSIC_JOIN_INNER(A, B)

// Queues an intrinsic class so that ProcessNewlyLoadedUObjects builds it with the other classes.
struct FIntrinsicClassRegistrant
{
    // Takes the address of StaticClass rather than a UClass*, so the class need not be built
    // during static initialisation, when the order across source files is not fixed. Calling
    // StaticClass earlier than the queue does is harmless to the result: the slot is then already
    // filled, and the later call returns the same pointer instead of registering again.
    explicit FIntrinsicClassRegistrant(UClass* (*StaticClassFn)());
};

// Builds an intrinsic class into Slot (set as soon as the class object exists, so recursion finds it).
template <typename TClass>
void RegisterIntrinsicClass(UClass*& Slot, const TCHAR* CppName);
