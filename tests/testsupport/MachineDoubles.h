#pragma once
// Doubles for the machine's services. A test installs one with its
// service's Install, which puts the one before back when it goes:
//
//     FixedPrinters printers{{"Office"}};
//     const platform::Printers::Install use(printers);

#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/SystemVersion.h"
#include "platform/printers/Printers.h"
#include "platform/sound/Sound.h"
#include "platform/word/Word.h"

// A fixed list of printers; counts the queries.
struct FixedPrinters : platform::Printers {
    explicit FixedPrinters(QStringList list = {}) : list(std::move(list)) {}
    QStringList list;
    int queries = 0;
    QStringList names() override
    {
        ++queries;
        return list;
    }
};

// A clock that stands still.
struct FixedClock : platform::Clock {
    explicit FixedClock(QDateTime when) : when(std::move(when)) {}
    QDateTime when;
    QDateTime now() override { return when; }
};

// The same seed at every call.
struct FixedSeed : platform::RandomSource {
    explicit FixedSeed(uint32_t value) : value(value) {}
    uint32_t value;
    uint32_t seed() override { return value; }
};

// A fixed version answer.
struct FixedSystemVersion : platform::SystemVersion {
    explicit FixedSystemVersion(platform::OsVersionInfo info) : info(info) {}
    platform::OsVersionInfo info;
    platform::OsVersionInfo query() override { return info; }
};

// A bell that counts its rings.
struct CountingBell : sound::Bell {
    int rings = 0;
    void ring() override { ++rings; }
};

// A machine where the word processor cannot start.
struct NoWordProcessor : word::Availability {
    bool canStart() override { return false; }
};
