#pragma once
// Number texts as the game's logs and files write them: the shortest text that reads back to the
// same value ("0.1", "30", "1E-05" style exponents are not used: "1e-05").
#include <string>

namespace engine {

std::string FormatNumber(double v);
std::string FormatNumber(float v);

}  // namespace engine
