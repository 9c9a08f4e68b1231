#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Core::Fsm {

template<typename T> class FsmState;

// The dotted name of a C++ type ("Core::Fsm::Fsm<int>" → "Core.Fsm.Fsm<int>"),
// for types that declare none.
std::string DottedTypeName(const std::type_info& type);

// A run-time descriptor of a class, as the state machine keys its states: it
// compares by identity, says whether the class is a state of a given owner
// type, and gives the dotted full name that failure messages print. An empty
// StateType stands for a missing one.
class StateType {
public:
    StateType() = default;
    StateType(std::nullptr_t) { }

    template<typename S> static StateType Of();

    explicit operator bool() const { return m_descriptor != nullptr; }

    // "Procedure.LoginProcedure"; empty for a missing type.
    const std::string& FullName() const;
    // True when the class is FsmState<Owner> or derives from it.
    template<typename Owner> bool IsStateOf() const
    {
        return m_descriptor && m_descriptor->ownerType && *m_descriptor->ownerType == typeid(Owner);
    }
    const std::type_info* TypeInfo() const { return m_descriptor ? m_descriptor->type : nullptr; }

    friend bool operator==(const StateType& a, const StateType& b) { return a.m_descriptor == b.m_descriptor; }

private:
    struct Descriptor {
        const std::type_info* type;
        // The owner type of the FsmState base, or null for a class that is no state.
        const std::type_info* ownerType;
        std::string fullName;
    };

    template<typename S> static const Descriptor& DescriptorOf();

    explicit StateType(const Descriptor* descriptor)
        : m_descriptor(descriptor)
    {
    }

    const Descriptor* m_descriptor { nullptr };
};

template<typename S>
concept DeclaresStateName = requires
{
    typename S::FsmStateSelf;
    {
        S::FsmStateFullName
        } -> std::convertible_to<std::string_view>;
}
&&std::is_same_v<typename S::FsmStateSelf, S>;

template<typename S>
concept DeclaresComponentName = requires
{
    S::StaticType().name;
};

template<typename S> const StateType::Descriptor& StateType::DescriptorOf()
{
    static const Descriptor descriptor = [] {
        Descriptor d { &typeid(S), nullptr, {} };
        if constexpr (requires { typename S::FsmOwnerType; }) {
            if constexpr (std::is_base_of_v<FsmState<typename S::FsmOwnerType>, S>)
                d.ownerType = &typeid(typename S::FsmOwnerType);
        }
        if constexpr (DeclaresStateName<S>)
            d.fullName = std::string(S::FsmStateFullName);
        else if constexpr (DeclaresComponentName<S>)
            d.fullName = S::StaticType().name;
        else
            d.fullName = DottedTypeName(typeid(S));
        return d;
    }();
    return descriptor;
}

template<typename S> StateType StateType::Of()
{
    return StateType(&DescriptorOf<std::remove_cvref_t<S>>());
}

}

// Declares a state class's dotted full name, inside the class body:
//   class LoginProcedure : public Core::Procedure::ProcedureState { FSM_STATE(LoginProcedure,
//   "Procedure.LoginProcedure") ... };
// Every concrete state class declares it; the machine refuses one that does not.
#define FSM_STATE(Class, DottedName)                                                                                   \
public:                                                                                                                \
    using FsmStateSelf = Class;                                                                                        \
    static constexpr std::string_view FsmStateFullName { DottedName };                                                 \
    ::Core::Fsm::StateType GetStateType() const override                                                               \
    {                                                                                                                  \
        return ::Core::Fsm::StateType::Of<Class>();                                                                    \
    }                                                                                                                  \
                                                                                                                       \
private:
