// Parts of the render layer that need no GL: materials and asset paths, the font's metrics, the
// null renderer.

#include "RenderTestFixture.h"

#include "Render/FontMetrics.h"
#include "Render/MaterialLibrary.h"
#include "Render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ulvo::render
{
namespace
{

// The game's materials are content: the table the build lays out beside the executable.
class MaterialLibraryTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite. The library is one shared object, so what a
    // test loads stays there for the tests after it; each test that adds a material therefore uses
    // a path of its own under /Game/Tests.
    static void SetUpTestSuite()
    {
        std::string Error;
        ASSERT_TRUE(FMaterialLibrary::Get().LoadFile(test::GameContentDir() + "/Materials.ini", &Error))
            << Error;
    }

    // Reads a table whose shaders are the game's own.
    static bool Load(const std::string& Text, std::string& OutError)
    {
        // The content folder is the base from which the text's relative Shader paths, such as
        // Materials/CastleAdditive.glsl, are found. "test.ini" names no real file: it is only the
        // name that error messages start with.
        return FMaterialLibrary::Get().LoadText(Text, test::GameContentDir(), "test.ini", &OutError);
    }
};

struct FFindCase
{
    const char* Path;
    bool bFound;
    // Compared only when bFound is true; in the rows that expect no material it is filler.
    EMaterialKind Kind;
};

TEST_F(MaterialLibraryTest, FindsMaterialsByAssetPathWithOrWithoutTheObjectName)
{
    const FFindCase Cases[] = {
        {"/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial", true, EMaterialKind::Lit},
        {"/Game/Trip/M_CrossGlow.M_CrossGlow", true, EMaterialKind::Additive},
        {"/Game/Trip/M_CrossGlow", true, EMaterialKind::Additive},
        {"/Game/Trip/M_HamsterSheet.M_HamsterSheet", true, EMaterialKind::Lit},
        {"/Game/Trip/M_HamsterSprite.M_HamsterSprite", true, EMaterialKind::Unlit},
        {"/Game/Trip/M_HamsterGhost.M_HamsterGhost", true, EMaterialKind::Translucent},
        {"/Game/Trip/M_PP_Fractal.M_PP_Fractal", true, EMaterialKind::PostProcess},
        {"/Game/Hamster/M_HamsterSheet.M_HamsterSheet", false, EMaterialKind::Lit}, // another folder
        {"/Game/Trip/M_Unknown.M_Unknown", false, EMaterialKind::Lit},
        {"", false, EMaterialKind::Lit},
    };
    for (const FFindCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Path);
        const FMaterialDesc* Desc = FMaterialLibrary::Get().Find(Case.Path);
        // An assertion, not an expectation: a wrong answer ends the test here. The check of Desc
        // below is still needed, as a null is the right answer for the rows that are not found.
        ASSERT_EQ(Desc != nullptr, Case.bFound);
        if (Desc)
        {
            EXPECT_EQ(Desc->Kind, Case.Kind);
            EXPECT_FALSE(Desc->ShaderSource.empty());
        }
    }
    // The engine's basic shape material keeps its id whatever the content adds.
    FMaterialId Id = DefaultMaterialId;
    ASSERT_TRUE(FMaterialLibrary::Get().FindId("/Engine/BasicShapes/BasicShapeMaterial", Id));
    EXPECT_EQ(Id, BasicShapeMaterialId);
}

TEST_F(MaterialLibraryTest, LaysOutVectorsFirstThenScalarsWithTheirDefaults)
{
    // The cross glow: "Color" takes the first slot, then "Intensity", "CrossAmount" and "Phase"
    // (-1: no pulse) pack into the next.
    const FMaterialDesc* Glow = FMaterialLibrary::Get().Find("/Game/Trip/M_CrossGlow");
    ASSERT_NE(Glow, nullptr);
    float Params[MaxMaterialFloats];
    Glow->InitParams(Params);
    // Floats 0 to 3 are Color, 4 is Intensity (1), 5 is CrossAmount (0) and 6 is Phase (-1). No
    // parameter takes float 7, and it must come out as 0 rather than keep what was in the
    // uninitialised array.
    const float Expected[8] = {1, 0.85f, 0.45f, 1, 1, 0, -1, 0};
    for (int I = 0; I < 8; ++I)
    {
        EXPECT_FLOAT_EQ(Params[I], Expected[I]) << "float " << I;
    }

    // Declared scalar, vector, scalar, vector: vectors still come first, each in its own slot.
    std::string Error;
    ASSERT_TRUE(Load("[/Game/Tests/M_Layout]\nKind=Additive\nShader=Materials/CastleAdditive.glsl\n"
                     "Scalar=Width 2\nVector=Tint 0.1,0.2,0.3,0.4\nScalar=Depth 3\nVector=Rim 1,1,0,1\n",
                     Error))
        << Error;
    const FMaterialDesc* Layout = FMaterialLibrary::Get().Find("/Game/Tests/M_Layout.M_Layout");
    ASSERT_NE(Layout, nullptr);
    // Offsets count floats, not slots: the two vectors fill 0 to 3 and 4 to 7, so the first scalar
    // lands at 8 and the second at 9. Within each kind the order of declaration holds.
    const std::pair<const char*, int> Offsets[] = {{"Tint", 0}, {"Rim", 4}, {"Width", 8}, {"Depth", 9}};
    for (const auto& [Name, Offset] : Offsets)
    {
        const FMaterialParameter* Parameter = Layout->FindParameter(Name);
        ASSERT_NE(Parameter, nullptr) << Name;
        EXPECT_EQ(Parameter->Offset, Offset) << Name;
    }
    // The array still holds the cross glow's values, so these checks also show that the defaults
    // are written over them: float 2, the third component of Tint, goes from 0.45 to 0.3.
    Layout->InitParams(Params);
    EXPECT_FLOAT_EQ(Params[2], 0.3f);
    EXPECT_FLOAT_EQ(Params[9], 3);
    // Declared as "Depth" and set as "depth": the case of a name does not matter. The value goes
    // to the parameter's own offset, 9.
    EXPECT_TRUE(Layout->SetParameter(Params, "depth", {7}));
    EXPECT_FLOAT_EQ(Params[9], 7);
    EXPECT_FALSE(Layout->SetParameter(Params, "Missing", {1}));
}

TEST_F(MaterialLibraryTest, ReplacingAMaterialKeepsItsIdAndChangesItsRevision)
{
    // Ends in a newline, so that the Scalar line appended for the second load becomes one more
    // setting of the same section.
    const std::string Table = "[/Game/Tests/M_Replaced]\nKind=Unlit\nShader=Materials/HamsterSprite.glsl\n";
    std::string Error;
    ASSERT_TRUE(Load(Table, Error)) << Error;
    FMaterialId First = 0, Second = 0;
    ASSERT_TRUE(FMaterialLibrary::Get().FindId("/Game/Tests/M_Replaced", First));
    // Copied out before the second load, which changes what Describe gives for this id.
    const uint32_t Revision = FMaterialLibrary::Get().Describe(First).Revision;
    // Taken once the material exists, so an equal count afterwards means that the second load
    // replaced it and did not add another beside it.
    const size_t Count = FMaterialLibrary::Get().Count();
    ASSERT_TRUE(Load(Table + "Scalar=Frame 3\n", Error)) << Error;
    ASSERT_TRUE(FMaterialLibrary::Get().FindId("/Game/Tests/M_Replaced", Second));
    EXPECT_EQ(First, Second);
    EXPECT_EQ(FMaterialLibrary::Get().Count(), Count);
    EXPECT_NE(FMaterialLibrary::Get().Describe(Second).Revision, Revision);
    EXPECT_NE(FMaterialLibrary::Get().Describe(Second).FindParameter("Frame"), nullptr);
}

struct FBadTableCase
{
    const char* Name;
    const char* Text;
    const char* Message; // the start of the error
};

TEST_F(MaterialLibraryTest, ABadTableIsReportedWithItsFileAndLine)
{
    const FBadTableCase Cases[] = {
        {"setting before a section", "Kind=Lit\n", "test.ini:1: a setting before"},
        {"unknown kind", "[/Game/Tests/M_Bad]\n\nKind=Shiny\n", "test.ini:3: Kind is"},
        {"unknown setting", "[/Game/Tests/M_Bad]\nColour=1\n", "test.ini:2: unknown setting"},
        {"missing shader file", "[/Game/Tests/M_Bad]\nShader=Materials/Missing.glsl\n",
         "test.ini:2: cannot read"},
        {"no shader at all", "[/Game/Tests/M_Bad]\nKind=Lit\n",
         "test.ini:1: /Game/Tests/M_Bad has no Shader"},
        {"bad vector", "[/Game/Tests/M_Bad]\nVector=Tint 1,2,x,4\n", "test.ini:2: bad value for 'Tint'"},
        {"parameter twice", "[/Game/Tests/M_Bad]\nScalar=A 1\nScalar=a 2\n",
         "test.ini:3: 'a' is declared twice"},
        {"too many floats",
         "[/Game/Tests/M_Bad]\nShader=Materials/CastleAdditive.glsl\nVector=A 0,0,0,0\nVector=B 0,0,0,0\n"
         "Vector=C 0,0,0,0\nVector=D 0,0,0,0\nScalar=E 0\n",
         "test.ini:1: /Game/Tests/M_Bad has more parameters"},
        {"blend on a shape material",
         "[/Game/Tests/M_Bad]\nShader=Materials/CastleAdditive.glsl\nScalar=Amount 1\nBlend=Amount\n",
         "test.ini:1: /Game/Tests/M_Bad: Blend names"},
        {"bad sheet grid", "[/Game/Tests/M_Bad]\nSheet=Sheets/HamsterSheet.png 4by2\n",
         "test.ini:2: Sheet is"},
    };
    for (const FBadTableCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        std::string Error;
        EXPECT_FALSE(Load(Case.Text, Error));
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the error begins with Message; the rest of its wording is free.
        EXPECT_EQ(Error.rfind(Case.Message, 0), 0u) << Error;
        // A rejected section must leave no half-read material behind. The cases share this path,
        // so one that slipped in would also fail the cases after it.
        EXPECT_EQ(FMaterialLibrary::Get().Find("/Game/Tests/M_Bad"), nullptr);
    }
}

TEST(MeshFromPathTest, MapsBasicShapesAndTheCross)
{
    EXPECT_EQ(MeshFromPath("/Engine/BasicShapes/Cube.Cube"), EMesh::Cube);
    EXPECT_EQ(MeshFromPath("/Engine/BasicShapes/Cylinder.Cylinder"), EMesh::Cylinder);
    EXPECT_EQ(MeshFromPath("/Engine/BasicShapes/Plane"), EMesh::Plane);
    EXPECT_EQ(MeshFromPath("/Game/Trip/SM_Cross3D.SM_Cross3D"), EMesh::Cross3D);
    // EMesh::Count is not a shape: it is the answer for a path that names no known mesh.
    EXPECT_EQ(MeshFromPath("/Engine/BasicShapes/Torus.Torus"), EMesh::Count);
}

// The HUD measures text with these, often without any GL (headless runs, the null renderer).
TEST(FontMetricsTest, MeasuresWithoutGLAndAddsUpAcrossCharactersAndLines)
{
    const FFontMetrics& Font = FFontMetrics::Large();
    ASSERT_GT(Font.LineHeight(), 20);
    float HamW = 0, HamH = 0, SterW = 0, SterH = 0, WordW = 0, WordH = 0;
    Font.Measure("Ham", 1, HamW, HamH);
    Font.Measure("ster", 1, SterW, SterH);
    Font.Measure("Hamster", 1, WordW, WordH);
    // Holds only while each character adds the same width whatever its neighbours: kerning between
    // the "m" and the "s" would break it.
    EXPECT_FLOAT_EQ(WordW, HamW + SterW);
    EXPECT_FLOAT_EQ(WordH, Font.LineHeight());

    float TwoLinesW = 0, TwoLinesH = 0;
    Font.Measure("Ham\nster", 2, TwoLinesW, TwoLinesH);
    // A text is as wide as its widest line, not the sum of its lines. The scale of 2 applies to
    // both directions, so two lines are 2 x 2 = 4 line heights tall.
    EXPECT_FLOAT_EQ(TwoLinesW, 2 * std::max(HamW, SterW));
    EXPECT_FLOAT_EQ(TwoLinesH, 4 * Font.LineHeight());

    float WideW = 0, WideH = 0, NarrowW = 0, NarrowH = 0;
    Font.Measure("WWW", 1, WideW, WideH);
    Font.Measure("iii", 1, NarrowW, NarrowH);
    // The checks above hold with or without a loaded font; only this one depends on the shapes of
    // the letters.
    if (Font.IsLoaded())
    {
        EXPECT_GT(WideW, 2 * NarrowW); // a proportional font, not the fallback
    }
}

TEST(NullRendererTest, CountsItemsButMakesNoPictures)
{
    std::unique_ptr<IRenderer> Renderer = CreateNullRenderer();
    FRenderScene Scene;
    Scene.Items.resize(3);
    Renderer->RenderFrame(Scene, 1280, 720);
    EXPECT_EQ(Renderer->GetStats().Items, 3);
    EXPECT_EQ(Renderer->GetStats().DrawCalls, 0);
    // Starts with four bytes in it, so that finding it empty afterwards proves the failed call
    // cleared it and did not just leave it alone.
    std::vector<uint8_t> Pixels(4, 1);
    EXPECT_FALSE(Renderer->RenderToImage(Scene, 64, 64, Pixels));
    EXPECT_TRUE(Pixels.empty());
    EXPECT_TRUE(Renderer->IsNull());
}

} // namespace
} // namespace ulvo::render
