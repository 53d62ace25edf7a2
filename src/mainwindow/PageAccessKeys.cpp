#include "mainwindow/PageAccessKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QWidget>

PageAccessKeys::PageAccessKeys(std::function<QWidget*()> currentPage, QObject* parent)
    : QObject(parent), m_currentPage(std::move(currentPage))
{
    qApp->installEventFilter(this);
}

PageAccessKeys::~PageAccessKeys()
{
    qApp->removeEventFilter(this);
}

namespace {
bool isAltLetter(const QKeyEvent* k)
{
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::AltModifier && k->key() >= Qt::Key_0 && k->key() <= Qt::Key_Z;
}

QString captionOf(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
        return l->text();
    return {};
}

bool reachable(QWidget* w)
{
    if (!w->isVisible() || !w->isEnabled())
        return false;
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->buddy()->isVisible() && l->buddy()->isEnabled();
    return true;
}
} // namespace

QWidget* PageAccessKeys::targetOf(QWidget* page, const QKeyEvent* key)
{
    if (!page || !isAltLetter(key))
        return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
    QWidget* found = nullptr;
    // The focus chain holds the page's controls in tab order.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w))
            continue;
        const QString text = captionOf(w);
        if (!text.isEmpty() && reachable(w) && QKeySequence::mnemonic(text) == pressed)
            found = w;
    }
    // Labels with a buddy are not in the focus chain.
    if (!found) {
        for (QLabel* l : page->findChildren<QLabel*>()) {
            const QString text = captionOf(l);
            if (!text.isEmpty() && reachable(l) && QKeySequence::mnemonic(text) == pressed)
                found = l;
        }
    }
    return found;
}

void PageAccessKeys::activate(QWidget* target)
{
    if (auto* l = qobject_cast<QLabel*>(target)) {
        l->buddy()->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(target)) {
        if (b->focusPolicy() != Qt::NoFocus)
            b->setFocus(Qt::ShortcutFocusReason);
        b->click();
    }
}

bool PageAccessKeys::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type t = e->type();
    if (t != QEvent::ShortcutOverride && t != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (!isAltLetter(k) || !watched->isWidgetType())
        return false;
    QWidget* page = m_currentPage ? m_currentPage() : nullptr;
    auto* receiver = static_cast<QWidget*>(watched);
    if (!page || !(receiver == page || page->isAncestorOf(receiver)))
        return false;
    // Only the widget that has the focus: the event then walks up its parents.
    if (receiver != QApplication::focusWidget())
        return false;
    QWidget* target = targetOf(page, k);
    if (!target)
        return false;
    if (t == QEvent::ShortcutOverride) {
        // Keeps the key from the menu bar; the key press follows.
        e->accept();
        return true;
    }
    activate(target);
    return true;
}
