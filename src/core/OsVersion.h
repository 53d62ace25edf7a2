#pragma once
// The system's version answer and the themed-system test.

#include "platform/SystemVersion.h"

using platform::OsVersionInfo;

// The current platform::SystemVersion's answer.
OsVersionInfo QueryOsVersion();

// NT family, major at least 5 and minor at least 1; a failed query is False.
bool IsThemedVersion(const OsVersionInfo& v);
bool IsThemedOS();
