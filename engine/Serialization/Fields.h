#pragma once

#include "engine/Scene/Math.h"
#include "engine/Scene/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

class Asset;
class Object;
struct PersistentCalls;

template<typename T>
concept HasReflect = requires(T& t, class Fields& f)
{
    t.Reflect(f);
};

template<typename T>
concept SharedRecord = requires
{
    typename T::element_type;
}
&&HasReflect<typename T::
        element_type> && !std::is_base_of_v<Asset, typename T::element_type> && std::is_same_v<T, std::shared_ptr<typename T::element_type>>;

template<typename T>
concept AssetPointer = requires
{
    typename T::element_type;
}
&&std::is_base_of_v<Asset, typename T::element_type>&& std::is_same_v<T, std::shared_ptr<typename T::element_type>>;

// Walks the serialisable fields of a component or record. A type lists its
// fields once, in declaration order, with the names its files use:
//   void Reflect(Engine::Fields& f) { f("loginAccountButton", loginAccountButton); f("speed", speed); }
// and every visitor (file reader, writer, Instantiate's copier, the automation
// dump, the asset validator) walks that one list.
//
// Supported field types: bool, integers, float, double, std::string, enums
// (stored as their integer value), Vector2, Color, Ref<T> to objects and components,
// std::shared_ptr<T> to assets, nested records with their own Reflect,
// records held by std::shared_ptr (shared between holders), std::vector of any of
// these, and PersistentCalls (scene-bound methods).
class Fields {
public:
    virtual ~Fields() = default;

    template<typename T> void operator()(std::string_view name, T& value)
    {
        using V = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<V, bool>) {
            Bool(name, value);
        } else if constexpr (std::is_enum_v<V>) {
            auto raw = static_cast<int64_t>(value);
            Integer(name, raw, typeid(V));
            value = static_cast<V>(raw);
        } else if constexpr (std::is_integral_v<V>) {
            auto raw = static_cast<int64_t>(value);
            Integer(name, raw, typeid(V));
            value = static_cast<V>(raw);
        } else if constexpr (std::is_same_v<V, float>) {
            Float(name, value);
        } else if constexpr (std::is_same_v<V, double>) {
            Double(name, value);
        } else if constexpr (std::is_same_v<V, std::string>) {
            String(name, value);
        } else if constexpr (std::is_same_v<V, Vector2>) {
            Floats(name, &value.x, 2);
        } else if constexpr (std::is_same_v<V, Color>) {
            ColorValue(name, value);
        } else if constexpr (std::is_base_of_v<RefBase, V>) {
            Reference(name, value, ReferenceTypeOf<V>());
        } else if constexpr (AssetPointer<V>) {
            std::shared_ptr<Asset> asset = value;
            AssetReference(name, asset, AssetTypeOf<typename V::element_type>());
            value = std::dynamic_pointer_cast<typename V::element_type>(asset);
        } else if constexpr (SharedRecord<V>) {
            // A record shared by several holders, which may be missing.
            if (!SharedRecordPresent(name, value != nullptr)) {
                value.reset();
            } else {
                if (!value)
                    value = std::make_shared<typename V::element_type>();
                if (BeginRecord(name)) {
                    value->Reflect(*this);
                    EndRecord();
                }
            }
        } else if constexpr (std::is_same_v<V, PersistentCalls>) {
            Calls(name, value);
        } else if constexpr (IsVector<V>::value) {
            size_t size = BeginList(name, value.size());
            value.resize(size);
            for (size_t i = 0; i < size; ++i)
                (*this)(std::string_view {}, value[i]);
            EndList();
        } else if constexpr (HasReflect<V>) {
            if (BeginRecord(name)) {
                value.Reflect(*this);
                EndRecord();
            }
        } else {
            static_assert(sizeof(V) == 0, "this field type cannot be serialised");
        }
    }

    // What a reference field may point at: the Ref's target type, and a check
    // that an object is of it.
    struct ReferenceType {
        const std::type_info& type;
        bool (*accepts)(const Object*);
    };
    // What an asset field may hold, likewise.
    struct AssetReferenceType {
        const std::type_info& type;
        bool (*accepts)(const Asset*);
    };
    template<typename A> static const AssetReferenceType& AssetTypeOf()
    {
        static const AssetReferenceType type {
            typeid(A),
            [](const Asset* asset) { return dynamic_cast<const A*>(asset) != nullptr; },
        };
        return type;
    }

protected:
    // Each visitor reads or writes the value it is handed. Inside a list the
    // name is empty.
    virtual void Bool(std::string_view name, bool& value) = 0;
    virtual void Integer(std::string_view name, int64_t& value, const std::type_info& type) = 0;
    virtual void Float(std::string_view name, float& value) = 0;
    virtual void Double(std::string_view name, double& value) = 0;
    virtual void String(std::string_view name, std::string& value) = 0;
    // A fixed-size vector, written as a JSON array ([x, y]).
    virtual void Floats(std::string_view name, float* values, size_t count) = 0;
    virtual void ColorValue(std::string_view name, Color& value) = 0;
    virtual void Reference(std::string_view name, RefBase& value, const ReferenceType& type) = 0;
    virtual void AssetReference(std::string_view name, std::shared_ptr<Asset>& value, const AssetReferenceType& type)
        = 0;
    virtual void Calls(std::string_view name, PersistentCalls& value) = 0;
    // Returns the number of elements the list is to have, given its current size.
    virtual size_t BeginList(std::string_view name, size_t currentSize) = 0;
    virtual void EndList() = 0;
    // False to skip the record (for example, absent from the file).
    virtual bool BeginRecord(std::string_view name) = 0;
    // Whether a record held by pointer is to exist, given whether it does: a
    // writer keeps what is there, a reader says what its source holds.
    virtual bool SharedRecordPresent(std::string_view, bool present) { return present; }
    virtual void EndRecord() = 0;

private:
    template<typename V> struct IsVector : std::false_type {
    };
    template<typename E, typename A> struct IsVector<std::vector<E, A>> : std::true_type {
    };

    template<typename R> static const ReferenceType& ReferenceTypeOf()
    {
        using Target = typename R::Target;
        static const ReferenceType type {
            typeid(Target),
            [](const Object* object) { return dynamic_cast<const Target*>(object) != nullptr; },
        };
        return type;
    }
};

}
