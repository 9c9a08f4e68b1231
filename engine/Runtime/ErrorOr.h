#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace Engine {

// What failed and what it concerns: `message` is the text as a log line or
// the player is shown it; `where` names the file, field or operation, so a
// caller can tell failures apart without taking the message apart.
class Error {
public:
    explicit Error(std::string message, std::string where = {})
        : m_message(std::move(message))
        , m_where(std::move(where))
    {
    }

    const std::string& Message() const { return m_message; }
    const std::string& Where() const { return m_where; }

private:
    std::string m_message;
    std::string m_where;
};

// A value, or the error that kept it from being made. A function that can fail
// at a boundary (a file, the settings, the window) returns one; TRY hands the
// error up, and the caller that can act on it (a log line, a message, a kept
// copy) looks at it. Dropping one unlooked-at is a compile warning.
template<typename T, typename E = Error> class [[nodiscard]] ErrorOr {
public:
    static_assert(!std::is_same_v<T, E>, "a value and its error must be told apart by type");

    template<typename U = T>
    requires std::is_convertible_v<U&&, T> ErrorOr(U&& value)
        : m_state(std::in_place_index<0>, std::forward<U>(value))
    {
    }
    ErrorOr(E error)
        : m_state(std::in_place_index<1>, std::move(error))
    {
    }

    bool IsError() const { return m_state.index() == 1; }

    T& Value() &
    {
        assert(!IsError());
        return std::get<0>(m_state);
    }
    const T& Value() const&
    {
        assert(!IsError());
        return std::get<0>(m_state);
    }
    // A result that is about to go hands its value over rather than a reference into itself.
    T Value() &&
    {
        assert(!IsError());
        return std::get<0>(std::move(m_state));
    }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }
    T operator*() && { return std::move(*this).Value(); }

    const E& GetError() const&
    {
        assert(IsError());
        return std::get<1>(m_state);
    }
    E GetError() &&
    {
        assert(IsError());
        return std::get<1>(std::move(m_state));
    }

    // What TRY gives back: the value, moved out.
    T ReleaseValue() { return std::move(Value()); }
    E ReleaseError() { return std::move(std::get<1>(m_state)); }

private:
    std::variant<T, E> m_state;
};

// Success that carries nothing, or the error.
template<typename E> class [[nodiscard]] ErrorOr<void, E> {
public:
    ErrorOr() = default;
    ErrorOr(E error)
        : m_error(std::move(error))
    {
    }

    bool IsError() const { return m_error.has_value(); }

    const E& GetError() const&
    {
        assert(IsError());
        return m_error.value();
    }
    E GetError() &&
    {
        assert(IsError());
        return std::move(m_error).value();
    }

    void ReleaseValue() { }
    E ReleaseError() { return std::move(m_error).value(); }

private:
    std::optional<E> m_error;
};

}

// Evaluates `expression` (an ErrorOr); on an error returns it from the
// current function, which must return an ErrorOr whose error it converts to;
// else the expression's value is what TRY gives.
#define TRY(expression)                                                                                                \
    __extension__({                                                                                                    \
        auto&& _tryResult = (expression);                                                                              \
        if (_tryResult.IsError())                                                                                      \
            return _tryResult.ReleaseError();                                                                          \
        _tryResult.ReleaseValue();                                                                                     \
    })
