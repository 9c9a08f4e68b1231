#include "engine/Scene/Object.h"

namespace Engine {

namespace {

struct HandleSlot {
    Object* object { nullptr };
    uint32_t generation { 1 };
};

// Slot 0 is never handed out, so a zeroed Ref is always null.
struct HandleTable {
    std::vector<HandleSlot> slots { HandleSlot {} };
    std::vector<uint32_t> free;
};

HandleTable& Table()
{
    // Never destroyed: objects held by static caches (loaded prefabs) may go
    // after every other static, and still release their slot.
    static HandleTable* table = new HandleTable;
    return *table;
}

}

Object::Object()
{
    auto& table = Table();
    if (table.free.empty()) {
        m_handleIndex = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back({});
    } else {
        m_handleIndex = table.free.back();
        table.free.pop_back();
    }
    auto& slot = table.slots[m_handleIndex];
    slot.object = this;
    m_handleGeneration = slot.generation;
}

Object::~Object()
{
    Kill();
    auto& table = Table();
    table.slots[m_handleIndex].object = nullptr;
    table.free.push_back(m_handleIndex);
}

void Object::Kill()
{
    if (!m_alive)
        return;
    m_alive = false;
    // A new generation makes every outstanding Ref stale at once.
    ++Table().slots[m_handleIndex].generation;
}

Object* Object::Resolve(uint32_t index, uint32_t generation)
{
    auto& slots = Table().slots;
    if (index == 0 || index >= slots.size())
        return nullptr;
    auto& slot = slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

}
