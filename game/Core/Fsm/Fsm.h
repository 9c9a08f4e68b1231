#pragma once

#include "Core/Fsm/DeferredRelease.h"
#include "Core/Fsm/FsmException.h"
#include "Core/Fsm/FsmState.h"
#include "Core/Fsm/IFsmBase.h"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Core::Fsm {

// A finite state machine over an owner T. It owns its states, one per
// concrete class, in registration order, and a blackboard of named values
// (an empty std::any is a stored null). Refused operations throw FsmException
// and change nothing; exceptions from the states' hooks pass through. A state
// may clear the machine from its own hooks: cleared states live on until the
// outermost call into the machine returns.
template<typename T> class Fsm : public IFsmBase {
public:
    using State = FsmState<T>;
    using StateList = std::vector<std::unique_ptr<State>>;

    ~Fsm() override = default;

    // Registers the states in order and calls each one's OnInit before looking
    // at the next. The owner must outlive the machine.
    static std::unique_ptr<Fsm> Create(T* owner, StateList states)
    {
        return Create(owner, std::span<std::unique_ptr<State>>(states));
    }
    static std::unique_ptr<Fsm> Create(T* owner, std::span<std::unique_ptr<State>> states)
    {
        if (!owner)
            throw FsmException("FSM owner is invalid.");
        if (states.empty())
            throw FsmException("FSM states is invalid.");
        std::unique_ptr<Fsm> fsm(new Fsm());
        fsm->m_Owner = owner;
        typename DeferredRelease<State>::Scope scope(fsm->m_release);
        for (auto& state : states) {
            if (!state)
                throw FsmException("FSM states is invalid.");
            State& registered = *state;
            StateType key = registered.GetStateType();
            // A subclass without its own FSM_STATE would pass for its base class.
            if (!key || *key.TypeInfo() != typeid(registered))
                throw std::logic_error(
                    "State class '" + DottedTypeName(typeid(registered)) + "' does not declare FSM_STATE.");
            if (fsm->FindState(key))
                throw FsmException("FSM  state '" + key.FullName() + "' is already exist.");
            fsm->m_States.emplace_back(key, std::move(state));
            registered.OnInit(*fsm);
        }
        return fsm;
    }

    T* Owner() const { return m_Owner; }
    bool IsRunning() const override { return m_CurrentState != nullptr; }
    State* CurrentState() const { return m_CurrentState; }
    // The registered state types, in registration order.
    std::vector<StateType> GetStateTypes() const
    {
        std::vector<StateType> types;
        for (auto& entry : m_States)
            types.push_back(entry.first);
        return types;
    }

    void Start(StateType stateType) override
    {
        typename DeferredRelease<State>::Scope scope(m_release);
        RequireNotRunning();
        State* state = GetState(stateType);
        if (!state)
            throw FsmException("FSM  can not start state '" + stateType.FullName() + "' which is not exist.");
        Enter(*state);
    }
    template<typename TState> void Start()
    {
        typename DeferredRelease<State>::Scope scope(m_release);
        RequireNotRunning();
        TState* state = GetState<TState>();
        if (!state)
            throw FsmException(
                "FSM  can not start state '" + StateType::Of<TState>().FullName() + "' which is not exist.");
        Enter(*state);
    }

    void Update() override
    {
        typename DeferredRelease<State>::Scope scope(m_release);
        if (m_CurrentState)
            m_CurrentState->OnUpdate(*this);
    }

    // Leaves the current state and enters the target; the current one may be
    // the target, which then gets OnLeave and OnEnter.
    void ChangeState(StateType stateType)
    {
        typename DeferredRelease<State>::Scope scope(m_release);
        if (!m_CurrentState)
            throw FsmException("Current state is invalid.");
        State* target = GetState(stateType);
        if (!target)
            throw FsmException("FSM can not change state to '" + stateType.FullName() + "' which is not exist.");
        Leave();
        // Cleared while leaving: there is nothing left to enter.
        if (!m_CurrentState)
            return;
        Enter(*target);
    }
    template<typename TState> void ChangeState() { ChangeState(StateType::Of<TState>()); }

    State* GetState(StateType stateType) const
    {
        if (!stateType)
            throw FsmException("State type is invalid.");
        if (!stateType.IsStateOf<T>())
            throw FsmException("State type '" + stateType.FullName() + "' is invalid.");
        return FindState(stateType);
    }
    template<typename TState> TState* GetState() const
    {
        static_assert(std::is_base_of_v<State, TState>, "not a state of this machine");
        return static_cast<TState*>(FindState(StateType::Of<TState>()));
    }

    bool HasData(std::string_view name) const
    {
        RequireDataName(name);
        return m_Datas.find(name) != m_Datas.end();
    }
    // The stored value; an empty std::any when absent or null.
    std::any GetData(std::string_view name) const
    {
        RequireDataName(name);
        auto found = m_Datas.find(name);
        return found == m_Datas.end() ? std::any {} : found->second;
    }
    // Nothing when absent or null; a value of another type throws InvalidCastException.
    template<typename TData> std::optional<TData> GetData(std::string_view name) const
    {
        RequireDataName(name);
        auto found = m_Datas.find(name);
        if (found == m_Datas.end() || !found->second.has_value())
            return std::nullopt;
        if (auto* value = std::any_cast<TData>(&found->second))
            return *value;
        throw InvalidCastException("Data '" + std::string(name) + "' is not of the requested type.");
    }
    void SetData(std::string_view name, std::any data)
    {
        RequireDataName(name);
        m_Datas.insert_or_assign(std::string(name), std::move(data));
    }
    void SetData(std::string_view name, std::nullptr_t) { SetData(name, std::any {}); }
    template<typename TData> void SetData(std::string_view name, TData data)
    {
        SetData(name, std::any(std::move(data)));
    }
    bool RemoveData(std::string_view name)
    {
        RequireDataName(name);
        auto found = m_Datas.find(name);
        if (found == m_Datas.end())
            return false;
        m_Datas.erase(found);
        return true;
    }

    // Leaves the current state, destroys every state in registration order
    // and forgets owner, states and data. A cleared machine is not reused.
    // Called again from a hook of the clearing, it does nothing; a state that
    // is already being left gets no second OnLeave.
    void Clear() override
    {
        if (m_clearing)
            return;
        typename DeferredRelease<State>::Scope scope(m_release);
        Restore<bool> clearingEnds { m_clearing, false };
        m_clearing = true;
        if (m_CurrentState && m_CurrentState != m_leaving)
            Leave();
        for (auto& entry : m_States)
            entry.second->OnDestroy(*this);
        m_Owner = nullptr;
        for (auto& entry : m_States)
            m_release.Retire(std::move(entry.second));
        m_States.clear();
        m_Datas.clear();
        m_CurrentState = nullptr;
    }

protected:
    Fsm() = default;

private:
    // Puts a member back as it was when the scope ends, also when a hook throws.
    template<typename V> struct Restore {
        V& slot;
        V saved;
        ~Restore() { slot = saved; }
    };

    void RequireNotRunning() const
    {
        if (m_CurrentState)
            throw FsmException("FSM is running, can not start again.");
    }
    static void RequireDataName(std::string_view name)
    {
        if (name.empty())
            throw FsmException("Data name is invalid.");
    }
    State* FindState(const StateType& stateType) const
    {
        for (auto& entry : m_States) {
            if (entry.first == stateType)
                return entry.second.get();
        }
        return nullptr;
    }
    void Enter(State& state)
    {
        m_CurrentState = &state;
        state.OnEnter(*this);
    }
    void Leave()
    {
        Restore<State*> leavingEnds { m_leaving, m_leaving };
        m_leaving = m_CurrentState;
        m_CurrentState->OnLeave(*this);
    }

    T* m_Owner { nullptr };
    // Ordinal names; std::less<> looks up by string_view without a copy.
    std::map<std::string, std::any, std::less<>> m_Datas;
    State* m_CurrentState { nullptr };
    std::vector<std::pair<StateType, std::unique_ptr<State>>> m_States;
    // Cleared states whose hooks may still be on the stack.
    DeferredRelease<State> m_release;
    bool m_clearing { false };
    // The state whose OnLeave is running.
    State* m_leaving { nullptr };
};

}
