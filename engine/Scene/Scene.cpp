/*
 * Places trees of objects in a scene, runs the lifecycle hooks of their behaviours and takes the
 * trees apart again. Adopt and Load pass a tree to Activate, which wakes and enables the
 * behaviours and queues their Start; RunPendingStarts empties that queue, and only started,
 * enabled behaviours take part in the update walks. Destroy runs the teardown hooks at once but
 * keeps the memory in a graveyard until FlushDestroyed, so pointers held by a running walk stay
 * readable. Hooks may change the tree, so state flags are set before a hook is called and checked
 * again after it.
 */
#include "engine/Scene/Scene.h"

#include <algorithm>
#include <cassert>

namespace Engine {

namespace {

Scene*& CurrentScene()
{
    static Scene* current = nullptr;
    return current;
}

// Parents come before their children and siblings keep their order: a root with children A and C,
// where A holds B, gives root, A, B, C.
void CollectPreOrder(GameObject& root, std::vector<GameObject*>& out)
{
    out.push_back(&root);
    for (size_t i = 0; i < root.ChildCount(); ++i)
        CollectPreOrder(root.GetChild(i), out);
}

// Objects of the subtree that are active, pre-order; hidden branches are skipped.
void CollectActive(GameObject& root, std::vector<GameObject*>& out)
{
    if (!root.ActiveSelf() || root.IsDestroyed())
        return;
    out.push_back(&root);
    for (size_t i = 0; i < root.ChildCount(); ++i)
        CollectActive(root.GetChild(i), out);
}

template<typename T> void CollectComponents(const std::vector<GameObject*>& objects, std::vector<T*>& out)
{
    for (auto* object : objects)
        object->GetComponents(out);
}

}

Scene::Scene()
{
    // Scenes nest: the newest is current, and its destructor hands the role back.
    m_previousCurrent = CurrentScene();
    CurrentScene() = this;
}

void Scene::SetCanvasSize(Vector2 size)
{
    // A canvas of no area lays nothing out; the last good size stays.
    if (size.x >= 1 && size.y >= 1)
        m_canvasSize = size;
}

Scene::~Scene()
{
    // Destroy takes the root out of m_roots, which ends the loop; a root created by a teardown
    // hook is picked up too.
    while (!m_roots.empty())
        Destroy(*m_roots.back());
    FlushDestroyed();
    if (CurrentScene() == this)
        CurrentScene() = m_previousCurrent;
}

Scene* Scene::Current()
{
    return CurrentScene();
}

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent)
{
    return Adopt(GameObject::Create(std::move(name)), parent);
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> tree, GameObject* parent)
{
    assert(tree && !tree->m_parent && !tree->m_scene);
    assert(!parent || parent->m_scene == this);
    GameObject& object = *tree;
    object.m_parent = parent;
    (parent ? parent->m_children : m_roots).push_back(std::move(tree));
    // The whole subtree learns its scene before the first hook runs, so an Awake can already use
    // any object in it.
    std::vector<GameObject*> all;
    CollectPreOrder(object, all);
    for (auto* o : all)
        o->m_scene = this;
    StructureChanged();
    // Under a hidden parent nothing wakes yet.
    if (object.ActiveInHierarchy())
        Activate(object);
    // Its own Awake may have destroyed it already; the reference stays readable until the next
    // FlushDestroyed.
    return object;
}

void Scene::Load(std::vector<std::unique_ptr<GameObject>> roots)
{
    // All roots are placed before any is activated, so an Awake in the first root can find objects
    // of the last.
    std::vector<GameObject*> placed;
    for (auto& root : roots) {
        assert(root && !root->m_parent && !root->m_scene);
        std::vector<GameObject*> all;
        CollectPreOrder(*root, all);
        for (auto* o : all)
            o->m_scene = this;
        placed.push_back(root.get());
        m_roots.push_back(std::move(root));
    }
    StructureChanged();
    for (auto* root : placed) {
        // An earlier root's hooks may have destroyed or hidden this one; a destroyed root still
        // sits in the graveyard, so the pointer can be read.
        if (!root->IsDestroyed() && root->ActiveInHierarchy())
            Activate(*root);
    }
}

void Scene::Call(Behaviour& behaviour, Hook hook)
{
    // A throwing hook is reported here and goes no further, so the remaining behaviours still get
    // theirs.
    try {
        (behaviour.*hook)();
    } catch (...) {
        ReportHookException(std::current_exception(), &behaviour);
    }
}

void Scene::Enable(Behaviour& behaviour)
{
    // During teardown hooks a Ref to the behaviour still resolves, so this flag, not the Ref,
    // keeps it from being woken.
    if (behaviour.m_destroyed)
        return;
    if (!behaviour.m_awoken) {
        // Set before the call, so an Awake that throws or leads back here is not run twice. A
        // disabled behaviour gets Awake too, but no OnEnable.
        behaviour.m_awoken = true;
        Call(behaviour, &Behaviour::Awake);
    }
    // Awake may have hidden, disabled or destroyed it.
    if (behaviour.m_enableActive || !behaviour.m_enabled || !behaviour.IsAlive()
        || !behaviour.gameObject().ActiveInHierarchy())
        return;
    behaviour.m_enableActive = true;
    Call(behaviour, &Behaviour::OnEnable);
    // OnEnable may have hidden its own object, and Disable then cleared the flag.
    if (behaviour.m_enableActive)
        QueueStart(behaviour);
}

void Scene::Disable(Behaviour& behaviour)
{
    // Pairs each OnDisable with an earlier OnEnable; clearing the flag first keeps a hook that
    // hides the object again from causing a second call.
    if (!behaviour.m_enableActive)
        return;
    behaviour.m_enableActive = false;
    Call(behaviour, &Behaviour::OnDisable);
}

void Scene::QueueStart(Behaviour& behaviour)
{
    // Hiding and showing an object before its first frame enables it twice but queues one Start.
    if (behaviour.m_started || behaviour.m_startQueued)
        return;
    behaviour.m_startQueued = true;
    m_pendingStarts.emplace_back(&behaviour);
}

void Scene::Activate(GameObject& root)
{
    // Hooks may change the tree, so the walk is over a snapshot, re-checked per call.
    std::vector<GameObject*> objects;
    CollectActive(root, objects);
    std::vector<Behaviour*> behaviours;
    CollectComponents(objects, behaviours);
    std::vector<Ref<Behaviour>> refs(behaviours.begin(), behaviours.end());
    for (auto& ref : refs) {
        Behaviour* behaviour = ref.Get();
        if (behaviour && behaviour->gameObject().ActiveInHierarchy())
            Enable(*behaviour);
    }
}

// The root must already read as hidden, since behaviours still active in the hierarchy are left
// alone. That same test spares those an OnDisable hook has shown again.
void Scene::Deactivate(GameObject& root)
{
    std::vector<GameObject*> objects;
    CollectPreOrder(root, objects);
    std::vector<Behaviour*> behaviours;
    CollectComponents(objects, behaviours);
    std::vector<Ref<Behaviour>> refs(behaviours.begin(), behaviours.end());
    for (auto& ref : refs) {
        if (Behaviour* behaviour = ref.Get(); behaviour && !behaviour->gameObject().ActiveInHierarchy())
            Disable(*behaviour);
    }
    // Marking first lets the scheduler stop the routines of the whole subtree in one call instead
    // of one per behaviour.
    for (auto& ref : refs) {
        if (Behaviour* behaviour = ref.Get(); behaviour && !behaviour->gameObject().ActiveInHierarchy())
            behaviour->m_stopMark = true;
    }
    m_routines.StopAllMarked();
    // The marks must go, or routines started after the object is shown again would end at the next
    // StopAllMarked.
    for (auto& ref : refs) {
        if (Behaviour* behaviour = ref.Get())
            behaviour->m_stopMark = false;
    }
}

std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(GameObject& object)
{
    return object.m_parent ? object.m_parent->m_children : m_roots;
}

// Passes ownership to the caller, or null when the object is not in its sibling list. The object's
// m_parent is left for the caller to clear.
std::unique_ptr<GameObject> Scene::Detach(GameObject& object)
{
    auto& siblings = SiblingsOf(object);
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &object; });
    if (it == siblings.end())
        return nullptr;
    auto owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

void Scene::Destroy(GameObject& object)
{
    if (object.IsDestroyed())
        return;
    assert(object.m_scene == this);
    std::vector<GameObject*> objects;
    CollectPreOrder(object, objects);
    std::vector<Component*> components;
    CollectComponents(objects, components);
    // Marked before any hook runs, so a hook that destroys an object of this subtree again returns
    // at once.
    for (auto* o : objects)
        o->m_destroying = true;
    // A component already being destroyed on its own (this call came from one
    // of its hooks) gets its hooks there, not a second time here.
    std::vector<Behaviour*> behaviours;
    for (auto* component : components) {
        if (component->m_destroyed)
            continue;
        component->m_destroyed = true;
        if (auto* behaviour = dynamic_cast<Behaviour*>(component))
            behaviours.push_back(behaviour);
    }
    StructureChanged();

    // Every behaviour is disabled and its routines stopped before the first OnDestroy runs.
    for (auto* behaviour : behaviours) {
        Disable(*behaviour);
        behaviour->m_stopMark = true;
    }
    m_routines.StopAllMarked();
    for (auto* behaviour : behaviours) {
        // A behaviour that was never shown had no Awake, so it gets no OnDestroy.
        if (behaviour->m_awoken)
            Call(*behaviour, &Behaviour::OnDestroy);
    }
    // Killed only after all hooks, so an OnDestroy can still reach the rest of the subtree through
    // Refs.
    for (auto* component : components)
        component->Kill();
    for (auto* o : objects)
        o->Kill();
    // Only the top object moves to the graveyard; its descendants stay owned by it and are freed
    // with it.
    if (auto owned = Detach(object)) {
        owned->m_parent = nullptr;
        m_graveyard.push_back(std::move(owned));
    }
}

void Scene::Destroy(Component& component)
{
    if (!component.IsAlive() || component.m_destroyed)
        return;
    GameObject& object = component.gameObject();
    assert(&component != &object.transform() && "a Transform goes with its object");
    component.m_destroyed = true;
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    // Other components have no hooks or routines and are simply removed.
    if (behaviour) {
        Disable(*behaviour);
        m_routines.StopAllOwnedBy(behaviour);
        if (behaviour->m_awoken)
            Call(*behaviour, &Behaviour::OnDestroy);
    }
    component.Kill();
    auto& list = object.m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        // Moved, not freed: the component may be the one whose hook is running now.
        m_componentGraveyard.push_back(std::move(*it));
        list.erase(it);
    }
    StructureChanged();
}

void Scene::FlushDestroyed()
{
    if (m_graveyard.empty() && m_componentGraveyard.empty())
        return;
    // Destructors may destroy more; keep going until nothing is left.
    while (!m_graveyard.empty() || !m_componentGraveyard.empty()) {
        // The locals free their contents at the end of each pass, while anything a destructor
        // destroys lands in the member lists for the next pass.
        auto objects = std::move(m_graveyard);
        auto components = std::move(m_componentGraveyard);
        m_graveyard.clear();
        m_componentGraveyard.clear();
    }
    StructureChanged();
}

GameObject* Scene::Find(std::string_view absolutePath) const
{
    if (absolutePath.empty() || absolutePath.front() != '/')
        return nullptr;
    absolutePath.remove_prefix(1);
    auto slash = absolutePath.find('/');
    auto rootName = absolutePath.substr(0, slash);
    // "/UI/Menu/Gold" gives the root name "UI" and the rest "Menu/Gold", which the loop below
    // takes as "Menu", then "Gold". A trailing slash leaves an empty rest and is ignored.
    auto rest = slash == std::string_view::npos ? std::string_view {} : absolutePath.substr(slash + 1);
    for (auto& root : m_roots) {
        if (root->Name() != rootName || !root->ActiveInHierarchy())
            continue;
        // Only active objects count, all the way down.
        GameObject* current = root.get();
        std::string_view remaining = rest;
        while (current && !remaining.empty()) {
            auto next = remaining.find('/');
            auto segment = remaining.substr(0, next);
            remaining = next == std::string_view::npos ? std::string_view {} : remaining.substr(next + 1);
            GameObject* match = nullptr;
            for (size_t i = 0; i < current->ChildCount(); ++i) {
                auto& child = current->GetChild(i);
                if (child.Name() == segment && child.ActiveInHierarchy()) {
                    // The first active child of that name is followed, with no return to a later
                    // namesake; only among the roots is the next match tried.
                    match = &child;
                    break;
                }
            }
            current = match;
        }
        if (current)
            return current;
    }
    return nullptr;
}

void Scene::RunPendingStarts()
{
    while (!m_pendingStarts.empty()) {
        // Starts queued by a running Start go to the other list and run in the next pass of this
        // same call.
        m_startsRunning.swap(m_pendingStarts);
        // Activation order, except that a declared execution order goes first, as in the update walk.
        std::stable_sort(m_startsRunning.begin(), m_startsRunning.end(), [](const auto& a, const auto& b) {
            // Orders 0, -10, 5, 0 run as -10, 0, 0, 5, the zeros in activation order. A destroyed
            // entry sorts as 0 and is skipped below.
            return (a ? a->Type().executionOrder : 0) < (b ? b->Type().executionOrder : 0);
        });
        for (auto& ref : m_startsRunning) {
            Behaviour* behaviour = ref.Get();
            if (!behaviour)
                continue;
            // Cleared before the checks, or a behaviour hidden now could never be queued again.
            behaviour->m_startQueued = false;
            // Hidden before its first frame: queued again when it is next enabled.
            if (behaviour->m_started || !behaviour->m_enableActive)
                continue;
            behaviour->m_started = true;
            Call(*behaviour, &Behaviour::Start);
        }
        m_startsRunning.clear();
    }
}

void Scene::RebuildOrder()
{
    m_order.clear();
    std::vector<GameObject*> objects;
    // Hidden objects are listed too and filtered in RunEach. The list holds plain pointers, so it
    // must be rebuilt before a walk once any of them is freed.
    for (auto& root : m_roots)
        CollectPreOrder(*root, objects);
    CollectComponents(objects, m_order);
    bool ordered
        = std::any_of(m_order.begin(), m_order.end(), [](Behaviour* b) { return b->Type().executionOrder != 0; });
    if (ordered) {
        std::stable_sort(m_order.begin(), m_order.end(),
            [](Behaviour* a, Behaviour* b) { return a->Type().executionOrder < b->Type().executionOrder; });
    }
    m_orderDirty = false;
}

void Scene::RunEach(Hook hook)
{
    if (m_orderDirty)
        RebuildOrder();
    // The walk is over the list as it stood; objects made during it wait for the next one.
    size_t count = m_order.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = m_order[i];
        // Checked at each step, as an earlier hook in this walk may have hidden or destroyed the
        // behaviour.
        if (behaviour->m_started && behaviour->m_enableActive && behaviour->IsAlive())
            Call(*behaviour, hook);
    }
}

void Scene::RunFixedUpdate()
{
    RunEach(&Behaviour::FixedUpdate);
}

void Scene::RunUpdate()
{
    RunEach(&Behaviour::Update);
}

void Destroy(GameObject* object)
{
    if (!object || object->IsDestroyed())
        return;
    if (Scene* scene = object->GetScene()) {
        scene->Destroy(*object);
        return;
    }
    // Outside a scene no hooks ever ran: a child of a template goes at once.
    assert(object->Parent() && "a detached root is owned by its creator");
    auto& siblings = object->Parent()->m_children;
    // Frees the object right here, so the caller's pointer dangles on return, unlike in a scene.
    std::erase_if(siblings, [&](auto& p) { return p.get() == object; });
}

void Destroy(Component* component)
{
    if (!component || !component->IsAlive())
        return;
    // Without a scene nothing happens, and the component stays with its object.
    if (Scene* scene = component->gameObject().GetScene())
        scene->Destroy(*component);
}

}
