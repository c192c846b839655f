#pragma once
// The level content: the settings loaders and the map templates ("Maps/House", ...), each built
// from the map file of the same path (curves, edges, pre-drawn count, result timings and sound).
// The maps, levels and chapters are made by gen_levels.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Object;
}

namespace content {

// Registers the settings loaders and every map template with engine::Resources, and turns on the
// level check (with the pen rules and a rule for the pictures and sounds levels name) for the
// game settings loaded from then on.
void RegisterLevelContent();

// The map templates that RegisterLevelContent registers: one per file in "Maps".
std::vector<std::string> LevelMapPaths();

// Builds a map object from a map file: a root with the `Map`, its curves, the decoration and
// result nodes, a start particle and one particle per player edge.
engine::Object* BuildMapFromJson(const std::string& name, const nlohmann::json& map);

}  // namespace content
