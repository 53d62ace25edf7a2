#pragma once
// Access keys of the tab pages. A page's Alt+letter (the "&" letter of a
// button or of a label with a buddy) and a main-menu title with the same
// letter would both answer the key; while the focus is on the page, the
// page's control wins. Letters the page does not use reach the menu bar.

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

class PageAccessKeys : public QObject {
    Q_OBJECT
public:
    // currentPage answers the form of the page shown, or null.
    explicit PageAccessKeys(std::function<QWidget*()> currentPage, QObject* parent = nullptr);
    ~PageAccessKeys() override;

    // The page's control that the key reaches, or null. Where several
    // controls share the letter, the last in the tab order (the page's
    // own command row, built last) answers.
    static QWidget* targetOf(QWidget* page, const QKeyEvent* key);
    // Presses a button, or puts the focus on a label's buddy.
    static void activate(QWidget* target);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::function<QWidget*()> m_currentPage;
};
