#pragma once
// A child window that lives in a tab of the main window. Its tab number is
// kept in formID and, as text, in the "Tag" property.

#include <QWidget>
#include <cstdint>

class TabForm : public QWidget {
    Q_OBJECT
public:
    explicit TabForm(QWidget* parent = nullptr) : QWidget(parent) {}
    int32_t formID = 0;

    QString tag() const { return property("Tag").toString(); }
    void setTag(const QString& t) { setProperty("Tag", t); }
};

// Hosts the form in a new tab of the main window and shows it; without a
// main window (tools, tests) the form shows as a window of its own.
void ShowInTab(TabForm* form, const QString& caption);
