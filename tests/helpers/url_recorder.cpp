// Stands in for the browser: appends the address it is asked to open to "url_recorder.txt"
// beside it, one line each.
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    char exe[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string log(exe);
    log.replace(log.rfind('\\') + 1, std::string::npos, "url_recorder.txt");
    FILE* file = std::fopen(log.c_str(), "ab");
    if (!file) return 1;
    std::fprintf(file, "%s\n", argc > 1 ? argv[1] : "");
    std::fclose(file);
    return 0;
}
