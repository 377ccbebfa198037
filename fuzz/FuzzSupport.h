#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// Shared by the fuzz targets: a scratch folder of the process's own, and the check that turns
// a broken promise into a crash the fuzzer keeps.
namespace tidvex::fuzz {

// A private folder for files a target writes, made once per process and left to the caller's
// temporary folder (the replay and the fuzzer run in a scratch place of their own).
std::string scratchFolder();

[[noreturn]] inline void broken(const char* promise)
{
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

inline void expect(bool holds, const char* promise)
{
    if (!holds)
        broken(promise);
}

}  // namespace tidvex::fuzz
