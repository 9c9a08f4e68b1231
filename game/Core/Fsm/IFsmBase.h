#pragma once

#include "Core/Fsm/StateType.h"

namespace Core::Fsm {

// The face of a state machine that does not know its owner type.
class IFsmBase {
public:
    virtual ~IFsmBase() = default;

    virtual void Update() = 0;
    virtual bool IsRunning() const = 0;
    virtual void Start(StateType stateType) = 0;
    virtual void Clear() = 0;
};

}
