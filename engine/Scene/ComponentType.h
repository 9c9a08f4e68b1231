#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace Engine {

class Component;
class Fields;

// What the engine knows of a component class: its dotted full name (the name
// messages print and scene files use), its execution order, how to make one.
struct ComponentType {
    std::string name;
    int executionOrder { 0 };
    std::function<std::unique_ptr<Component>()> create;
    // Lists the serialisable fields; empty for types that have none.
    std::function<void(Component&, Fields&)> reflect;

    template<typename T>
    static ComponentType Make(std::string name);
};

template<typename T>
concept HasExecutionOrder = requires { { T::ExecutionOrder } -> std::convertible_to<int>; };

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
    return type;
}

}

// Declares a component class's type, inside the class body:
//   class UIStart : public Engine::Behaviour { ENGINE_COMPONENT(UIStart, "UI.UIStart") ... };
// A class may declare `static constexpr int ExecutionOrder = -10;` to run its
// hooks before others of the same kind (lower first, default 0).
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
