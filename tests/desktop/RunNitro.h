#pragma once
// Runs the game's executable with arguments and answers its exit status and what it wrote.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct Process
{
    int status = -1;
    std::string out, err;
};

inline std::string ReadFile(const std::string& path)
{
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The GL driver's allocations that outlive its unloading are reported from an unknown module, which
// no suppression can name: the executable is run without the leak checker (the window tests of this
// program keep it).
inline Process RunExecutable(const std::string& args, const std::string& environment = "")
{
    const auto dir = std::filesystem::temp_directory_path() / ("nitro-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string out = (dir / "out").string(), err = (dir / "err").string();
    const std::string command = "env " + environment + " ASAN_OPTIONS=detect_leaks=0 " + std::string(NITRO_EXECUTABLE) +
                                " " + args + " >" + out + " 2>" + err;
    const int raw = std::system(command.c_str());
    Process p;
    p.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    p.out = ReadFile(out);
    p.err = ReadFile(err);
    return p;
}

inline std::string RunnerData(const std::string& file)
{
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/tests/")) + "/tests/data/runner/" + file;
}
