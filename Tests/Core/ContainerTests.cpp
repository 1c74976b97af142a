/*
 * Checks the containers and ownership wrappers by small traced scripts: a few operations, then the
 * exact contents or return value expected after them. For TMap and TSet the central rule is
 * iteration order: insertion order, with a re-added key going to the end. KeysInOrder turns a
 * map's walk into an array so that this order can be compared in one line. One test runs thousands
 * of random edits against a plain vector model instead of a fixed script. Names and strings here
 * match whatever their case.
 */
#include "CoreMinimal.h"
#include "CoreTestPrinters.h"
#include "Misc/Optional.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Walks the map with its own iterator and does no sorting, so the returned array shows the map's
// real iteration order.
template <typename K, typename V>
TArray<K> KeysInOrder(const TMap<K, V>& Map)
{
    TArray<K> Keys;
    for (const auto& Pair : Map)
        Keys.Add(Pair.Key);
    return Keys;
}
} // namespace

TEST(Map, IteratesInInsertionOrderThroughAddRemoveAndReAdd)
{
    TMap<FName, int32> Map;
    // Map.Num() is read before the insertion, so the values are 0, 1, 2 and 3 in the order of the
    // names.
    for (const char* Name : {"Wheel", "Boss", "Bat", "Laser"})
        Map.Add(FName(Name), Map.Num());
    EXPECT_EQ(KeysInOrder(Map), (TArray<FName>{"Wheel", "Boss", "Bat", "Laser"}));

    // Replacing keeps the position; the key matches whatever its case.
    Map.Add(FName("boss"), 42);
    EXPECT_EQ(KeysInOrder(Map), (TArray<FName>{"Wheel", "Boss", "Bat", "Laser"}));
    EXPECT_EQ(Map.FindRef("BOSS"), 42);

    // A removed key that comes back goes to the end.
    EXPECT_EQ(Map.Remove("Wheel"), 1);
    // The key is already gone, so the count of removed pairs is 0 and not an error.
    EXPECT_EQ(Map.Remove("Wheel"), 0);
    Map.Add("Wheel", 7);
    EXPECT_EQ(KeysInOrder(Map), (TArray<FName>{"Boss", "Bat", "Laser", "Wheel"}));

    // FindOrAdd returns a reference to the stored value, so the assignment writes 3 into the map
    // itself.
    Map.FindOrAdd("Hero") = 3;
    Map.Emplace("Cat", 9);
    EXPECT_EQ(KeysInOrder(Map), (TArray<FName>{"Boss", "Bat", "Laser", "Wheel", "Hero", "Cat"}));
    EXPECT_EQ(Map.Num(), 6);
    EXPECT_EQ(Map.Find("Nobody"), nullptr);
    // A missing key gives a default-constructed value, 0 for int32. Only Find, which returns a
    // null pointer, tells a missing key from a stored 0.
    EXPECT_EQ(Map.FindRef("Nobody"), 0);
    EXPECT_EQ(Map[FName("Cat")], 9);

    // Removing through the iterator keeps the walk going.
    for (auto It = Map.CreateIterator(); It; ++It)
    {
        // The values are Boss 42, Bat 2, Laser 3, Wheel 7, Hero 3 and Cat 9. The last four are odd
        // and adjacent, so an iterator that skipped an element after a removal would leave one of
        // them behind.
        if (It.Value() % 2 == 1)
            It.RemoveCurrent();
    }
    EXPECT_EQ(KeysInOrder(Map), (TArray<FName>{"Boss", "Bat"}));

    TArray<FName> Keys;
    Map.GetKeys(Keys);
    EXPECT_EQ(Keys, KeysInOrder(Map));
}

TEST(Map, KeepsOrderAgainstAModelUnderChurn)
{
    // Many removals force the storage to squeeze out holes; the order must still be insertion order.
    TMap<int32, int32> Map;
    // The model keeps its pairs in insertion order and is searched linearly: slow, but simple
    // enough to be the reference.
    std::vector<std::pair<int32, int32>> Model;
    // The fixed seed makes each run replay the same edits, so a failure can be repeated.
    FRandomStream Stream(3);
    for (int32 Step = 0; Step < 4000; ++Step)
    {
        // With just 64 possible keys, removals often hit and keys often come back, which is what
        // opens holes in the storage.
        const int32 Key = Stream.RandRange(0, 63);
        if (Stream.FRand() < 0.45f)
        {
            const int32 Removed = Map.Remove(Key);
            const auto It =
                std::find_if(Model.begin(), Model.end(), [Key](const auto& P) { return P.first == Key; });
            EXPECT_EQ(Removed, It != Model.end() ? 1 : 0);
            if (It != Model.end())
                Model.erase(It);
        }
        else
        {
            // An existing key must keep its place and only take the new value. The model does the
            // same: it overwrites the pair it finds and appends only when there is none.
            Map.Add(Key, Step);
            const auto It =
                std::find_if(Model.begin(), Model.end(), [Key](const auto& P) { return P.first == Key; });
            if (It != Model.end())
                It->second = Step;
            else
                Model.emplace_back(Key, Step);
        }
    }
    // This has to be an ASSERT: the loop below indexes Model by the map's walk and would run past
    // the vector's end if the map were larger.
    ASSERT_EQ(Map.Num(), static_cast<int32>(Model.size()));
    size_t Index = 0;
    for (const auto& Pair : Map)
    {
        EXPECT_EQ(Pair.Key, Model[Index].first);
        EXPECT_EQ(Pair.Value, Model[Index].second);
        ++Index;
    }
}

TEST(Map, StringAndPointerKeys)
{
    TMap<FString, int32> ByName;
    ByName.Add("Attack_SFX", 1);
    EXPECT_TRUE(ByName.Contains("attack_sfx"));
    int32 Value = 0;
    // Finds the key in another case, copies its value out and removes the pair in one call, which
    // leaves the map empty.
    EXPECT_TRUE(ByName.RemoveAndCopyValue("ATTACK_SFX", Value));
    EXPECT_EQ(Value, 1);
    EXPECT_TRUE(ByName.IsEmpty());

    int32 A = 0;
    int32 B = 0;
    TMap<const int32*, FString> ByPointer;
    ByPointer.Add(&B, "b");
    ByPointer.Add(&A, "a");
    EXPECT_EQ(ByPointer.FindChecked(&A), "a");
    EXPECT_EQ(*ByPointer.FindKey("b"), &B);
    // The predicate receives the pointer keys themselves and orders them by address. Which local
    // has the lower address is not known, so the check compares the first key with the second
    // rather than naming A or B.
    ByPointer.KeySort([](const int32* L, const int32* R) { return L < R; });
    EXPECT_LT(KeysInOrder(ByPointer)[0], KeysInOrder(ByPointer)[1]);
}

TEST(Set, IteratesInInsertionOrder)
{
    TSet<FName> Set;
    // Starts as true so that the first Add must really write false for the check to pass.
    bool bAlreadyIn = true;
    Set.Add("Threat", &bAlreadyIn);
    EXPECT_FALSE(bAlreadyIn);
    Set.Add("Calm");
    // The same name in another case counts as already present, and Threat keeps its first place.
    Set.Add("THREAT", &bAlreadyIn);
    EXPECT_TRUE(bAlreadyIn);
    Set.Add("Rage");
    EXPECT_EQ(Set.Remove("calm"), 1);
    Set.Add("Calm");
    // Calm was removed and added again after Rage, so it now comes last.
    EXPECT_EQ(Set.Array(), (TArray<FName>{"Threat", "Rage", "Calm"}));
    EXPECT_TRUE(Set.Contains("rage"));
    EXPECT_EQ(Set.Intersect(TSet<FName>{"Calm", "Other"}).Array(), (TArray<FName>{"Calm"}));
}

TEST(Array, RemovalAndSearch)
{
    TArray<int32> Values = {5, 1, 5, 2, 5, 3};
    // Remove takes out all three 5s and returns their number; the rest keep their order.
    EXPECT_EQ(Values.Remove(5), 3);
    EXPECT_EQ(Values, (TArray<int32>{1, 2, 3}));
    Values.Append({4, 2});
    // The array is {1, 2, 3, 4, 2} here. Only the first 2 goes, and the one at the end stays.
    EXPECT_EQ(Values.RemoveSingle(2), 1);
    EXPECT_EQ(Values, (TArray<int32>{1, 3, 4, 2}));
    EXPECT_EQ(Values.Find(4), 2);
    EXPECT_EQ(Values.Find(9), INDEX_NONE);
    int32 Index = 0;
    EXPECT_TRUE(Values.Find(2, Index));
    EXPECT_EQ(Index, 3);
    // AddUnique returns an index either way: 3 is already at 1, while 8 is appended at 4.
    EXPECT_EQ(Values.AddUnique(3), 1);
    EXPECT_EQ(Values.AddUnique(8), 4);

    // RemoveAtSwap fills the gap from the end.
    TArray<FString> Names = {"a", "b", "c", "d", "e"};
    // Removes b and c. The last element, e, lands in slot 1 and d in slot 2, so the order of the
    // survivors changes.
    Names.RemoveAtSwap(1, 2);
    EXPECT_EQ(Names, (TArray<FString>{"a", "e", "d"}));
    Names.RemoveAt(0);
    Names.Insert("z", 1);
    EXPECT_EQ(Names, (TArray<FString>{"e", "z", "d"}));
    // The predicate names what to remove: e and d go, z stays, and the result is the number
    // removed.
    EXPECT_EQ(Names.RemoveAll([](const FString& S) { return S != "z"; }), 2);
    EXPECT_EQ(Names.Last(), "z");

    TArray<int32> Evens = TArray<int32>{1, 2, 3, 4, 6}.FilterByPredicate([](int32 V) { return V % 2 == 0; });
    EXPECT_EQ(Evens, (TArray<int32>{2, 4, 6}));
    EXPECT_EQ(*Evens.FindByPredicate([](int32 V) { return V > 3; }), 4);
    EXPECT_EQ(Evens.IndexOfByPredicate([](int32 V) { return V > 100; }), INDEX_NONE);
    EXPECT_EQ(Evens.Pop(), 6);
    EXPECT_EQ(Evens.Num(), 2);

    TArray<bool> Flags;
    Flags.Init(false, 3);
    Flags[1] = true;
    EXPECT_EQ(Flags.Find(true), 1);
    // GetData gives an array of real bool elements, unlike std::vector<bool>, which packs its
    // values into bits.
    EXPECT_TRUE(Flags.GetData()[1]);
}

TEST(Array, SortDereferencesPointerElementsForPointeePredicates)
{
    int32 Values[] = {30, 10, 20};
    TArray<int32*> Pointers = {&Values[0], &Values[1], &Values[2]};
    // The elements are pointers but the predicate takes references, so Sort must dereference
    // before calling it. The pointers move; the Values array stays as it is.
    Pointers.Sort([](const int32& A, const int32& B) { return A < B; });
    EXPECT_EQ(*Pointers[0], 10);
    EXPECT_EQ(*Pointers[2], 30);
    // A predicate that takes pointers is accepted too and here sorts the pointed-to values
    // downwards.
    Pointers.Sort([](const int32* A, const int32* B) { return *A > *B; });
    EXPECT_EQ(*Pointers[0], 30);

    TArray<FString> Words = {"b", "C", "a"};
    Words.Sort();
    // The default string order ignores case; by character code, C would come before a.
    EXPECT_EQ(Words, (TArray<FString>{"a", "b", "C"}));
    // Each word has length 1, so the predicate finds them equal and a stable sort must leave the
    // order alone.
    Words.StableSort([](const FString& A, const FString& B) { return A.Len() < B.Len(); });
    EXPECT_EQ(Words[0], "a");
}

TEST(Templates, OwnershipWrappers)
{
    TSharedPtr<FString> Shared = MakeShared<FString>("wheel");
    TWeakPtr<FString> Weak = Shared;
    EXPECT_TRUE(Shared.IsValid());
    // The shared pointer made by Pin is a temporary that dies with this statement, so Shared is
    // again the sole owner when it is reset.
    EXPECT_EQ(*Weak.Pin(), "wheel");
    Shared.Reset();
    EXPECT_FALSE(Weak.IsValid());
    EXPECT_FALSE(Weak.Pin().IsValid());

    TUniquePtr<TArray<int32>> Unique = MakeUnique<TArray<int32>>();
    Unique->Add(3);
    TUniquePtr<TArray<int32>> Moved = MoveTemp(Unique);
    // Moving hands the array over and leaves the source null, so there is one owner at a time.
    EXPECT_FALSE(Unique.IsValid());
    EXPECT_EQ((*Moved)[0], 3);

    TOptional<int32> Maybe;
    EXPECT_FALSE(Maybe.IsSet());
    // Get returns the given fallback while nothing is set; GetValue below needs a value to be
    // present.
    EXPECT_EQ(Maybe.Get(7), 7);
    Maybe = 4;
    EXPECT_EQ(Maybe.GetValue(), 4);
}
