#pragma once
// The area under the tab strip that shows the tab pages: one page at a time,
// each a borderless form filling the area. A form never gets smaller than the
// place its controls take; where the area is smaller, the page scrolls.

#include <QList>
#include <QStackedWidget>

class QScrollArea;
class TabForm;

class TabPageArea : public QStackedWidget {
    Q_OBJECT
public:
    explicit TabPageArea(QWidget* parent = nullptr);
    ~TabPageArea() override;

    // Hosts the form on a page of its own; it stays hidden when it was.
    QScrollArea* addPage(TabForm* form);
    // The page that hosts the form, or null.
    QScrollArea* pageOf(const TabForm* form) const;
    // The hosted forms, in the order they were added.
    QList<TabForm*> forms() const;
    // Shows the form's page and, unless it already has it, gives it the focus.
    void showPage(TabForm* form);
    // Takes the form's page away; the form itself is left to its owner.
    void removePage(TabForm* form);

    // The smallest size at which every control of the form is whole.
    static QSize designedSize(const QWidget* form);

signals:
    // A hosted form closed or went away by itself.
    void formGone(const QString& tag);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void dropPage(QScrollArea* page);
    void focusInto(TabForm* form);
};
