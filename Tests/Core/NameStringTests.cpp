/*
 * Pins down how names and strings compare, hash, slice, split and format, by calling the types
 * directly and checking the results. Case is the main theme: names and the string operators ignore
 * it, while calls such as Equals, Find and Replace let the caller choose. An EXPECT_EQ on strings
 * uses that loose operator, so checks that must see the exact letters go through Equals, which is
 * case sensitive by default.
 */
#include "CoreMinimal.h"
#include "CoreTestPrinters.h"

#include <gtest/gtest.h>

namespace
{
// Made during static initialisation, before the test creates the same name again.
const FName GThreatName(TEXT("Threat"));
} // namespace

TEST(Name, ComparesWithoutCaseAndKeepsTheFirstSpelling)
{
    const FName Later("threat");
    EXPECT_EQ(Later, GThreatName);
    EXPECT_EQ(GetTypeHash(Later), GetTypeHash(GThreatName));
    EXPECT_EQ(Later.ToString(), "Threat");
    // The check above ignores case and would also pass for "threat"; this one proves that the
    // first spelling is what the name prints.
    EXPECT_TRUE(Later.ToString().Equals("Threat", ESearchCase::CaseSensitive));
    EXPECT_TRUE(Later == "THREAT");
    EXPECT_TRUE(Later != "Threats");
    EXPECT_NE(FName("Threat"), FName("Threats"));
    // The two spellings are one name, so neither may sort before the other.
    EXPECT_FALSE(FName("Threat") < FName("threat"));

    EXPECT_TRUE(FName().IsNone());
    // Empty text, the word "None" and a default name all give the same name, which prints as
    // "None" although it also equals "".
    EXPECT_EQ(FName(""), NAME_None);
    EXPECT_EQ(FName("None"), NAME_None);
    EXPECT_TRUE(FName(NAME_None) == "");
    EXPECT_EQ(FName().ToString(), "None");

    // Looking up without adding leaves unknown text out of the table.
    EXPECT_TRUE(FName("NeverMadeBeforeThisLine", FNAME_Find).IsNone());
    EXPECT_EQ(FName("THREAT", FNAME_Find), GThreatName);
    EXPECT_EQ(FName(FString("Threat")), GThreatName);
}

TEST(String, ComparisonIgnoresCaseUnlessAsked)
{
    const FString Name = "WheelArena";
    EXPECT_TRUE(Name == "wheelarena");
    EXPECT_TRUE(Name == FString("WHEELARENA"));
    EXPECT_FALSE(Name.Equals("wheelarena"));
    EXPECT_TRUE(Name.Equals("wheelarena", ESearchCase::IgnoreCase));
    EXPECT_FALSE(FString("a") < FString("A"));
    // By character code 'a' (97) comes after 'B' (66), so this order holds only because case is
    // folded first.
    EXPECT_TRUE(FString("a") < FString("B"));
    // Strings that compare equal must hash alike, or a hashed container would miss keys that ==
    // accepts.
    EXPECT_EQ(GetTypeHash(FString("Abc")), GetTypeHash(FString("aBC")));
    EXPECT_TRUE(Name.StartsWith("wheel"));
    EXPECT_FALSE(Name.StartsWith("wheel", ESearchCase::CaseSensitive));
    EXPECT_TRUE(Name.EndsWith("ARENA"));
    EXPECT_TRUE(Name.Contains("lAr"));
    // The letter e stands at 2, 3 and 7, so searching forward gives 2 and searching from the end
    // gives 7.
    EXPECT_EQ(Name.Find("e"), 2);
    EXPECT_EQ(Name.Find("e", ESearchCase::IgnoreCase, ESearchDir::FromEnd), 7);
    EXPECT_EQ(Name.Find("E", ESearchCase::CaseSensitive), INDEX_NONE);
}

TEST(String, SlicingClampsToTheString)
{
    const FString Text = "Hamster";
    EXPECT_EQ(Text.Left(3), "Ham");
    EXPECT_EQ(Text.Left(99), "Hamster");
    EXPECT_EQ(Text.Right(4), "ster");
    EXPECT_EQ(Text.Mid(3), "ster");
    EXPECT_EQ(Text.Mid(3, 2), "st");
    // The start is clamped to 0 but the end stays at -2 + 4 = 2, so two characters come back
    // instead of four.
    EXPECT_EQ(Text.Mid(-2, 4), "Ha");
    EXPECT_EQ(Text.Mid(10, 2), "");
    EXPECT_EQ(Text.LeftChop(4), "Ham");
    EXPECT_EQ(Text.RightChop(4), "ter");
    EXPECT_EQ(Text[0], 'H');

    FString Left;
    FString Right;
    EXPECT_TRUE(FString("Key=Value=More").Split("=", &Left, &Right));
    EXPECT_EQ(Left, "Key");
    EXPECT_EQ(Right, "Value=More");
    EXPECT_TRUE(
        FString("Key=Value=More").Split("=", &Left, &Right, ESearchCase::IgnoreCase, ESearchDir::FromEnd));
    EXPECT_EQ(Left, "Key=Value");
    EXPECT_FALSE(FString("NoSplit").Split("=", &Left, &Right));

    TArray<FString> Parts;
    // "a,,b," has four pieces: "a", an empty one, "b" and a last empty one. Culling leaves two.
    // Parts is reused by the next calls, which must clear it first, or Parts[1] below would still
    // hold an older piece.
    EXPECT_EQ(FString("a,,b,").ParseIntoArray(Parts, ",", true), 2);
    EXPECT_EQ(Parts, (TArray<FString>{"a", "b"}));
    EXPECT_EQ(FString("a,,b,").ParseIntoArray(Parts, ",", false), 4);
    EXPECT_EQ(FString("HighResShot 1280x720, Stat FPS").ParseIntoArray(Parts, ", ", true), 2);
    EXPECT_EQ(Parts[1], "Stat FPS");
}

TEST(String, TransformsAndFormatting)
{
    EXPECT_EQ(FString("  padded\t\n").TrimStartAndEnd(), "padded");
    EXPECT_TRUE(FString("MiXeD").ToUpper().Equals("MIXED"));
    EXPECT_TRUE(FString("MiXeD").ToLower().Equals("mixed"));
    EXPECT_TRUE(FString("a-b-A").Replace("a", "x").Equals("x-b-x"));
    EXPECT_TRUE(FString("a-b-A").Replace("a", "x", ESearchCase::CaseSensitive).Equals("x-b-A"));
    EXPECT_EQ(FString::Printf("%s_%d_%.2f", "Shape", 3, 0.5), "Shape_3_0.50");
    EXPECT_EQ(FString::FromInt(-42), "-42");
    FString Built = "A";
    Built += "B";
    Built.AppendChar('C');
    Built += FString("D") + "E" + 'F';
    EXPECT_TRUE(Built.Equals("ABCDEF"));
    // A slash on both sides of the join still gives a single slash.
    EXPECT_EQ(FString("Saved") / "Screenshots/" / "/Shot.png", "Saved/Screenshots/Shot.png");

    struct FCase
    {
        double Value;
        const char* Expected;
    };
    // Trailing zeros are trimmed down to one fraction digit, and 1e-7 is too small to show, so it
    // becomes "0.0". LexToString below does not trim.
    const FCase Floats[] = {{1.0, "1.0"},     {0.5, "0.5"}, {-2.25, "-2.25"},
                            {800.0, "800.0"}, {0.1, "0.1"}, {1e-7, "0.0"}};
    for (const FCase& Case : Floats)
        EXPECT_TRUE(FString::SanitizeFloat(Case.Value).Equals(Case.Expected))
            << *FString::SanitizeFloat(Case.Value);
    EXPECT_EQ(FString::SanitizeFloat(3.0, 0), "3");
    EXPECT_EQ(LexToString(true), "true");
    EXPECT_EQ(LexToString(1.5f), "1.500000");
    EXPECT_EQ(FCString::Atoi("17abc"), 17);
    EXPECT_FLOAT_EQ(FCString::Atof("2.5"), 2.5f);
    EXPECT_EQ(FText::FromString("VICTORY!").ToString(), "VICTORY!");
}
