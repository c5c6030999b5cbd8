#pragma once
// TemplateRef<T>: a field that holds a template — "a Human template" — by id in data
// ("template:crowd/human"), and the component T that code reads on the template's root.
//
// The template itself is a live prototype (a dormant object tree that never runs): code may read
// and tune it through Get(), and every later copy carries the change. Instantiate makes a copy.
// Copies of a TemplateRef share the prototype. The id is resolved when the file that holds the
// field has finished loading, so templates may name each other (or themselves) freely.
// Main thread only.
#include "engine/assets/AssetId.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

#include <functional>
#include <string>

#include <type_traits>

namespace Engine {

/// The untyped part: an id, and the prototype it names once looked up.
class TemplateRefBase {
public:
    const AssetId& Id() const { return _id; }
    /// The template's root prototype, or null (unset, failed to load, or destroyed). A ref read
    /// from data finds its prototype in the template library on first use (loaded by then: the
    /// library loads every template a file names when it loads the file).
    GameObject* Prototype() const;

    /// Names the template by id; the prototype is looked up on first use.
    void SetId(AssetId id) {
        _id = std::move(id);
        _prototype = nullptr;
    }
    /// Sets the template by its prototype (tests and code that build templates by hand).
    void SetPrototype(GameObject* prototype, AssetId id = {}) {
        _prototype = prototype;
        _id = std::move(id);
    }

private:
    AssetId _id;
    mutable Ref<GameObject> _prototype;
};

template <typename T = GameObject>
class TemplateRef : public TemplateRefBase {
public:
    TemplateRef() = default;
    explicit TemplateRef(GameObject& prototype, AssetId id = {}) { SetPrototype(&prototype, std::move(id)); }

    /// The component T on the prototype's root (the root itself for GameObject), or null.
    T* Get() const {
        GameObject* prototype = Prototype();
        if (prototype == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            return prototype;
        } else {
            return prototype->GetComponent<T>();
        }
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const TemplateRef& other) const { return Prototype() == other.Prototype(); }

    /// A copy under `parent` (null: a root of the active scene). The template must be set.
    GameObject& Instantiate(Transform* parent = nullptr) const {
        return Instantiator::Instantiate(*Prototype(), parent);
    }
    GameObject& Instantiate(const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr) const {
        return Instantiator::Instantiate(*Prototype(), position, rotation, parent);
    }
    /// As Instantiate, returning the copy's T.
    T& InstantiateAs(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) const
        requires(!std::is_same_v<T, GameObject>) {
        return *Instantiate(position, rotation, parent).template GetComponent<T>();
    }
};

/// Asks the template library to load `id` once the file being read is loaded, and to report
/// there when it fails or its root lacks what the field needs (`fits`, named `wanted`).
void RequestTemplate(const AssetId& id, std::function<bool(const GameObject&)> fits, std::string wanted,
                     ReadContext& context);

template <typename T>
struct FieldCodec<TemplateRef<T>> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, TemplateRef<T>& out, ReadContext& context) {
        if (value.is_null()) {
            out.SetPrototype(nullptr);
            return;
        }
        std::optional<AssetId> id =
            value.is_string() ? AssetId::Parse(value.get<std::string>()) : std::nullopt;
        if (!id || id->Kind() != AssetKind::Template) {
            context.Expected("a template id \"template:...\"", value);
            return;
        }
        out.SetId(*id);
        if constexpr (std::is_same_v<T, GameObject>) {
            RequestTemplate(
                *id, [](const GameObject&) { return true; }, "a template", context);
        } else {
            RequestTemplate(
                *id, [](const GameObject& root) { return root.GetComponent<T>() != nullptr; },
                "a template with a " + TypeInfo::Of<T>().Name() + " on its root", context);
        }
    }
};

} // namespace Engine
