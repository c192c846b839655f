#include "content/content.h"

namespace content {

void RegisterAll() {
    // Scenes and templates are registered here as the game's parts land.
}

}  // namespace content
