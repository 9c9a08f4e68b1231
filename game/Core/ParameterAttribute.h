#pragma once

#include "engine/Runtime/Event.h"
#include "engine/Runtime/NumberFormat.h"

#include <concepts>
#include <fmt/format.h>
#include <string>
#include <type_traits>
#include <utility>

namespace Core {

// A value that tells its listeners of every write, even of the value it
// already holds. Listeners run before SetValue returns and see the new value
// as their argument and through Value(). There is no upper bound.
//
// Not copyable: a copy would carry listeners that belong to other code.
template<typename T> class ParameterAttribute {
public:
    explicit ParameterAttribute(T value)
        : _value(std::move(value))
    {
    }
    ParameterAttribute(const ParameterAttribute&) = delete;
    ParameterAttribute& operator=(const ParameterAttribute&) = delete;

    const T& Value() const { return _value; }
    void SetValue(T value)
    {
        _value = std::move(value);
        OnValueChange.Invoke(_value);
    }

    // Bools read "True"/"False"; floating-point values in general decimal form
    // ("1000", "0.5", "10.35", "100000"); objects their own
    // ToString(); anything else as fmt formats it.
    std::string ToString() const
    {
        if constexpr (std::is_same_v<T, bool>)
            return _value ? "True" : "False";
        else if constexpr (std::is_floating_point_v<T>)
            return Engine::FormatGeneral(_value);
        else if constexpr (std::is_convertible_v<const T&, std::string>)
            return std::string(_value);
        else if constexpr (requires(const T& v) {
                               {
                                   v.ToString()
                                   } -> std::convertible_to<std::string>;
                           })
            return _value.ToString();
        else if constexpr (requires(const T& v) {
                               {
                                   v->ToString()
                                   } -> std::convertible_to<std::string>;
                           })
            return _value ? std::string(_value->ToString()) : std::string();
        else
            return fmt::format("{}", _value);
    }

    Engine::Event<T> OnValueChange;

private:
    T _value;
};

}
