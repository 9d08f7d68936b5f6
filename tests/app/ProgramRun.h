#pragma once
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace app::testing {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// Runs the game program with `args` (stdout and stderr together) through the
// shell, with a time limit; `prefix` goes before the program (variables,
// another time limit).
inline ProgramRun RunProgram(const std::string& args, const std::string& prefix = "timeout 60") {
    std::string command = prefix + " " + std::string(TOPDOWN_PROGRAM) + " " + args + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace app::testing
