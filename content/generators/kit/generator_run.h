#pragma once
// `kit::GeneratorRun`: the command line and the output of one generator program. It takes the
// resources folder, writes files below it, reports each file it cannot write on stderr and
// gives the exit code: 2 for a bad command line, 1 when any file failed, else 0.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "kit/canvas.h"

namespace kit {

class GeneratorRun {
  public:
    // `program` names it in messages; `usage` is what follows its name on the usage line.
    GeneratorRun(std::string program, std::string usage);

    // Prints "<program>: <why>" and the usage line on stderr; returns the exit code 2.
    int Usage(const std::string& why) const;
    // Takes the command line: one argument, an existing folder, which becomes the root. On
    // anything else prints the usage and returns false (exit with 2).
    bool ParseArgs(int argc, char** argv);
    // Takes `folder` as the root if it is an existing folder; else prints the usage, false.
    bool SetRoot(const std::string& folder);
    const std::filesystem::path& root() const { return root_; }

    // Write below the root (`rel` is relative to it), making the folders; false on failure,
    // which is reported and counted.
    bool Save(const Canvas& c, const std::filesystem::path& rel);
    // JSON is written with one space of indent and a final newline; keys keep the order of
    // the value's type.
    bool SaveJson(const nlohmann::json& j, const std::filesystem::path& rel);
    bool SaveJson(const nlohmann::ordered_json& j, const std::filesystem::path& rel);
    // Counts and reports a file written elsewhere when `ok` is false; returns `ok`.
    bool Written(bool ok, const std::filesystem::path& file);
    // Counts a failure already reported.
    void Fail() { ++failures_; }

    int ExitCode() const { return failures_ ? 1 : 0; }

  private:
    bool SaveText(const std::string& text, const std::filesystem::path& rel);

    std::string program_, usage_;
    std::filesystem::path root_;
    int failures_ = 0;
};

}  // namespace kit
