#pragma once
// `LevelCheck`: refuses, when the game settings load, the levels whose content cannot work (no
// player edges, an edge on a missing curve, a missing template, a pen outside the pen table,
// ...), each with an error line naming the level's file and the reason; the game goes on
// without them. This layer checks the settings and the map; later layers add rules for what
// they know (pens and their renderers, pictures) with `AddRule`.
#include <functional>
#include <string>
#include <vector>

namespace Script {

class GameSettings;
class LevelSettings;

class LevelCheck {
  public:
    // Appends a short reason ("the map has no player edges") for each fault it finds. A rule
    // must not load the game settings (the check runs while they load).
    using Rule = std::function<void(const LevelSettings& level, const GameSettings& game,
                                    std::vector<std::string>& reasons)>;

    // Adds a rule, or replaces the one of the same name.
    static void AddRule(const std::string& name, Rule rule);
    // Settings loaded from now on are checked (until the world shuts down or ResetForTests).
    static void Enable();
    static bool IsEnabled();

    // Every reason why the level cannot be played; empty when it can.
    static std::vector<std::string> Check(const LevelSettings& level, const GameSettings& game);
    // Leaves the refused levels out of every chapter list and the bonus chapter (and a chapter
    // with no level left out of its lists), logging "[LevelCheck] <file>: <reason>" for each
    // reason. A level key used by two files refuses the later one. Returns the levels refused.
    static int Apply(GameSettings& game);

    static void ResetForTests();
};

}  // namespace Script
