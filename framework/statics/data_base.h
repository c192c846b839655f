#pragma once
// `DataBase`: the in-memory static tables. Each row type T has at most one index by id and one
// by key; an index keeps its entries in first-insertion order, and a later row with the same id
// or key takes the earlier row's place. The tables own their rows; pointers handed out stay valid
// until `Reset`. Main thread only.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "foundation/util/field_table.h"
#include "foundation/util/string_extensions.h"

namespace Orbisk::Statics {

class DataBase {
  public:
    enum class TYPE_BY { ID = 0, KEY = 1 };

    /* LOADING */
    // Fills T's indexes from a table text: a JSON array whose element 0 is the header (its members
    // "id" and "key" say which indexes the table gets) and whose later elements are rows.
    template <class T>
    static void Parse(const std::string& jsonString);

    /* READING */
    // The row of T with that id or key; nullptr when T has no such index or no such entry.
    template <class T>
    static T* Get(int id);
    template <class T>
    static T* Get(const std::string& key);
    template <class T>
    static bool ContainsKey(const std::string& key);
    // Entries of T's id index (0 without one).
    template <class T>
    static int GetCount();
    template <class T>
    static std::vector<int> GetIds();
    template <class T>
    static std::vector<std::string> GetKeys();
    // Rows of the id or key index in index order; empty when that index does not exist.
    template <class T>
    static std::vector<T*> GetValues(TYPE_BY by);
    template <class T>
    static std::vector<T*> GetValuesToList(TYPE_BY by) {
        return GetValues<T>(by);
    }

    static bool Initialized() { return initialized(); }
    static void SetInitialized() { initialized() = true; }

    // Drops every table and the initialized flag (tests, reloads).
    static void Reset();

  private:
    template <class K, class T>
    struct Index {
        std::vector<std::pair<K, T*>> entries;
        std::unordered_map<K, size_t> positions;

        void Put(const K& k, T* row) {
            auto it = positions.find(k);
            if (it != positions.end()) {
                entries[it->second].second = row;
                return;
            }
            positions.emplace(k, entries.size());
            entries.emplace_back(k, row);
        }
        T* Find(const K& k) const {
            auto it = positions.find(k);
            return it == positions.end() ? nullptr : entries[it->second].second;
        }
    };

    template <class T>
    struct Store {
        std::vector<std::unique_ptr<T>> rows;  // every parsed row, reachable or not
        std::optional<Index<int, T>> byId;
        std::optional<Index<std::string, T>> byKey;
    };

    template <class T>
    static Store<T>& StoreOf() {
        static Store<T>* store = [] {
            auto* s = new Store<T>();
            AddResetter([s] { *s = Store<T>(); });
            return s;
        }();
        return *store;
    }

    static bool& initialized();
    static void AddResetter(std::function<void()> fn);
};

template <class T>
void DataBase::Parse(const std::string& jsonString) {
    nlohmann::json table;
    try {
        table = nlohmann::json::parse(jsonString);
    } catch (const std::exception&) {
        table = nullptr;
    }
    if (!table.is_array() || table.size() < 2) {
        engine::Log::Error("Static - " + engine::ShortTypeName(typeid(T)) + "이 비어있습니다.");
        return;
    }
    const nlohmann::json& header = table[0];
    bool hasId = header.is_object() && header.contains("id");
    bool hasKey = header.is_object() && header.contains("key");
    Store<T>& store = StoreOf<T>();
    if (hasId && !store.byId) store.byId.emplace();
    if (hasKey && !store.byKey) store.byKey.emplace();
    for (size_t i = 1; i < table.size(); ++i) {
        const nlohmann::json& element = table[i];
        if (!element.is_object()) continue;
        store.rows.push_back(std::make_unique<T>());
        T* row = store.rows.back().get();
        if (hasId) {
            int id = Util::FieldText::AsInt(Util::StringExtensions::ValueText(element, "id"));
            if (id > 0) store.byId->Put(id, row);
        }
        if (hasKey) {
            std::string k = Util::StringExtensions::ValueText(element, "key");
            if (!k.empty()) store.byKey->Put(k, row);
        }
        Util::StringExtensions::DecodeTo(element, *row, T::Fields());
        row->ParseJson();
    }
}

template <class T>
T* DataBase::Get(int id) {
    const Store<T>& store = StoreOf<T>();
    return store.byId ? store.byId->Find(id) : nullptr;
}

template <class T>
T* DataBase::Get(const std::string& key) {
    const Store<T>& store = StoreOf<T>();
    return store.byKey ? store.byKey->Find(key) : nullptr;
}

template <class T>
bool DataBase::ContainsKey(const std::string& key) {
    return Get<T>(key) != nullptr;
}

template <class T>
int DataBase::GetCount() {
    const Store<T>& store = StoreOf<T>();
    return store.byId ? static_cast<int>(store.byId->entries.size()) : 0;
}

template <class T>
std::vector<int> DataBase::GetIds() {
    std::vector<int> out;
    const Store<T>& store = StoreOf<T>();
    if (store.byId)
        for (const auto& [k, row] : store.byId->entries) out.push_back(k);
    return out;
}

template <class T>
std::vector<std::string> DataBase::GetKeys() {
    std::vector<std::string> out;
    const Store<T>& store = StoreOf<T>();
    if (store.byKey)
        for (const auto& [k, row] : store.byKey->entries) out.push_back(k);
    return out;
}

template <class T>
std::vector<T*> DataBase::GetValues(TYPE_BY by) {
    std::vector<T*> out;
    const Store<T>& store = StoreOf<T>();
    if (by == TYPE_BY::ID && store.byId)
        for (const auto& [k, row] : store.byId->entries) out.push_back(row);
    else if (by == TYPE_BY::KEY && store.byKey)
        for (const auto& [k, row] : store.byKey->entries) out.push_back(row);
    return out;
}

}  // namespace Orbisk::Statics
