#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Core::Fsm {

// A refused state-machine operation; what() is its fixed message.
class FsmException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// GetData<TData> found a value of another type under the name.
class InvalidCastException : public std::bad_cast {
public:
    explicit InvalidCastException(std::string message)
        : m_message(std::move(message))
    {
    }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

}
