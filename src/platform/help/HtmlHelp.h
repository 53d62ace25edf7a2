#pragma once
// Help topics are HTML files in help/ of the program's folder; one help
// window of our own shows them.

#include <QString>

class QWidget;

namespace platform::help {

// The file a help reference names: "<help folder>::/features.htm" gives
// "<help folder>/features.htm". A reference to a ".chm" file looks in the
// help/ folder beside it.
QString TopicPath(const QString& helpFileAndTopic);

// Shows the topic in the help window (created on first use, owned by the
// owner's window) and answers that window. A missing topic shows a short
// note in the window instead.
QWidget* DisplayTopic(QWidget* owner, const QString& helpFileAndTopic);

// True for the help window: a window of the help system, none of ours.
bool IsHelpWindow(const QWidget* w);

} // namespace platform::help
