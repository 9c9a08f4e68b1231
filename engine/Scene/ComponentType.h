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

// The value a control passes to a bound method: none (a click), a float (a
// slider), a bool (a toggle), a text (an input field).
using BindingValue = std::variant<std::monostate, float, bool, std::string>;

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

    template<typename T> static ComponentType Make(std::string name);
};

template<typename... A> struct FirstArgument {
    using type = void;
};
template<typename First, typename... Rest> struct FirstArgument<First, Rest...> {
    using type = std::remove_cvref_t<First>;
};

template<typename M> struct MemberClass;
template<typename R, typename C, typename... A> struct MemberClass<R (C::*)(A...)> {
    using type = C;
    // The parameter's type without reference and const; void without one.
    using argument = typename FirstArgument<A...>::type;
};

template<typename T>
concept HasExecutionOrder = requires
{
    {
        T::ExecutionOrder
        } -> std::convertible_to<int>;
};

template<typename T>
concept HasBindableMethods = requires(ComponentType& type)
{
    T::RegisterMethods(type);
};

template<typename T>
concept Reflectable = requires(T& t, Fields& f)
{
    t.Reflect(f);
};

template<typename T> ComponentType ComponentType::Make(std::string name)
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
#define ENGINE_COMPONENT(Class, DottedName)                                                                            \
public:                                                                                                                \
    static const ::Engine::ComponentType& StaticType()                                                                 \
    {                                                                                                                  \
        static const ::Engine::ComponentType type = ::Engine::ComponentType::Make<Class>(DottedName);                  \
        return type;                                                                                                   \
    }                                                                                                                  \
    const ::Engine::ComponentType& Type() const override                                                               \
    {                                                                                                                  \
        return StaticType();                                                                                           \
    }                                                                                                                  \
                                                                                                                       \
private:

namespace Engine {

// Adds a bindable method: BindMethod<&UIGame::DoOnce>(type, "DoOnce"). It
// runs when the control passes the value its parameter takes, told by the
// parameter's declared type (a bool method is callable with a float too).
template<auto Method> void BindMethod(ComponentType& type, std::string name)
{
    type.methods.push_back(
        { std::move(name), [](Component& c, const BindingValue& value) {
             using Traits = MemberClass<decltype(Method)>;
             using Class = typename Traits::type;
             using Argument = typename Traits::argument;
             auto& self = static_cast<Class&>(c);
             if constexpr (std::is_void_v<Argument>) {
                 (self.*Method)();
             } else {
                 static_assert(std::is_same_v<Argument,
                                   float> || std::is_same_v<Argument, bool> || std::is_same_v<Argument, std::string>,
                     "bindable methods take nothing, a float, a bool or a string");
                 if (auto* argument = std::get_if<Argument>(&value))
                     (self.*Method)(*argument);
             }
         } });
}

}
