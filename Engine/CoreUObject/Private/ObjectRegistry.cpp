#include "ObjectRegistry.h"

#include "CoreUObjectLog.h"
#include "StringConv.h"

#include <algorithm>
#include <cctype>

namespace
{
// Objects under construction on this thread, innermost last.
thread_local std::vector<FObjectInitializer*> GConstructionStack;
} // namespace

bool EqualsIgnoreCase(const std::string& A, const std::string& B)
{
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(),
                                              [](char X, char Y) {
                                                  return std::tolower(static_cast<unsigned char>(X)) ==
                                                         std::tolower(static_cast<unsigned char>(Y));
                                              });
}

bool StartsWithIgnoreCase(const std::string& Text, const std::string& Prefix)
{
    return Text.size() >= Prefix.size() && EqualsIgnoreCase(Text.substr(0, Prefix.size()), Prefix);
}

std::string ToLowerAscii(std::string Text)
{
    for (char& C : Text)
    {
        C = char(std::tolower(static_cast<unsigned char>(C)));
    }
    return Text;
}

std::string NameKey(FName Name)
{
    return ToLowerAscii(ToStd(Name));
}

std::string NameKey(const std::string& Name)
{
    return ToLowerAscii(Name);
}

FObjectRegistry& FObjectRegistry::Get()
{
    // Never destroyed: objects still alive at exit stay reachable rather than dangling.
    static FObjectRegistry* Registry = new FObjectRegistry();
    return *Registry;
}

void FObjectRegistry::PushInitializer(FObjectInitializer& Initializer)
{
    GConstructionStack.push_back(&Initializer);
}

void FObjectRegistry::PopInitializer()
{
    GConstructionStack.pop_back();
}

FObjectInitializer* FObjectRegistry::GetCurrentInitializer() const
{
    return GConstructionStack.empty() ? nullptr : GConstructionStack.back();
}

void FObjectRegistry::OnObjectConstructed(UObject* Object)
{
    FObjectInitializer* Initializer = GetCurrentInitializer();
    const uint64 Serial = NextSerial++;
    Live.emplace(Object, Serial);
    CreationOrder.emplace(Serial, Object);

    if (Initializer && !Initializer->bClaimed)
    {
        Initializer->bClaimed = true;
        Initializer->Obj = Object;
        Object->NamePrivate = Initializer->Name;
        Object->OuterPrivate = Initializer->Outer;
        Object->ClassPrivate = Initializer->Class;
        Object->ObjectFlags = Initializer->Flags;
        if (!Initializer->bDeferNameRegistration)
        {
            AddToOuter(Object);
        }
        return;
    }

    // Made with plain new, outside NewObject: it works as an object but has no name or outer.
    UE_LOG(LogUObject, Error, TEXT("An object was constructed outside NewObject; it has no name or outer"));
    Object->ClassPrivate = UObject::StaticClass();
}

void FObjectRegistry::OnObjectDestructed(UObject* Object)
{
    // Whatever is still inside goes with it (DestroyObject has normally emptied it already).
    if (const std::vector<UObject*>* Inners = GetInners(Object))
    {
        while (!Inners->empty())
        {
            UObject* Inner = Inners->back();
            if (BeginDestroying(Inner))
            {
                delete Inner;
            }
            else
            {
                RemoveFromOuter(Inner);
            }
            Inners = GetInners(Object);
            if (!Inners)
            {
                break;
            }
        }
    }
    RemoveFromOuter(Object);
    Outers.erase(Object);
    Destroying.erase(Object);
    auto Found = Live.find(Object);
    if (Found != Live.end())
    {
        CreationOrder.erase(Found->second);
        Live.erase(Found);
    }
}

uint64 FObjectRegistry::GetSerialNumber(const UObject* Object) const
{
    auto Found = Live.find(Object);
    return Found != Live.end() ? Found->second : 0;
}

void FObjectRegistry::GetAllObjects(TArray<UObject*>& OutObjects) const
{
    OutObjects.Reset(int32(CreationOrder.size()));
    for (const auto& [Serial, Object] : CreationOrder)
    {
        OutObjects.Add(Object);
    }
}

UObject* FObjectRegistry::FindInner(const UObject* Outer, FName Name) const
{
    auto Table = Outers.find(Outer);
    if (Table == Outers.end())
    {
        return nullptr;
    }
    auto Found = Table->second.ByName.find(NameKey(Name));
    return Found != Table->second.ByName.end() ? Found->second : nullptr;
}

FName FObjectRegistry::MakeUniqueName(const UObject* Outer, const std::string& Base, int32 FirstNumber)
{
    FOuterTable& Table = Outers[Outer];
    int32& Next = Table.NextNumber[NameKey(Base)];
    Next = std::max(Next, FirstNumber);
    for (;; ++Next)
    {
        const std::string Candidate = Base + "_" + std::to_string(Next);
        if (!Table.ByName.count(NameKey(Candidate)))
        {
            ++Next;
            return FName(Candidate.c_str());
        }
    }
}

const std::vector<UObject*>* FObjectRegistry::GetInners(const UObject* Outer) const
{
    auto Table = Outers.find(Outer);
    return Table != Outers.end() ? &Table->second.Inners : nullptr;
}

void FObjectRegistry::SetOuterAndName(UObject* Object, UObject* NewOuter, FName NewName)
{
    RemoveFromOuter(Object);
    Object->OuterPrivate = NewOuter;
    Object->NamePrivate = NewName;
    AddToOuter(Object);
}

bool FObjectRegistry::BeginDestroying(UObject* Object)
{
    return Destroying.emplace(Object, true).second;
}

void FObjectRegistry::EndDestroying(UObject* Object)
{
    Destroying.erase(Object);
}

void FObjectRegistry::AddToOuter(UObject* Object)
{
    FOuterTable& Table = Outers[Object->OuterPrivate];
    Table.ByName[NameKey(Object->NamePrivate)] = Object;
    Table.Inners.push_back(Object);
}

void FObjectRegistry::RemoveFromOuter(UObject* Object)
{
    auto Table = Outers.find(Object->OuterPrivate);
    if (Table == Outers.end())
    {
        return;
    }
    auto Named = Table->second.ByName.find(NameKey(Object->NamePrivate));
    if (Named != Table->second.ByName.end() && Named->second == Object)
    {
        Table->second.ByName.erase(Named);
    }
    std::vector<UObject*>& Inners = Table->second.Inners;
    auto Position = std::find(Inners.rbegin(), Inners.rend(), Object);
    if (Position != Inners.rend())
    {
        Inners.erase(std::next(Position).base());
    }
}
