// Entry point of the game: data is found beside the executable.
#include <unistd.h>

#include <climits>
#include <string>

#include "app/program.h"

namespace {

void EnterExecutableFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return;
    std::string path(buffer, size_t(n));
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && ::chdir(path.substr(0, slash + 1).c_str()) != 0) return;
}

}  // namespace

int main() {
    EnterExecutableFolder();
    veltrassa::Program program;
    return program.Run();
}
