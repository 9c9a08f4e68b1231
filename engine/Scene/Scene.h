#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Math.h"
#include "engine/Scene/Ref.h"
#include "engine/Scene/RoutineScheduler.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The loaded scene: its root objects, the lifecycle bookkeeping and the
// timed routines. The Player drives it one frame at a time.
class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Destroys every object, with their OnDisable and OnDestroy.
    ~Scene();

    // The scene that code without a scene at hand works on: the newest one alive.
    static Scene* Current();

    // A new, active, empty object under `parent` (a root when null).
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Takes a tree built outside the scene and places it under `parent` (a root
    // when null), last among its siblings; Awake and OnEnable run for what is active.
    GameObject& Adopt(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr);
    // Places the roots of a loaded scene file, then wakes them in order, so
    // every object exists before the first Awake runs.
    void Load(std::vector<std::unique_ptr<GameObject>> roots);

    // Runs OnDisable and OnDestroy now; every Ref reads null from here on; the
    // memory goes at the end of the frame. What is already being destroyed is
    // skipped, so hooks may destroy their own component, object or parent.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void FlushDestroyed();

    // An active object by absolute path ("/UI/StartUI").
    GameObject* Find(std::string_view absolutePath) const;
    // The first instance on an active object, in scene order.
    template<typename T> T* FindObjectOfType() const
    {
        for (auto& root : m_roots) {
            if (auto* found = root->GetComponentInChildren<T>(false))
                return found;
        }
        return nullptr;
    }

    size_t RootCount() const { return m_roots.size(); }
    GameObject& GetRoot(size_t index) const { return *m_roots[index]; }

    RoutineScheduler& Routines() { return m_routines; }

    // The canvas the UI is laid out in, in reference pixels: 1080 x 1920 until the screen
    // says otherwise. Renderers draw the whole frame again when it changes.
    Vector2 CanvasSize() const { return m_canvasSize; }
    void SetCanvasSize(Vector2 size);

    // Frame phases, in the order the Player calls them.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();

    size_t PendingDestroyCount() const { return m_graveyard.size() + m_componentGraveyard.size(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;

    using Hook = void (Behaviour::*)();
    void Call(Behaviour& behaviour, Hook hook);
    void RunEach(Hook hook);
    void Activate(GameObject& root);
    void Deactivate(GameObject& root);
    void Enable(Behaviour& behaviour);
    void Disable(Behaviour& behaviour);
    void QueueStart(Behaviour& behaviour);
    void StructureChanged() { m_orderDirty = true; }
    void RebuildOrder();
    std::unique_ptr<GameObject> Detach(GameObject& object);
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);

    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<std::unique_ptr<GameObject>> m_graveyard;
    std::vector<std::unique_ptr<Component>> m_componentGraveyard;
    std::vector<Ref<Behaviour>> m_pendingStarts;
    std::vector<Ref<Behaviour>> m_startsRunning;
    std::vector<Behaviour*> m_order;
    bool m_orderDirty { true };
    Vector2 m_canvasSize { 1080, 1920 };
    Scene* m_previousCurrent { nullptr };
    // Last, so routine frames go before the objects they refer to.
    RoutineScheduler m_routines;
};

// Null-safe forms of Scene::Destroy for code that holds an object or component.
void Destroy(GameObject* object);
void Destroy(Component* component);

}
