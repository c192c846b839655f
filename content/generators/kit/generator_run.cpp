/*
 * Checks a generator's command line, then writes its pictures and JSON below one root folder. A
 * root has to be accepted by ParseArgs or SetRoot before saving, since the save methods join their
 * relative path to it. They all end in Written, which counts failures instead of stopping, so one
 * bad file does not hold up the rest and ExitCode reflects the whole run.
 */
#include "kit/generator_run.h"

#include <fstream>
#include <iostream>

namespace kit {

namespace fs = std::filesystem;

GeneratorRun::GeneratorRun(std::string program, std::string usage)
    : program_(std::move(program)), usage_(std::move(usage)) {}

int GeneratorRun::Usage(const std::string& why) const {
    std::cerr << program_ << ": " << why << "\nusage: " << program_ << " " << usage_ << "\n";
    return 2;
}

bool GeneratorRun::ParseArgs(int argc, char** argv) {
    if (argc != 2) {
        Usage("expected one argument, the resources folder");
        return false;
    }
    const std::string arg = argv[1];
    // Refused before the folder check, so a folder whose name begins with a dash has to be passed
    // as ./-name.
    if (arg.empty() || arg[0] == '-') {
        Usage("unknown option " + arg);
        return false;
    }
    return SetRoot(arg);
}

bool GeneratorRun::SetRoot(const std::string& folder) {
    std::error_code ec;
    // An error while checking also counts as no folder, and the previous root stays in place.
    if (!fs::is_directory(folder, ec)) {
        Usage("not a folder: " + folder);
        return false;
    }
    root_ = folder;
    return true;
}

bool GeneratorRun::Save(const Canvas& c, const fs::path& rel) {
    // The qualifier is needed because the member Save hides the free function.
    return Written(kit::Save(c, root_ / rel), root_ / rel);
}

bool GeneratorRun::SaveJson(const nlohmann::json& j, const fs::path& rel) {
    return SaveText(j.dump(1) + "\n", rel);
}

bool GeneratorRun::SaveJson(const nlohmann::ordered_json& j, const fs::path& rel) {
    return SaveText(j.dump(1) + "\n", rel);
}

bool GeneratorRun::SaveText(const std::string& text, const fs::path& rel) {
    const fs::path file = root_ / rel;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file);
    out << text;
    return Written(static_cast<bool>(out), file);
}

bool GeneratorRun::Written(bool ok, const fs::path& file) {
    if (!ok) {
        std::cerr << program_ << ": cannot write " << file << "\n";
        ++failures_;
    }
    return ok;
}

}  // namespace kit
