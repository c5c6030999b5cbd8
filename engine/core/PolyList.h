/*
 * Keeps objects of mixed types behind Base pointers and turns to TypeRegistry wherever the
 * concrete type matters: copying, building from JSON and remapping references. The list owns its
 * entries. The FieldCodec reads JSON into a fresh list and moves that over the old one, while
 * Remap works on the entries in place.
 */
#pragma once
// PolyList<Base>: an ordered list of objects of types derived from Base, each entry naming its type
// in data — the steps of a designer script:
//
//     [{"type": "SequenceWait", "seconds": 1}, {"type": "SequenceShow", "target": "Panel"}]
//
// Entry types are registered with TypeRegistry::Register<T, Base>. Copying the list copies every
// entry (so an instance never shares steps with its template). Main thread only.
#include "engine/core/FieldCodec.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace Engine {

// Base needs a virtual function, so that typeid yields the entry's real type, and a virtual
// destructor, since entries are deleted through Base.
template <typename Base>
class PolyList {
public:
    PolyList() = default;
    PolyList(const PolyList& other) { CopyFrom(other); }
    PolyList& operator=(const PolyList& other) {
        if (this != &other) {
            _items.clear();
            CopyFrom(other);
        }
        return *this;
    }
    PolyList(PolyList&&) noexcept = default;
    PolyList& operator=(PolyList&&) noexcept = default;

    size_t Size() const { return _items.size(); }
    bool Empty() const { return _items.empty(); }
    Base& operator[](size_t index) const { return *_items[index]; }
    // The item must not be null: operator[], CopyFrom and Remap dereference entries without a
    // check.
    void Add(std::unique_ptr<Base> item) { _items.push_back(std::move(item)); }
    void Clear() { _items.clear(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    friend struct FieldCodec<PolyList<Base>>;

    // Appends, so operator= has to clear first. An entry whose exact type has no registration is
    // left out, which shifts the indexes of those after it.
    void CopyFrom(const PolyList& other) {
        // With the room reserved, emplace_back does not reallocate between cloning an object and
        // owning it.
        _items.reserve(other._items.size());
        for (const auto& item : other._items) {
            const TypeInfo* type = TypeRegistry::Find(typeid(*item));
            if (type != nullptr) {
                _items.emplace_back(
                    static_cast<Base*>(type->CloneAsBase(static_cast<const Base*>(item.get()))));
            }
        }
    }

    std::vector<std::unique_ptr<Base>> _items;
};

template <typename Base>
struct FieldCodec<PolyList<Base>> {
    // Entry types are known only at run time, so this constant cannot depend on them; Remap asks
    // each type instead.
    static constexpr bool HAS_REFERENCES = true;
    static void Read(const nlohmann::json& value, PolyList<Base>& out, ReadContext& context) {
        if (!value.is_array()) {
            context.Expected("an array of {\"type\": ...} entries", value);
            return;
        }
        // A bad entry is skipped without ending the read: of three entries with an unknown type at
        // index 1, `read` keeps entries 0 and 2, now numbered 0 and 1.
        PolyList<Base> read;
        for (size_t i = 0; i < value.size(); ++i) {
            ReadScope scope(context, i);
            const nlohmann::json& entry = value[i];
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                context.Expected("an object with a \"type\"", entry);
                continue;
            }
            const TypeInfo* type = TypeRegistry::FindDerived(entry["type"].get<std::string>(), typeid(Base));
            if (type == nullptr) {
                ReadScope typeScope(context, "type");
                context.Expected("the name of a registered step type", entry["type"]);
                continue;
            }
            std::unique_ptr<Base> item(static_cast<Base*>(type->CreateAsBase()));
            type->ReadFields(type->SelfFromBase(item.get()), entry, context, {"type"});
            read.Add(std::move(item));
        }
        out = std::move(read);
    }
    static void Remap(PolyList<Base>& value, const RemapContext& context) {
        for (const auto& item : value._items) {
            const TypeInfo* type = TypeRegistry::Find(typeid(*item));
            if (type != nullptr && type->HasReferences()) {
                type->Remap(type->SelfFromBase(item.get()), context);
            }
        }
    }
};

} // namespace Engine
