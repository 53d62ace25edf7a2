#pragma once
// The window system's own pointer events as Qt hands them to a widget's
// nativeEvent: where on the root they happened, to the screen's pixel. (On
// a scaled desktop Qt's mouse events give whole logical pixels, coarser
// than the screen's.)

#include <QByteArray>
#include <QPoint>
#include <optional>

namespace screen {

enum class PointerAction { Press, Release, Move };

struct PointerEvent {
    PointerAction action = PointerAction::Move;
    unsigned long time = 0; // ms, as Qt's mouse events tell it
    QPoint root;            // pixel of the root
};

// The button press, button release or motion a native event is (core X or
// XInput 2); nullopt for any other event.
std::optional<PointerEvent> PointerEventOf(const QByteArray& eventType, const void* message);

} // namespace screen
