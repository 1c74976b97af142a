#pragma once

// Native multicast delegates: a list of bound functions that one Broadcast calls in the order they were
// bound. A binding made on an object (AddUObject, AddWeakLambda) holds it weakly: once the object is
// destroyed, the binding is skipped and dropped. Declared by the engine's macros:
//
//   DECLARE_MULTICAST_DELEGATE(FOnEnded);
//   DECLARE_MULTICAST_DELEGATE_TwoParams(FOnPeak, uint8, const FVector&);
//
// Broadcasting is re-entrant: a binding added during a broadcast is first called by the next one, and a
// binding removed during a broadcast is not called afterwards, even in that broadcast.

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class UObject;

// Names one binding of a delegate, for removing it later. A default handle names none.
class FDelegateHandle
{
public:
    FDelegateHandle() = default;

    bool IsValid() const { return Id != 0; }
    void Reset() { Id = 0; }
    bool operator==(const FDelegateHandle& Other) const { return Id == Other.Id; }

    // A handle no other binding of the process has had.
    static FDelegateHandle Generate()
    {
        static uint64 LastId = 0;
        FDelegateHandle Handle;
        Handle.Id = ++LastId;
        return Handle;
    }

private:
    uint64 Id = 0;
};

template <typename FunctionType>
class TMulticastDelegate;

template <typename... ParamTypes>
class TMulticastDelegate<void(ParamTypes...)>
{
public:
    TMulticastDelegate() = default;
    TMulticastDelegate(const TMulticastDelegate&) = delete;
    TMulticastDelegate& operator=(const TMulticastDelegate&) = delete;

    // Calls Method on Object for as long as Object lives.
    template <class UserClass>
    FDelegateHandle AddUObject(UserClass* Object, void (UserClass::*Method)(ParamTypes...))
    {
        static_assert(std::is_base_of_v<UObject, UserClass>, "AddUObject binds objects of the object system");
        return AddBinding(Object, Object,
                          [Object, Method](ParamTypes... Params) { (Object->*Method)(Params...); });
    }
    template <class UserClass>
    FDelegateHandle AddUObject(const UserClass* Object, void (UserClass::*Method)(ParamTypes...) const)
    {
        static_assert(std::is_base_of_v<UObject, UserClass>, "AddUObject binds objects of the object system");
        return AddBinding(Object, Object,
                          [Object, Method](ParamTypes... Params) { (Object->*Method)(Params...); });
    }

    // Calls Method on a plain object; the caller removes the binding before the object goes.
    template <class UserClass>
    FDelegateHandle AddRaw(UserClass* Object, void (UserClass::*Method)(ParamTypes...))
    {
        return AddBinding(nullptr, Object,
                          [Object, Method](ParamTypes... Params) { (Object->*Method)(Params...); });
    }

    template <typename FunctorType>
    FDelegateHandle AddLambda(FunctorType&& Functor)
    {
        return AddBinding(nullptr, nullptr, std::forward<FunctorType>(Functor));
    }

    // Calls Functor for as long as Object lives; RemoveAll(Object) removes it.
    template <class UserClass, typename FunctorType>
    FDelegateHandle AddWeakLambda(const UserClass* Object, FunctorType&& Functor)
    {
        static_assert(std::is_base_of_v<UObject, UserClass>,
                      "AddWeakLambda binds objects of the object system");
        return AddBinding(Object, Object, std::forward<FunctorType>(Functor));
    }

    // True when the binding was there.
    bool Remove(FDelegateHandle Handle)
    {
        for (const std::shared_ptr<FBinding>& Binding : Bindings)
        {
            if (!Binding->bRemoved && Binding->Handle == Handle)
            {
                Binding->bRemoved = true;
                Compact();
                return true;
            }
        }
        return false;
    }

    // Removes every binding made on UserObject; returns how many there were.
    int32 RemoveAll(const void* UserObject)
    {
        int32 Removed = 0;
        for (const std::shared_ptr<FBinding>& Binding : Bindings)
        {
            if (!Binding->bRemoved && UserObject && Binding->UserObject == UserObject)
            {
                Binding->bRemoved = true;
                ++Removed;
            }
        }
        Compact();
        return Removed;
    }

    void Clear()
    {
        for (const std::shared_ptr<FBinding>& Binding : Bindings)
        {
            Binding->bRemoved = true;
        }
        Compact();
    }

    // Whether a broadcast now would call anything.
    bool IsBound() const
    {
        for (const std::shared_ptr<FBinding>& Binding : Bindings)
        {
            if (Binding->IsLive())
            {
                return true;
            }
        }
        return false;
    }

    bool IsBoundToObject(const void* UserObject) const
    {
        for (const std::shared_ptr<FBinding>& Binding : Bindings)
        {
            if (Binding->IsLive() && UserObject && Binding->UserObject == UserObject)
            {
                return true;
            }
        }
        return false;
    }

    // Calls every live binding, in the order they were made.
    void Broadcast(ParamTypes... Params) const
    {
        ++BroadcastDepth;
        // Only the bindings there at the start; each is held, so removing it from inside its own call
        // cannot free the function being run.
        const size_t Count = Bindings.size();
        for (size_t Index = 0; Index < Count; ++Index)
        {
            const std::shared_ptr<FBinding> Binding = Bindings[Index];
            if (Binding->IsLive())
            {
                Binding->Function(Params...);
            }
        }
        --BroadcastDepth;
        // Bindings whose objects are gone are dropped here too.
        Compact();
    }

private:
    struct FBinding
    {
        FDelegateHandle Handle;
        std::function<void(ParamTypes...)> Function;
        // The object a binding on an object is tied to, weakly; bObject says there is one.
        FWeakObjectPtr Object;
        bool bObject = false;
        // What RemoveAll matches.
        const void* UserObject = nullptr;
        bool bRemoved = false;

        bool IsLive() const { return !bRemoved && (!bObject || Object.IsValid()); }
    };

    template <typename FunctorType>
    FDelegateHandle AddBinding(const UObject* Object, const void* UserObject, FunctorType&& Functor)
    {
        auto Binding = std::make_shared<FBinding>();
        Binding->Handle = FDelegateHandle::Generate();
        Binding->Function = std::forward<FunctorType>(Functor);
        Binding->bObject = Object != nullptr;
        Binding->Object = FWeakObjectPtr(Object);
        Binding->UserObject = UserObject;
        Bindings.push_back(Binding);
        return Binding->Handle;
    }

    // Drops removed bindings and those whose objects are gone, but never while a broadcast walks them.
    void Compact() const
    {
        if (BroadcastDepth > 0)
        {
            return;
        }
        std::erase_if(Bindings, [](const std::shared_ptr<FBinding>& Binding) { return !Binding->IsLive(); });
    }

    mutable std::vector<std::shared_ptr<FBinding>> Bindings;
    mutable int32 BroadcastDepth = 0;
};

#define DECLARE_MULTICAST_DELEGATE(DelegateName) using DelegateName = TMulticastDelegate<void()>
#define DECLARE_MULTICAST_DELEGATE_OneParam(DelegateName, Param1Type)                                        \
    using DelegateName = TMulticastDelegate<void(Param1Type)>
#define DECLARE_MULTICAST_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type)                           \
    using DelegateName = TMulticastDelegate<void(Param1Type, Param2Type)>
#define DECLARE_MULTICAST_DELEGATE_ThreeParams(DelegateName, Param1Type, Param2Type, Param3Type)             \
    using DelegateName = TMulticastDelegate<void(Param1Type, Param2Type, Param3Type)>
