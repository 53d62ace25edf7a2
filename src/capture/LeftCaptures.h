#pragma once
// Captures that ended before Step 2 (the program killed, a crash, the
// machine switched off): their journals are found at start and their Step 2
// is finished for the shots that have no page yet.

#include <QList>
#include <QString>

struct LeftCapturePages {
    QString project;
    int pages = 0; // shots that became pages now
};

// Finishes every capture whose journal was left behind and that no running
// copy of the program holds: marks drawn into the shot files that do not
// have them yet, a page row for every shot that has none, in the order the
// shots were taken; shot files that are gone are skipped. A journal goes
// once all of its shots have their rows. Tells the user once, in one
// message, how many shots of which project became pages.
QList<LeftCapturePages> FinishLeftCaptures();
