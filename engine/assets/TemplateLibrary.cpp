/*
 * Builds prototype object trees from JSON templates, keeps one per asset id, and reads object
 * arrays into a given holder the same way. LoadAt looks the id up in the shared map, reads the
 * document and hands it to ReadObject, which recurses through children and calls LoadAt again for
 * nested templates. Object references are resolved once the tree stands, while references to other
 * templates wait in a pending list that is worked off when the outermost load or build ends.
 * Problems collect in a Diagnostics per load, and a single error while reading discards the whole
 * tree. Prototypes live under one dormant, inactive container, and nested templates are copied
 * from them.
 */
#include "engine/assets/TemplateLibrary.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Layers.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cassert>

namespace Engine {
namespace {

// Set by the constructor and cleared by the destructor; it does not own the library.
TemplateLibrary* currentLibrary = nullptr;

// Members outside this list are reported as errors, so a misspelt key fails the load instead of
// being ignored. A new object member has to be added here as well as in the reading code.
// "$comment" is accepted but read nowhere.
constexpr std::array<std::string_view, 11> OBJECT_KEYS = {"name",     "active",    "layer",      "position",
                                                          "rotation", "scale",     "components", "children",
                                                          "template", "overrides", "$comment"};

// The returned function holds a reference to the Diagnostics, so that object must outlive each
// ReadContext that uses the reporter. The views are copied into strings because they need only
// live for the call.
ReadContext::Reporter ReporterFor(Diagnostics& diagnostics) {
    return [&diagnostics](std::string_view file, std::string_view pointer, std::string_view message) {
        diagnostics.Error(std::string(file), std::string(pointer), std::string(message));
    };
}

// Values outside a declared range were replaced: the template still loads.
ReadContext::Reporter WarningReporterFor(Diagnostics& diagnostics) {
    return [&diagnostics](std::string_view file, std::string_view pointer, std::string_view message) {
        diagnostics.Warning(std::string(file), std::string(pointer), std::string(message));
    };
}

// Counts the object itself and everything below it: a root with two childless children gives 3.
int CountTree(const GameObject& object) {
    int count = 1;
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.GetChildCount(); ++i) {
        count += CountTree(transform.GetChild(i).GetGameObject());
    }
    return count;
}

// Gives the last part of the id's path, used as the root's name when the document has none:
// "ui/Button" gives "Button", and a path without a slash is returned whole.
std::string StemOf(const AssetId& id) {
    const std::string& path = id.Path();
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Finds an object by a slash path below `root` ("" is the root itself).
GameObject* FindBelow(GameObject& root, std::string_view path) {
    Transform* found = root.GetTransform().Find(path);
    return found != nullptr ? &found->GetGameObject() : nullptr;
}

} // namespace

TemplateLibrary::TemplateLibrary(AssetDatabase& assets) : _assets(&assets) {
    assert(currentLibrary == nullptr && "only one TemplateLibrary at a time");
    currentLibrary = this;
}

// Prototypes are children of the container, so destroying it takes them along. They are world
// objects, which is why nothing is destroyed when the world has already gone.
TemplateLibrary::~TemplateLibrary() {
    if (World::HasCurrent()) {
        Object::DestroyImmediate(_container.Get());
    }
    currentLibrary = nullptr;
}

TemplateLibrary& TemplateLibrary::Current() {
    assert(currentLibrary != nullptr && "no TemplateLibrary exists");
    return *currentLibrary;
}

bool TemplateLibrary::HasCurrent() {
    return currentLibrary != nullptr;
}

// Made on first use, and again if the handle has become empty. The container is inactive so that
// prototypes below it do not wake, and it sits in the keep-alive scene so that a single scene load
// does not destroy them.
Transform& TemplateLibrary::Container() {
    if (!_container) {
        World& world = World::Current();
        GameObject& container = world.CreateDormantObject("Templates", nullptr, false);
        world.MoveToScene(container, world.GetDontDestroyOnLoadScene());
        _container = &container;
    }
    return _container->GetTransform();
}

GameObject* TemplateLibrary::Load(const AssetId& id, Diagnostics& diagnostics) {
    GameObject* prototype = LoadAt(id, 0, diagnostics);
    return prototype;
}

// Logs the problems of a template once, however often it is asked for: a failed entry hands back
// its stored problems on each call, and the logged flag keeps them from being printed again. An id
// without an entry, such as one of the wrong kind, has nowhere to keep the flag and is logged on
// each call.
GameObject* TemplateLibrary::Load(const AssetId& id) {
    Diagnostics diagnostics;
    GameObject* prototype = Load(id, diagnostics);
    auto found = _templates.find(id);
    if (!diagnostics.Empty() && (found == _templates.end() || !found->second.logged)) {
        diagnostics.LogAll();
        if (found != _templates.end()) {
            found->second.logged = true;
        }
    }
    return prototype;
}

// Looks up only and never starts a load; an entry that is still loading or has failed gives null.
GameObject* TemplateLibrary::Find(const AssetId& id) const {
    auto found = _templates.find(id);
    return found != _templates.end() && found->second.state == State::Loaded ? found->second.prototype.Get()
                                                                             : nullptr;
}

// Stores the result under the id just as a load from the database does. If the id already has an
// entry, that entry decides the result and the document is not read.
GameObject* TemplateLibrary::LoadDocument(const AssetId& id, const nlohmann::json& document,
                                          const std::string& file, Diagnostics& diagnostics) {
    const LoadedJson given{file, document};
    return LoadAt(id, 0, diagnostics, &given);
}

// The depth is the number of nestings above this load: 0 for a direct request, 1 for a template
// nested in that one. When a document is given it is used in place of the asset database.
GameObject* TemplateLibrary::LoadAt(const AssetId& id, int depth, Diagnostics& diagnostics,
                                    const LoadedJson* given) {
    if (id.Kind() != AssetKind::Template) {
        diagnostics.Error(id.ToString(), "",
                          "expected a template id, found a " + std::string(AssetKindName(id.Kind())));
        return nullptr;
    }
    // The entry goes into the map before the tree is read. A template that contains itself,
    // directly or through others, therefore meets its own entry in the Loading state and ends with
    // an error instead of endless recursion.
    auto [it, inserted] = _templates.try_emplace(id);
    Entry& existing = it->second;
    if (!inserted) {
        switch (existing.state) {
        case State::Loaded:
            if (existing.prototype) {
                return existing.prototype.Get();
            }
            diagnostics.Error(id.ToString(), "", "the template's prototype was destroyed");
            return nullptr;
        // A failure is remembered: the file is not read again, and each later caller receives the
        // same problems.
        case State::Failed:
            diagnostics.Append(existing.problems);
            return nullptr;
        case State::Loading:
            diagnostics.Error(id.ToString(), "", "a nesting cycle: the template contains itself");
            return nullptr;
        }
    }

    Diagnostics problems;
    GameObject* root = nullptr;
    int height = 0;
    // Counts the loads under way. Only the load that brings it back to zero works off the pending
    // template references.
    ++_loadDepth;
    std::optional<LoadedJson> read;
    if (given == nullptr) {
        read = _assets->ReadJson(id, problems);
    }
    if (const LoadedJson* loaded = given != nullptr ? given : (read ? &*read : nullptr)) {
        ReadContext context(loaded->file, ReporterFor(problems), WarningReporterFor(problems));
        context.services = this;
        TreeCount count;
        // The tree is built directly under the dormant container, so no component wakes while its
        // fields are still being filled in.
        root = ReadObject(loaded->document, &Container(), context, depth, count, StemOf(id));
        // The depth check in ReadObject sees only the nestings above the current load. A nested
        // template that was loaded earlier brings its own height along, which that check does not
        // include, so the full height is compared here.
        if (root != nullptr && count.height > _limits.maxNestingDepth) {
            context.Error("expected templates nested at most " + std::to_string(_limits.maxNestingDepth) +
                          " deep, found " + std::to_string(count.height));
        }
        height = count.height;
        if (root != nullptr) {
            GameObject& built = *root;
            // Done after the whole tree exists, so a reference may point to an object that comes
            // later in the document. Paths start below the root: a child "Arm" of the root
            // "Player" is "Arm", not "Player/Arm".
            context.ResolveReferences([&built](std::string_view path) { return FindBelow(built, path); });
        }
        // Reading carries on after many kinds of error so that one load reports as much as it can;
        // the incomplete tree is thrown away here. Warnings do not count.
        if (context.ErrorCount() > 0 || problems.ErrorCount() > 0) {
            Object::DestroyImmediate(root);
            root = nullptr;
        }
    }
    --_loadDepth;

    // Re-find: loading nested templates may have rehashed the map.
    Entry& entry = _templates[id];
    // A null root can come from a failed read, from a document whose root could not be made, or
    // from the discard above. Callers are given at least one problem in each case.
    if (root == nullptr) {
        if (problems.Empty()) {
            problems.Error(id.ToString(), "", "the template could not be built");
        }
        diagnostics.Append(problems);
        if (_depthCut) {
            // Stopped by how deep this load sat, not by the file: it may load fine on its own.
            _templates.erase(id);
        } else {
            entry.state = State::Failed;
            entry.problems = problems;
        }
    } else {
        diagnostics.Append(problems); // warnings only: values replaced
        // The state is set before the pending references are resolved. Two templates may therefore
        // refer to each other through template references, or one to itself, and find a finished
        // prototype, whereas nesting in a circle is an error.
        entry.state = State::Loaded;
        entry.prototype = root;
        entry.height = height;
    }
    // Problems found in this pass go to the caller's diagnostics only. The template just built
    // stays loaded and is returned even if a template it refers to fails.
    if (_loadDepth == 0) {
        _depthCut = false;
        ResolvePendingTemplates(diagnostics);
    }
    return root;
}

// Each null return comes before the object is created, so a failure leaves no half-made object of
// its own. Siblings made earlier are removed by LoadAt or BuildTree, which see the error in the
// context.
GameObject* TemplateLibrary::ReadObject(const nlohmann::json& json, Transform* parent, ReadContext& context,
                                        int depth, TreeCount& count, std::string_view defaultName) {
    if (!json.is_object()) {
        context.Expected("an object", json);
        return nullptr;
    }
    for (const auto& [key, value] : json.items()) {
        if (std::find(OBJECT_KEYS.begin(), OBJECT_KEYS.end(), key) == OBJECT_KEYS.end()) {
            ReadScope scope(context, key);
            context.Error(
                "expected one of name, active, layer, position, rotation, scale, components, children, "
                "template, overrides, found unknown member \"" +
                key + "\"");
        }
    }
    if (json.contains("name") && !json["name"].is_string()) {
        ReadScope scope(context, "name");
        context.Expected("a string", json["name"]);
    }
    if (json.contains("active") && !json["active"].is_boolean()) {
        ReadScope scope(context, "active");
        context.Expected("true or false", json["active"]);
    }
    const bool nested = json.contains("template");
    GameObject* object = nullptr;
    if (nested) {
        ReadScope scope(context, "template");
        const nlohmann::json& idValue = json["template"];
        std::optional<AssetId> id =
            idValue.is_string() ? AssetId::Parse(idValue.get<std::string>()) : std::nullopt;
        if (!id || id->Kind() != AssetKind::Template) {
            context.Expected("a template id \"template:...\"", idValue);
            return nullptr;
        }
        // With a limit of 2, an object read at depth 1 may still nest a template, which loads at
        // depth 2, but an object in that one may not.
        if (depth + 1 > _limits.maxNestingDepth) {
            // Stop before the chain of loads gets any deeper (a hostile chain must not exhaust
            // the stack).
            _depthCut = true;
            context.Error("expected templates nested at most " + std::to_string(_limits.maxNestingDepth) +
                          " deep, found deeper nesting");
            return nullptr;
        }
        Diagnostics nestedProblems;
        GameObject* prototype = LoadAt(*id, depth + 1, nestedProblems);
        if (prototype == nullptr) {
            context.Error("the nested template " + id->ToString() + " could not be loaded" +
                          (nestedProblems.Empty() ? std::string()
                                                  : ": " + nestedProblems.Entries().front().ToString()));
            return nullptr;
        }
        // Its warnings (values replaced) are this load's too: a later load finds it built and
        // would not report them.
        for (const Diagnostic& warning : nestedProblems.Entries()) {
            if (warning.severity == Severity::Warning) {
                context.ForwardWarning(warning.file, warning.pointer, warning.message);
            }
        }
        // Height is the longest chain of nested templates below this tree, not the depth of its
        // children. Nesting a template of height 2 makes it at least 3. The entry exists, since
        // the load above returned a prototype.
        count.height = std::max(count.height, 1 + _templates[*id].height);
        // The copy's objects are counted before it is made, so an oversized tree is refused
        // without building it. Templates that each nest the previous one twice grow fast: 1, then
        // 1 + 1 + 1 = 3, then 1 + 3 + 3 = 7.
        count.objects += CountTree(*prototype);
        if (count.objects > _limits.maxObjectsPerTree) {
            context.Error("expected at most " + std::to_string(_limits.maxObjectsPerTree) +
                          " objects in one tree, found more");
            return nullptr;
        }
        object = &Instantiator::Instantiate(*prototype, parent);
    } else {
        if (++count.objects > _limits.maxObjectsPerTree) {
            context.Error("expected at most " + std::to_string(_limits.maxObjectsPerTree) +
                          " objects in one tree, found more");
            return nullptr;
        }
        // A name of the wrong type was reported above; the default stands in here so that the rest
        // of the object can still be read and checked.
        const std::string name = json.contains("name") && json["name"].is_string()
                                     ? json["name"].get<std::string>()
                                     : std::string(defaultName);
        const bool active =
            json.contains("active") && json["active"].is_boolean() ? json["active"].get<bool>() : true;
        object = &World::Current().CreateDormantObject(name, parent, active);
    }
    ApplyObjectFields(*object, json, context, depth, count, nested);
    return object;
}

// The order matters: components are added before overrides, so an override can also reach a
// component added here, and children come last, so override paths are resolved among the nested
// template's own objects.
void TemplateLibrary::ApplyObjectFields(GameObject& object, const nlohmann::json& json, ReadContext& context,
                                        int depth, TreeCount& count, bool nested) {
    // A plain object received its name and active flag on creation. A copy keeps what it has
    // unless the document states otherwise.
    if (nested) {
        if (json.contains("name") && json["name"].is_string()) {
            object.SetName(json["name"].get<std::string>());
        }
        if (json.contains("active") && json["active"].is_boolean()) {
            // The copy sits under a dormant parent, so this wakes nothing.
            object.SetActive(json["active"].get<bool>());
        }
    }
    if (json.contains("layer")) {
        ReadScope scope(context, "layer");
        // The read starts from the object's current value, which for a nested copy comes from its
        // prototype. The position, rotation and scale below work the same way.
        Layer layer{object.GetLayer()};
        FieldCodec<Layer>::Read(json["layer"], layer, context);
        object.SetLayer(layer.index);
    }
    Transform& transform = object.GetTransform();
    if (json.contains("position")) {
        ReadScope scope(context, "position");
        Vector3 position = transform.GetLocalPosition();
        FieldCodec<Vector3>::Read(json["position"], position, context);
        transform.SetLocalPosition(position);
    }
    if (json.contains("rotation")) {
        ReadScope scope(context, "rotation");
        Quaternion rotation = transform.GetLocalRotation();
        FieldCodec<Quaternion>::Read(json["rotation"], rotation, context);
        transform.SetLocalRotation(rotation);
    }
    if (json.contains("scale")) {
        ReadScope scope(context, "scale");
        Vector3 scale = transform.GetLocalScale();
        FieldCodec<Vector3>::Read(json["scale"], scale, context);
        transform.SetLocalScale(scale);
    }
    if (json.contains("components")) {
        ReadScope scope(context, "components");
        ReadComponents(object, json["components"], context);
    }
    if (json.contains("overrides")) {
        ReadScope scope(context, "overrides");
        if (!nested) {
            context.Error("expected \"overrides\" only on a nested template, found it on a plain object");
        } else {
            ApplyOverrides(object, json["overrides"], context);
        }
    }
    if (json.contains("children")) {
        ReadScope scope(context, "children");
        const nlohmann::json& children = json["children"];
        if (!children.is_array()) {
            context.Expected("an array of objects", children);
            return;
        }
        for (size_t i = 0; i < children.size(); ++i) {
            ReadScope childScope(context, i);
            // The result is not needed: a child that fails has left an error in the context, and
            // that discards the whole tree. The depth is passed on unchanged because it counts
            // template nestings, not levels of children.
            ReadObject(children[i], &transform, context, depth, count, "GameObject");
        }
    }
}

// A bad entry is reported and skipped, so the remaining components are still checked. On a nested
// template the components are added to the copy's root, beside those it already has.
void TemplateLibrary::ReadComponents(GameObject& object, const nlohmann::json& components,
                                     ReadContext& context) {
    if (!components.is_array()) {
        context.Expected("an array of components", components);
        return;
    }
    for (size_t i = 0; i < components.size(); ++i) {
        ReadScope scope(context, i);
        const nlohmann::json& entry = components[i];
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            context.Expected("a component {\"type\": ...}", entry);
            continue;
        }
        const TypeInfo* type = TypeRegistry::FindDerived(entry["type"].get<std::string>(), typeid(Component));
        if (type == nullptr) {
            ReadScope typeScope(context, "type");
            context.Expected("the name of a registered component", entry["type"]);
            continue;
        }
        std::unique_ptr<Component> made = type->CreateComponent();
        // Ownership passes to the object here; the reference is used afterwards because the
        // pointer has been moved from.
        Component& component = object.AddComponent(std::move(made));
        if (entry.contains("enabled")) {
            ReadScope enabledScope(context, "enabled");
            bool enabled = true;
            FieldCodec<bool>::Read(entry["enabled"], enabled, context);
            component.SetEnabled(enabled);
        }
        // "type" and "enabled" are handled by this function and are not fields of the component,
        // so they are named to the field reader.
        type->ReadFields(type->SelfFromBase(&component), entry, context, {"type", "enabled"});
    }
}

// Changes fields on the copy only; the prototype and its other copies keep their values.
void TemplateLibrary::ApplyOverrides(GameObject& root, const nlohmann::json& overrides,
                                     ReadContext& context) {
    if (!overrides.is_array()) {
        context.Expected("an array of {\"path\", \"component\", \"fields\"}", overrides);
        return;
    }
    for (size_t i = 0; i < overrides.size(); ++i) {
        ReadScope scope(context, i);
        const nlohmann::json& entry = overrides[i];
        if (!entry.is_object() || !entry.contains("component") || !entry["component"].is_string() ||
            !entry.contains("fields") || (entry.contains("path") && !entry["path"].is_string())) {
            context.Expected("an override {\"path\", \"component\", \"fields\"}", entry);
            continue;
        }
        // A missing path reads as "", which means the root of the copy. The error branch below is
        // thus reached only with a "path" member present, and can quote it.
        const std::string path = entry.value("path", std::string());
        GameObject* target = FindBelow(root, path);
        if (target == nullptr) {
            ReadScope pathScope(context, "path");
            context.Expected("the path of an object inside the nested template", entry["path"]);
            continue;
        }
        const TypeInfo* type =
            TypeRegistry::FindDerived(entry["component"].get<std::string>(), typeid(Component));
        Component* component = nullptr;
        // Takes the first component that is an instance of the named type, so of two matching
        // components only the first can be overridden. An unknown type name skips the loop and
        // ends in the same error as a component that is not there.
        for (int c = 0; type != nullptr && c < target->GetComponentCount(); ++c) {
            if (type->IsInstance(target->GetComponentAt(c))) {
                component = &target->GetComponentAt(c);
                break;
            }
        }
        if (component == nullptr) {
            ReadScope componentScope(context, "component");
            context.Expected("a component on \"" + path + "\"", entry["component"]);
            continue;
        }
        ReadScope fieldsScope(context, "fields");
        // Fields are read as the registered type named in data (it may be a base of the component).
        type->ReadFields(type->SelfFromBase(component), entry["fields"], context);
    }
}

// Only queues the request. The file and pointer are recorded now because the context has moved on,
// or is gone, by the time the template is loaded and a problem has to be located.
void TemplateLibrary::Request(const AssetId& id, std::function<bool(const GameObject&)> fits,
                              std::string wanted, const ReadContext& context) {
    _pending.push_back({id, std::move(fits), std::move(wanted), context.File(), context.Pointer()});
}

void TemplateLibrary::ResolvePendingTemplates(Diagnostics& diagnostics) {
    // Loading a template may read more TemplateRefs: take the list until it stays empty.
    while (!_pending.empty()) {
        std::vector<PendingTemplate> pending;
        // Loads in this loop can add to the pending list, so a batch is moved out first; adding to
        // the vector while walking it would invalidate the iteration. Requests added meanwhile
        // form the next batch.
        pending.swap(_pending);
        for (PendingTemplate& request : pending) {
            Diagnostics problems;
            ++_loadDepth; // nested loads must not recurse into this pass
            // Loaded at depth 0, since a reference does not place the template inside the tree
            // that refers to it and so adds nothing to its nesting.
            GameObject* prototype = LoadAt(request.id, 0, problems);
            --_loadDepth;
            if (prototype == nullptr) {
                diagnostics.Error(
                    request.file, request.pointer,
                    "expected a template that loads, found " + request.id.ToString() + " failing" +
                        (problems.Empty() ? std::string() : ": " + problems.Entries().front().ToString()));
                continue;
            }
            diagnostics.Append(problems); // warnings only: values the load replaced
            // The check can run only on a finished prototype, which is why the request carries a
            // predicate and a text describing what was wanted.
            if (!request.fits(*prototype)) {
                diagnostics.Error(request.file, request.pointer,
                                  "expected " + request.wanted + ", found " + request.id.ToString() +
                                      " without one");
            }
        }
    }
}

// Reads the objects as children of the holder, which should be empty beforehand: on failure all of
// its children are destroyed, not only the new ones.
bool TemplateLibrary::BuildTree(const nlohmann::json& objects, const std::string& file, Transform& holder,
                                Diagnostics& diagnostics) {
    Diagnostics problems;
    ReadContext context(file, ReporterFor(problems), WarningReporterFor(problems));
    context.services = this;
    // Holds back the pending references while nested templates load, so they are resolved once,
    // after all the objects have been read.
    ++_loadDepth;
    {
        ReadScope scope(context, "objects");
        if (!objects.is_array()) {
            context.Expected("an array of objects", objects);
        } else {
            // One count serves the whole array, so the object limit applies to all the roots
            // together.
            TreeCount count;
            for (size_t i = 0; i < objects.size(); ++i) {
                ReadScope item(context, i);
                ReadObject(objects[i], &holder, context, 0, count, "GameObject");
            }
            if (count.height > _limits.maxNestingDepth) {
                context.Error("expected templates nested at most " + std::to_string(_limits.maxNestingDepth) +
                              " deep, found " + std::to_string(count.height));
            }
        }
    }
    GameObject& holderObject = holder.GetGameObject();
    // Paths are looked up from the holder and so begin with a root's name: "Player/Arm" here,
    // where a template with the root "Player" would use "Arm".
    context.ResolveReferences(
        [&holderObject](std::string_view path) { return FindBelow(holderObject, path); });
    --_loadDepth;
    if (_loadDepth == 0) {
        // Unlike in LoadAt, these problems join the build's own, so a template reference that
        // fails to load or does not fit makes the whole build fail.
        ResolvePendingTemplates(problems);
    }
    diagnostics.Append(problems);
    if (problems.ErrorCount() > 0) {
        // The count is read afresh on each turn and the last child is taken, so the loop relies on
        // DestroyImmediate removing the child from its parent at once.
        while (holder.GetChildCount() > 0) {
            Object::DestroyImmediate(&holder.GetChild(holder.GetChildCount() - 1).GetGameObject());
        }
        return false;
    }
    return true;
}

void RequestTemplate(const AssetId& id, std::function<bool(const GameObject&)> fits, std::string wanted,
                     ReadContext& context) {
    // The services pointer carries no type, so whoever fills it in must store a TemplateLibrary,
    // as LoadAt and BuildTree do. A context without one falls back to the current library.
    auto* library = static_cast<TemplateLibrary*>(context.services);
    if (library == nullptr && TemplateLibrary::HasCurrent()) {
        library = &TemplateLibrary::Current();
    }
    if (library == nullptr) {
        context.Error("expected a template library to resolve " + id.ToString() + ", found none");
        return;
    }
    library->Request(id, std::move(fits), std::move(wanted), context);
}

// The found prototype is cached and looked up again if the handle becomes empty. The lookup does
// not load, so a template that is not loaded yet gives null, and the next call tries again.
GameObject* TemplateRefBase::Prototype() const {
    if (!_prototype && !_id.Empty() && TemplateLibrary::HasCurrent()) {
        _prototype = TemplateLibrary::Current().Find(_id);
    }
    return _prototype.Get();
}

} // namespace Engine
