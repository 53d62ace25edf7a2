#include "mainwindow/TabPageArea.h"

#include "core/TabForm.h"
#include "mainwindow/PageAccessKeys.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace {
const char* kGone = "pagrexPageGone";
}

TabPageArea::TabPageArea(QWidget* parent) : QStackedWidget(parent)
{
    setFrameShape(QFrame::NoFrame);
    new PageAccessKeys(
        [this]() -> QWidget* {
            auto* page = qobject_cast<QScrollArea*>(currentWidget());
            return page && page->isVisible() ? page->widget() : nullptr;
        },
        this);
}

TabPageArea::~TabPageArea()
{
    // The pages go with the area: nothing is left to take away.
    for (int i = 0; i < count(); ++i)
        widget(i)->setProperty(kGone, true);
}

QSize TabPageArea::designedSize(const QWidget* form)
{
    if (form->layout())
        return form->minimumSizeHint().expandedTo(form->minimumSize());
    const QRect used = form->childrenRect();
    return QSize(std::max(0, used.right() + 1), std::max(0, used.bottom() + 1)).expandedTo(form->minimumSize());
}

QScrollArea* TabPageArea::addPage(TabForm* form)
{
    if (QScrollArea* existing = pageOf(form))
        return existing;
    const bool wasHidden = form->isHidden();
    auto* page = new QScrollArea(this);
    page->setObjectName(QStringLiteral("tabPage"));
    page->setFrameShape(QFrame::NoFrame);
    page->setWidgetResizable(true);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    page->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    form->setWindowFlags(Qt::Widget);
    form->setMinimumSize(designedSize(form));
    page->setWidget(form);
    if (wasHidden)
        form->hide();
    addWidget(page);
    form->installEventFilter(this);
    // A page being destroyed takes its form with it, and is by then no
    // longer a QScrollArea: qobject_cast tells, and it is left alone.
    QPointer<QObject> guard = page;
    const QString tag = form->tag();
    connect(form, &QObject::destroyed, this, [this, guard, tag] {
        auto* gone = qobject_cast<QScrollArea*>(guard.data());
        if (!gone || gone->property(kGone).toBool())
            return;
        gone->setProperty(kGone, true);
        removeWidget(gone);
        gone->deleteLater();
        emit formGone(tag);
    });
    return page;
}

QScrollArea* TabPageArea::pageOf(const TabForm* form) const
{
    if (!form)
        return nullptr;
    for (int i = 0; i < count(); ++i) {
        auto* page = static_cast<QScrollArea*>(widget(i));
        if (!page->property(kGone).toBool() && page->widget() == form)
            return page;
    }
    return nullptr;
}

QList<TabForm*> TabPageArea::forms() const
{
    QList<TabForm*> out;
    for (int i = 0; i < count(); ++i) {
        auto* page = static_cast<QScrollArea*>(widget(i));
        if (page->property(kGone).toBool())
            continue;
        if (auto* f = qobject_cast<TabForm*>(page->widget()))
            out.append(f);
    }
    return out;
}

void TabPageArea::showPage(TabForm* form)
{
    QScrollArea* page = pageOf(form);
    if (!page)
        return;
    setCurrentWidget(page);
    page->raise();
    focusInto(form);
}

void TabPageArea::focusInto(TabForm* form)
{
    if (form->isHidden() || currentWidget() != pageOf(form))
        return;
    QWidget* focus = window() ? window()->focusWidget() : nullptr;
    if (focus && form->isAncestorOf(focus))
        return;
    if (QWidget* last = form->focusWidget(); last && last->isVisible() && last->isEnabled()) {
        last->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        if (form->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    form->setFocus(Qt::OtherFocusReason);
}

void TabPageArea::removePage(TabForm* form)
{
    if (QScrollArea* page = pageOf(form))
        dropPage(page);
}

void TabPageArea::dropPage(QScrollArea* page)
{
    page->setProperty(kGone, true);
    page->hide();
    removeWidget(page);
    page->deleteLater(); // takes the form with it unless it went first
}

bool TabPageArea::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Show) {
        // A page shown by its opener takes the focus, so that its keys reach it.
        QPointer<TabForm> form = qobject_cast<TabForm*>(watched);
        QTimer::singleShot(0, this, [this, form] {
            if (form)
                focusInto(form);
        });
    }
    if (e->type() == QEvent::Close) {
        // Once the close has run: a form that went away leaves no empty page.
        QPointer<TabForm> form = qobject_cast<TabForm*>(watched);
        QTimer::singleShot(0, this, [this, form] {
            if (!form || !form->isHidden())
                return;
            QScrollArea* page = pageOf(form);
            if (!page)
                return;
            const QString tag = form->tag();
            dropPage(page);
            emit formGone(tag);
        });
    }
    return QStackedWidget::eventFilter(watched, e);
}
