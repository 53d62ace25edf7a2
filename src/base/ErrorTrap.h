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
