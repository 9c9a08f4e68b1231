#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Engine {

class Component;
class Fields;

// The value a control passes to a bound method: none (a click), a float (a slider), a bool (a toggle).
using BindingValue = std::variant<std::monostate, float, bool>;

// What the engine knows of a component class: its dotted full name (the name
// messages print and scene files use), its execution order, how to make one.
struct ComponentType {
    // A public method a scene file may bind a control's event to. Controls pass
    // their value (a slider's float, a toggle's bool); a method may ignore it.
    struct Method {
        std::string name;
        std::function<void(Component&, const BindingValue&)> invoke;
    };

    std::string name;
    int executionOrder { 0 };
    std::function<std::unique_ptr<Component>()> create;
    // Lists the serialisable fields; empty for types that have none.
    std::function<void(Component&, Fields&)> reflect;
    std::vector<Method> methods;

    const Method* FindMethod(std::string_view methodName) const
    {
        for (auto& method : methods) {
            if (method.name == methodName)
                return &method;
        }
        return nullptr;
    }

    template<typename T>
    static ComponentType Make(std::string name);
};

template<typename M>
struct MemberClass;
template<typename R, typename C, typename... A>
struct MemberClass<R (C::*)(A...)> {
    using type = C;
};

template<typename T>
concept HasExecutionOrder = requires { { T::ExecutionOrder } -> std::convertible_to<int>; };

template<typename T>
concept HasBindableMethods = requires(ComponentType& type) { T::RegisterMethods(type); };

template<typename T>
concept Reflectable = requires(T& t, Fields& f) { t.Reflect(f); };

template<typename T>
ComponentType ComponentType::Make(std::string name)
{
    ComponentType type;
    type.name = std::move(name);
    if constexpr (HasExecutionOrder<T>)
        type.executionOrder = T::ExecutionOrder;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        type.create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (Reflectable<T>)
        type.reflect = [](Component& c, Fields& f) { static_cast<T&>(c).Reflect(f); };
    if constexpr (HasBindableMethods<T>)
        T::RegisterMethods(type);
    return type;
}

}

// Declares a component class's type, inside the class body:
//   class UIStart : public Engine::Behaviour { ENGINE_COMPONENT(UIStart, "UI.UIStart") ... };
// A class may declare `static constexpr int ExecutionOrder = -10;` to run its
// hooks before others of the same kind (lower first, default 0), and
// `static void RegisterMethods(Engine::ComponentType& type)` to list the
// public methods scene files may bind (see BindMethod).
#define ENGINE_COMPONENT(Class, DottedName)                                                  \
public:                                                                                      \
    static const ::Engine::ComponentType& StaticType()                                       \
    {                                                                                        \
        static const ::Engine::ComponentType type = ::Engine::ComponentType::Make<Class>(DottedName); \
        return type;                                                                         \
    }                                                                                        \
    const ::Engine::ComponentType& Type() const override { return StaticType(); }            \
                                                                                             \
private:

namespace Engine {

// Adds a bindable method without arguments: BindMethod<&UIGame::DoOnce>(type, "DoOnce").
template<auto Method>
void BindMethod(ComponentType& type, std::string name)
{
    using Traits = decltype(Method);
    (void)sizeof(Traits);
    type.methods.push_back({ std::move(name), [](Component& c, const BindingValue& value) {
        using Class = typename MemberClass<decltype(Method)>::type;
        auto& self = static_cast<Class&>(c);
        if constexpr (std::is_invocable_v<decltype(Method), Class&>) {
            (self.*Method)();
        } else if constexpr (std::is_invocable_v<decltype(Method), Class&, float>) {
            if (auto* f = std::get_if<float>(&value))
                (self.*Method)(*f);
        } else {
            static_assert(std::is_invocable_v<decltype(Method), Class&, bool>, "bindable methods take nothing, a float or a bool");
            if (auto* b = std::get_if<bool>(&value))
                (self.*Method)(*b);
        }
    } });
}

}
