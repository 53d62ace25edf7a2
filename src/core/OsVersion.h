#pragma once
// The system's version answer and the themed-system test.

#include <QString>
#include <cstdint>
#include <functional>

struct OsVersionInfo {
    bool ok = false;       // the query succeeded
    bool ntFamily = false; // of the NT family (never here)
    uint32_t major = 0;
    uint32_t minor = 0;
};

// This system's answer: not of the NT family, the kernel's version numbers.
OsVersionInfo QueryOsVersion();
// Tests give other answers; an empty function restores the real one.
void SetOsVersionSource(std::function<OsVersionInfo()> source);

// NT family, major at least 5 and minor at least 1; a failed query is False.
bool IsThemedVersion(const OsVersionInfo& v);
bool IsThemedOS();
