/*
 * Keeps the list of materials, looked up by asset path or by id, and fills it from text tables.
 * FTableReader walks a table line by line, collects each [section] in an FPendingMaterial, and
 * lays out its parameters once the section is complete. LoadText then passes the finished
 * descriptions to Add, which replaces an entry of the same path or appends a new one. Paths, keys
 * and parameter names are compared without regard to case. The built-in engine materials are added
 * first, when the library is constructed.
 */
#include "Render/MaterialLibrary.h"

#include "ShaderSources.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace ulvo::render
{
namespace
{

constexpr int SlotFloats = 4;

std::string_view Trim(std::string_view Text)
{
    // '\r' is included so that tables with Windows line ends read the same.
    const size_t First = Text.find_first_not_of(" \t\r");
    if (First == std::string_view::npos)
    {
        return {};
    }
    return Text.substr(First, Text.find_last_not_of(" \t\r") - First + 1);
}

bool EqualsNoCase(std::string_view A, std::string_view B)
{
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(),
                                              [](char X, char Y) {
                                                  // The casts matter: std::tolower is undefined for
                                                  // negative values, which a plain char can hold for
                                                  // non-ASCII bytes.
                                                  return std::tolower(static_cast<unsigned char>(X)) ==
                                                         std::tolower(static_cast<unsigned char>(Y));
                                              });
}

// "/Game/Trip/M_CrossGlow.M_CrossGlow" -> "/Game/Trip/M_CrossGlow".
std::string_view PackagePath(std::string_view AssetPath)
{
    const size_t Slash = AssetPath.find_last_of('/');
    // Searching from the last slash leaves dots in folder names alone: "/Game/v1.2/M_Glow" stays
    // whole.
    const size_t Dot = AssetPath.find('.', Slash == std::string_view::npos ? 0 : Slash);
    return Dot == std::string_view::npos ? AssetPath : AssetPath.substr(0, Dot);
}

// The whole trimmed text must be one finite number, so "1.5x", "inf" and "" all fail. Out may
// already have been written when this returns false, as "1.5x" stores 1.5 first.
bool ParseFloat(std::string_view Text, float& Out)
{
    Text = Trim(Text);
    const char* End = Text.data() + Text.size();
    const auto [Ptr, Error] = std::from_chars(Text.data(), End, Out);
    return Error == std::errc() && Ptr == End && std::isfinite(Out);
}

bool ParseInt(std::string_view Text, int& Out)
{
    Text = Trim(Text);
    const char* End = Text.data() + Text.size();
    const auto [Ptr, Error] = std::from_chars(Text.data(), End, Out);
    return Error == std::errc() && Ptr == End;
}

// Splits "Name rest" at the first space.
bool SplitName(std::string_view Value, std::string_view& OutName, std::string_view& OutRest)
{
    Value = Trim(Value);
    const size_t Space = Value.find_first_of(" \t");
    if (Space == std::string_view::npos || Space == 0)
    {
        // A name with nothing after it is refused, since no blank is left once the ends are
        // trimmed.
        return false;
    }
    OutName = Value.substr(0, Space);
    OutRest = Trim(Value.substr(Space));
    return true;
}

// One material section of a table as it is read, before its parameters are laid out.
struct FPendingMaterial
{
    FMaterialDesc Desc;
    struct FValue
    {
        std::string Name;
        int Count;
        float Values[4];
    };
    std::vector<FValue> Values; // in declaration order
    std::string BlendName;
    int Line = 0;
};

// Parses one table into descriptions, stopping at the first mistake. Error is set through Fail and
// holds the source name, the line and the reason; sections finished before the mistake stay in the
// output.
class FTableReader
{
public:
    FTableReader(const std::string& InBaseDir, const std::string& InSource)
        : BaseDir(InBaseDir), Source(InSource)
    {
    }

    bool Read(std::string_view Text, std::vector<FMaterialDesc>& Out)
    {
        // Empty until the first section header, which is how a setting placed too early is
        // noticed.
        std::optional<FPendingMaterial> Current;
        int LineNumber = 0;
        // A last line without a newline is still read: find gives npos, End is clamped to the
        // size, and Start then passes the size and ends the loop. For "a\nb", Start goes 0, 2, 4.
        for (size_t Start = 0; Start <= Text.size();)
        {
            const size_t End = std::min(Text.find('\n', Start), Text.size());
            const std::string_view Line = Trim(Text.substr(Start, End - Start));
            Start = End + 1;
            ++LineNumber;
            if (Line.empty() || Line.front() == '#' || Line.front() == ';')
            {
                continue;
            }
            if (Line.front() == '[')
            {
                // A section has no end mark, so the next header closes the one before it.
                if (Current && !Finish(*Current, Out))
                {
                    return false;
                }
                // The size check refuses "[]", which has no path between its brackets.
                if (Line.back() != ']' || Line.size() < 3)
                {
                    return Fail(LineNumber, "a section is written [/Game/Folder/Name]");
                }
                Current.emplace();
                Current->Desc.Path = std::string(PackagePath(Trim(Line.substr(1, Line.size() - 2))));
                Current->Line = LineNumber;
                continue;
            }
            if (!Current)
            {
                return Fail(LineNumber, "a setting before any [material] section");
            }
            // Only the first '=' splits the line, so a value may itself contain one.
            const size_t Equals = Line.find('=');
            if (Equals == std::string_view::npos)
            {
                return Fail(LineNumber, "expected Key=Value");
            }
            if (!Setting(*Current, Trim(Line.substr(0, Equals)), Trim(Line.substr(Equals + 1)), LineNumber))
            {
                return false;
            }
        }
        // The last section has no header after it and is closed here. A table with no sections at
        // all succeeds.
        return !Current || Finish(*Current, Out);
    }

    std::string Error;

private:
    bool Fail(int Line, const std::string& What)
    {
        // Gives messages such as "Table.ini:12: expected Key=Value". Returning false lets callers
        // report and leave in one statement.
        Error = Source + ":" + std::to_string(Line) + ": " + What;
        return false;
    }

    // Applies one Key=Value line to the open section. Repeating a key overwrites the earlier
    // value, except for Vector and Scalar, which add a parameter each time and refuse a name
    // already used.
    bool Setting(FPendingMaterial& Material, std::string_view Key, std::string_view Value, int Line)
    {
        FMaterialDesc& Desc = Material.Desc;
        if (EqualsNoCase(Key, "Kind"))
        {
            static constexpr std::pair<std::string_view, EMaterialKind> Kinds[] = {
                {"Lit", EMaterialKind::Lit},
                {"Unlit", EMaterialKind::Unlit},
                {"Additive", EMaterialKind::Additive},
                {"Translucent", EMaterialKind::Translucent},
                {"PostProcess", EMaterialKind::PostProcess}};
            for (const auto& [Name, Kind] : Kinds)
            {
                if (EqualsNoCase(Value, Name))
                {
                    Desc.Kind = Kind;
                    return true;
                }
            }
            return Fail(Line, "Kind is Lit, Unlit, Additive, Translucent or PostProcess, not '" +
                                  std::string(Value) + "'");
        }
        if (EqualsNoCase(Key, "Shader"))
        {
            return ReadShader(Desc, Value, Line);
        }
        if (EqualsNoCase(Key, "Vector") || EqualsNoCase(Key, "Scalar"))
        {
            return Parameter(Material, EqualsNoCase(Key, "Vector") ? 4 : 1, Value, Line);
        }
        if (EqualsNoCase(Key, "Sheet"))
        {
            // "Sheets/HamsterSheet.png 4x2"
            std::string_view File, Grid;
            // The file name ends at the first blank, so it cannot contain one. For
            // "HamsterSheet.png 4x2", Grid is "4x2" and Cross is 1, giving 4 columns and 2 rows. A
            // missing grid gives npos and fails below.
            const size_t Cross =
                SplitName(Value, File, Grid) ? Grid.find_first_of("xX") : std::string_view::npos;
            if (Cross == std::string_view::npos || !ParseInt(Grid.substr(0, Cross), Desc.Sheet.Columns) ||
                !ParseInt(Grid.substr(Cross + 1), Desc.Sheet.Rows) || Desc.Sheet.Columns < 1 ||
                Desc.Sheet.Rows < 1)
            {
                return Fail(Line, "Sheet is written File.png ColumnsxRows");
            }
            // Relative to the table's folder. Normalising works on the text alone, so a missing
            // image is not noticed here.
            Desc.Sheet.File =
                (std::filesystem::path(BaseDir) / std::string(File)).lexically_normal().string();
            return true;
        }
        if (EqualsNoCase(Key, "Bloom"))
        {
            static constexpr std::pair<std::string_view, EMaterialBloom> Rules[] = {
                {"Never", EMaterialBloom::Never},
                {"Always", EMaterialBloom::Always},
                {"WhenColorAbove1", EMaterialBloom::WhenColorAbove1}};
            for (const auto& [Name, Rule] : Rules)
            {
                if (EqualsNoCase(Value, Name))
                {
                    Desc.Bloom = Rule;
                    return true;
                }
            }
            return Fail(Line, "Bloom is Never, Always or WhenColorAbove1");
        }
        if (EqualsNoCase(Key, "OpacityMask"))
        {
            if (!EqualsNoCase(Value, "True") && !EqualsNoCase(Value, "False"))
            {
                return Fail(Line, "OpacityMask is True or False");
            }
            Desc.bOpacityMask = EqualsNoCase(Value, "True");
            return true;
        }
        if (EqualsNoCase(Key, "Blend"))
        {
            // Kept as a name until Finish, because the scalar may be declared further down and has
            // no offset yet.
            Material.BlendName = std::string(Value);
            return true;
        }
        return Fail(Line, "unknown setting '" + std::string(Key) + "'");
    }

    // Loads the shader text as the table is read, so an unreadable file fails the table at this
    // line. ShaderName keeps the path as the table writes it, without BaseDir.
    bool ReadShader(FMaterialDesc& Desc, std::string_view File, int Line)
    {
        const std::filesystem::path Path = std::filesystem::path(BaseDir) / std::string(File);
        std::ifstream Stream(Path, std::ios::binary);
        if (!Stream)
        {
            return Fail(Line, "cannot read the shader " + Path.string());
        }
        std::ostringstream Contents;
        Contents << Stream.rdbuf();
        Desc.ShaderSource = Contents.str();
        Desc.ShaderName = std::string(File);
        return true;
    }

    bool Parameter(FPendingMaterial& Material, int Count, std::string_view Value, int Line)
    {
        std::string_view Name, Rest;
        FPendingMaterial::FValue Entry{};
        Entry.Count = Count;
        if (!SplitName(Value, Name, Rest))
        {
            return Fail(Line, Count == 4 ? "Vector is written Name R,G,B,A" : "Scalar is written Name Value");
        }
        Entry.Name = std::string(Name);
        for (int I = 0; I < Count; ++I)
        {
            // Every value but the last must be followed by a comma, and the last takes all that
            // remains. "1,2,3" for a vector fails at the third value, where no comma is found;
            // "1,2,3,4,5" fails at the fourth, as "4,5" is not a number.
            const size_t Comma = I + 1 < Count ? Rest.find(',') : Rest.size();
            if (Comma == std::string_view::npos || !ParseFloat(Rest.substr(0, Comma), Entry.Values[I]))
            {
                return Fail(Line, "bad value for '" + Entry.Name + "'");
            }
            Rest = Comma < Rest.size() ? Rest.substr(Comma + 1) : std::string_view();
        }
        for (const FPendingMaterial::FValue& Other : Material.Values)
        {
            // Compared as FindParameter does. That returns the first match, so a second entry
            // differing only in case could never be reached.
            if (EqualsNoCase(Other.Name, Entry.Name))
            {
                return Fail(Line, "'" + Entry.Name + "' is declared twice");
            }
        }
        Material.Values.push_back(Entry);
        return true;
    }

    // Vectors take the slots first, one each, in declaration order; scalars fill the slots after.
    bool Finish(FPendingMaterial& Material, std::vector<FMaterialDesc>& Out)
    {
        FMaterialDesc& Desc = Material.Desc;
        // Checked once the section is complete, because Shader may appear anywhere in it. An empty
        // shader file is refused in the same way.
        if (Desc.ShaderSource.empty())
        {
            return Fail(Material.Line, Desc.Path + " has no Shader");
        }
        int Next = 0;
        // Pass 0 places the vectors and pass 1 the scalars. Declaring vector A, scalar S, vector
        // B, scalar T gives A offset 0, B 4, S 8 and T 9, so each vector starts on a slot
        // boundary.
        for (int Pass = 0; Pass < 2; ++Pass)
        {
            for (const FPendingMaterial::FValue& Value : Material.Values)
            {
                if ((Value.Count == 4) != (Pass == 0))
                {
                    continue;
                }
                // Tested before the copy, which keeps the writes to Defaults inside its
                // MaxMaterialFloats entries.
                if (Next + Value.Count > MaxMaterialFloats)
                {
                    return Fail(Material.Line, Desc.Path + " has more parameters than " +
                                                   std::to_string(MaxMaterialFloats) + " floats hold");
                }
                Desc.Parameters.push_back(
                    {Value.Name, static_cast<uint8_t>(Next), static_cast<uint8_t>(Value.Count)});
                std::copy(Value.Values, Value.Values + Value.Count, Desc.Defaults + Next);
                Next += Value.Count;
            }
            Next = (Next + SlotFloats - 1) / SlotFloats * SlotFloats;
        }
        if (!Material.BlendName.empty())
        {
            // Must come after the layout loop, which fills Parameters and decides the offsets.
            const FMaterialParameter* Blend = Desc.FindParameter(Material.BlendName);
            if (Desc.Kind != EMaterialKind::PostProcess || !Blend || Blend->Count != 1)
            {
                return Fail(Material.Line, Desc.Path + ": Blend names a scalar of a PostProcess material");
            }
            Desc.BlendParameter = Blend->Offset;
        }
        // Desc is moved from here, so Material must not be used afterwards; Read either starts a
        // new section or returns.
        Out.push_back(std::move(Desc));
        return true;
    }

    std::string BaseDir;
    std::string Source;
};

// Builds a lit material whose shader is compiled into the program, so it needs no file. A tinted
// one has a single vector, Color, at offset 0 and white by default.
FMaterialDesc EngineMaterial(const char* Path, const char* Shader, bool bTinted)
{
    FMaterialDesc Desc;
    Desc.Path = Path;
    Desc.Kind = EMaterialKind::Lit;
    Desc.ShaderName = "engine";
    Desc.ShaderSource = Shader;
    if (bTinted)
    {
        Desc.Parameters.push_back({"Color", 0, 4});
        std::fill(Desc.Defaults, Desc.Defaults + 4, 1.0f);
        Desc.Bloom = EMaterialBloom::WhenColorAbove1;
    }
    return Desc;
}

} // namespace

// The result points into Parameters, so it lasts only while this description is neither changed
// nor destroyed. Null means there is no such name.
const FMaterialParameter* FMaterialDesc::FindParameter(std::string_view Name) const
{
    for (const FMaterialParameter& Parameter : Parameters)
    {
        if (EqualsNoCase(Parameter.Name, Name))
        {
            return &Parameter;
        }
    }
    return nullptr;
}

// Fills the whole block with the defaults. SetParameter overwrites only the floats it is given, so
// a fresh block needs this first.
void FMaterialDesc::InitParams(float (&Params)[MaxMaterialFloats]) const
{
    std::copy(std::begin(Defaults), std::end(Defaults), Params);
}

bool FMaterialDesc::SetParameter(float (&Params)[MaxMaterialFloats], std::string_view Name,
                                 std::initializer_list<float> Values) const
{
    const FMaterialParameter* Parameter = FindParameter(Name);
    if (!Parameter)
    {
        return false;
    }
    // Extra values are dropped and missing ones leave the block as it was: two values for a vector
    // change its first two floats only.
    std::copy_n(Values.begin(), std::min<size_t>(Values.size(), Parameter->Count),
                Params + Parameter->Offset);
    return true;
}

FMaterialLibrary& FMaterialLibrary::Get()
{
    static FMaterialLibrary Library;
    return Library;
}

FMaterialLibrary::FMaterialLibrary()
{
    // The library is empty here, so these three take ids 0, 1 and 2 in this order.
    Add(EngineMaterial("/Engine/BasicShapes/BasicShapeMaterial", shaders::BasicShapeMaterial, true));
    Add(EngineMaterial("/Engine/EngineMaterials/DefaultMaterial", shaders::DefaultMaterial, false));
    Add(EngineMaterial("/Engine/EngineMaterials/WorldGridMaterial", shaders::DefaultMaterial, false));
}

// Replaces a material of the same path in place, so ids already handed out stay valid and refer to
// the new description. The revision goes up by one each time, which tells a replaced entry from
// the one before it.
FMaterialId FMaterialLibrary::Add(FMaterialDesc Desc)
{
    Desc.Path = std::string(PackagePath(Desc.Path));
    for (size_t Id = 0; Id < Materials.size(); ++Id)
    {
        if (EqualsNoCase(Materials[Id].Path, Desc.Path))
        {
            Desc.Revision = Materials[Id].Revision + 1;
            Materials[Id] = std::move(Desc);
            return static_cast<FMaterialId>(Id);
        }
    }
    Materials.push_back(std::move(Desc));
    return static_cast<FMaterialId>(Materials.size() - 1);
}

bool FMaterialLibrary::LoadFile(const std::string& TablePath, std::string* OutError)
{
    std::ifstream Stream(TablePath, std::ios::binary);
    if (!Stream)
    {
        if (OutError)
        {
            *OutError = "cannot read the material table " + TablePath;
        }
        return false;
    }
    std::ostringstream Contents;
    Contents << Stream.rdbuf();
    // The table's own folder becomes the base for its Shader and Sheet paths, so they do not
    // depend on the working directory.
    return LoadText(Contents.str(), std::filesystem::path(TablePath).parent_path().string(), TablePath,
                    OutError);
}

bool FMaterialLibrary::LoadText(std::string_view Text, const std::string& BaseDir,
                                const std::string& SourceName, std::string* OutError)
{
    FTableReader Reader(BaseDir, SourceName);
    std::vector<FMaterialDesc> Read;
    const bool bOk = Reader.Read(Text, Read);
    // Runs even when reading failed: sections completed before the mistake are added, while the
    // failing one and those after it are not. False therefore does not mean the library is
    // unchanged.
    for (FMaterialDesc& Desc : Read)
    {
        Add(std::move(Desc));
    }
    if (!bOk && OutError)
    {
        *OutError = Reader.Error;
    }
    return bOk;
}

// Null when the path is unknown. The pointer refers to the library's own entry, so a later Add of
// the same path changes what it shows.
const FMaterialDesc* FMaterialLibrary::Find(std::string_view AssetPath) const
{
    FMaterialId Id = 0;
    return FindId(AssetPath, Id) ? &Materials[Id] : nullptr;
}

// Accepts both "/Game/Trip/M_CrossGlow" and the longer form with ".M_CrossGlow", as stored paths
// are cut the same way. OutId is left untouched when nothing matches.
bool FMaterialLibrary::FindId(std::string_view AssetPath, FMaterialId& OutId) const
{
    const std::string_view Package = PackagePath(AssetPath);
    for (size_t Id = 0; Id < Materials.size(); ++Id)
    {
        if (EqualsNoCase(Materials[Id].Path, Package))
        {
            OutId = static_cast<FMaterialId>(Id);
            return true;
        }
    }
    return false;
}

const FMaterialDesc& FMaterialLibrary::Describe(FMaterialId Id) const
{
    // An id past the end gets the default material instead of failing. DefaultMaterialId itself is
    // not checked, so it must stay the id of an existing entry.
    return Materials[Id < Materials.size() ? Id : DefaultMaterialId];
}

} // namespace ulvo::render
