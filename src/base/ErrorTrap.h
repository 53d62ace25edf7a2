#pragma once
// The error traps of event handlers, one per way a failure is told. Each runs
// a handler's work so that nothing it throws leaves it for Qt.

#include "base/VbError.h"

#include <QString>
#include <exception>
#include <utility>

// The failure's own text goes to show(text): a VbException's description,
// another exception's what(), and "Unexpected error" for anything thrown
// that is not a std::exception.
template <typename F, typename Show>
void TrapShowingText(F&& f, Show&& show)
{
    RunHandler(std::forward<F>(f), [&show](const std::exception* e) {
        if (const auto* vb = dynamic_cast<const VbException*>(e))
            show(vb->description());
        else
            show(e ? QString::fromLocal8Bit(e->what()) : QStringLiteral("Unexpected error"));
    });
}

// As TrapShowingText, but a VbException shows its description, a blank and
// its number.
template <typename F, typename Show>
void TrapShowingNumber(F&& f, Show&& show)
{
    RunHandler(std::forward<F>(f), [&show](const std::exception* e) {
        if (const auto* vb = dynamic_cast<const VbException*>(e))
            show(vb->description() + QLatin1Char(' ') + QString::number(vb->number()));
        else
            show(e ? QString::fromLocal8Bit(e->what()) : QStringLiteral("Unexpected error"));
    });
}

// A failure is logged after the place and the work goes on.
template <typename F>
void TrapLogging(F&& f, const char* place)
{
    try {
        f();
    } catch (...) {
        WarnCaught(place);
    }
}
