// Every form that shows in a tab, opened at the first-start window size:
// borderless, every control reachable, every caption whole.
#include "OnePageProject.h"
#include "testsupport/TestEnv.h"

#include "app/Startup.h"
#include "core/AppState.h"
#include "core/Database.h"
#include "core/PageTable.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainWindowServices.h"
#include "mainwindow/TabPageArea.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmBrowser.h"
#include "mainwindow/frmMain.h"
#include "pages/frmBackupDatabase.h"
#include "pages/frmDelProj.h"
#include "pages/frmPageData1.h"
#include "pages/frmPageList.h"
#include "settings/frmBaseDir.h"
#include "settings/frmOption.h"
#include "viewer/frmText.h"
#include "viewer/frmVpic.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

QString plain(QString t)
{
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// The controls of a form: its named widgets, not the parts inside them.
QList<QWidget*> controls(QWidget* form)
{
    QList<QWidget*> out;
    for (QWidget* c : form->findChildren<QWidget*>()) {
        if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_")) || c->isWindow())
            continue;
        if (!c->isVisibleTo(form))
            continue;
        out.append(c);
    }
    return out;
}

// Why the control's caption does not fit, or empty.
QString captionCut(QWidget* c)
{
    const QFontMetrics fm(c->font());
    if (auto* l = qobject_cast<QLabel*>(c)) {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText)
            return {};
        const QRect r = l->contentsRect();
        const QString t = l->buddy() ? plain(l->text()) : l->text();
        if (l->wordWrap()) {
            if (l->heightForWidth(l->width()) > l->height())
                return QStringLiteral("needs height %1 of %2").arg(l->heightForWidth(l->width())).arg(l->height());
            return {};
        }
        QRect need = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, t);
        if (need.width() > r.width() || fm.height() * t.count('\n') + fm.height() > r.height() + 1)
            return QStringLiteral("needs %1 x %2 of %3 x %4")
                .arg(need.width())
                .arg(need.height())
                .arg(r.width())
                .arg(r.height());
        return {};
    }
    if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)) {
        auto* b = static_cast<QAbstractButton*>(c);
        if (b->text().isEmpty())
            return {};
        if (b->property("wordWrap").toBool()) {
            // The caption's lines beside the indicator.
            QStyleOptionButton opt;
            opt.initFrom(b);
            const bool check = qobject_cast<QCheckBox*>(c);
            const QRect r = b->style()->subElementRect(
                check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
            const QRect need = fm.boundingRect(r, Qt::TextWordWrap, plain(b->text()));
            if (need.width() > r.width() || need.height() > r.height())
                return QStringLiteral("wrapped needs %1 x %2 of %3 x %4")
                    .arg(need.width())
                    .arg(need.height())
                    .arg(r.width())
                    .arg(r.height());
            return {};
        }
        const int need = b->sizeHint().width();
        if (need > b->width())
            return QStringLiteral("needs width %1 of %2").arg(need).arg(b->width());
        return {};
    }
    if (auto* b = qobject_cast<QPushButton*>(c)) {
        if (b->text().isEmpty())
            return {};
        QStyleOptionButton opt;
        opt.initFrom(b);
        const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b);
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        const int need = fm.horizontalAdvance(plain(b->text())) + icon + margin;
        if (need > b->width())
            return QStringLiteral("needs width %1 of %2").arg(need).arg(b->width());
        return {};
    }
    if (auto* g = qobject_cast<QGroupBox*>(c)) {
        if (g->title().isEmpty())
            return {};
        const int need = fm.horizontalAdvance(plain(g->title())) + 8 + (g->isCheckable() ? 20 : 0);
        if (need > g->width())
            return QStringLiteral("needs width %1 of %2").arg(need).arg(g->width());
        return {};
    }
    if (auto* t = qobject_cast<QTabBar*>(c)) {
        for (int i = 0; i < t->count(); ++i) {
            const QRect r = t->tabRect(i);
            if (fm.horizontalAdvance(plain(t->tabText(i))) > r.width() || !t->rect().contains(r))
                return QStringLiteral("tab %1 cut").arg(t->tabText(i));
        }
    }
    return {};
}

// A caption or a frame line, in the form's coordinates, with what it is.
struct Part {
    QRect rect;
    QString what;
};

QString nameOf(QWidget* w, const QString& text)
{
    const QString name = w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName();
    return QStringLiteral("%1 \"%2\"").arg(name, text.left(30));
}

QStyleOptionGroupBox groupOption(QGroupBox* g)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame;
    if (!g->title().isEmpty())
        opt.subControls |= QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    return opt;
}

// The lines a frame draws, found in its own painting (without its
// children, its background or a group box's title): every row or column
// that is visibly painted (a style may tint the inside faintly) along at
// least half the frame's width or height.
QList<Part> frameLines(QWidget* form, QWidget* w)
{
    const bool group = qobject_cast<QGroupBox*>(w);
    if (!group) {
        auto* f = qobject_cast<QFrame*>(w);
        if (!f || w->metaObject() != &QFrame::staticMetaObject || f->frameShape() == QFrame::NoFrame)
            return {};
    }
    QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        if (group) {
            auto* g = static_cast<QGroupBox*>(w);
            QStyleOptionGroupBox opt = groupOption(g);
            opt.subControls = QStyle::SC_GroupBoxFrame;
            g->style()->drawComplexControl(QStyle::CC_GroupBox, &opt, &p, g);
        } else {
            w->render(&p, QPoint(), QRegion(), {});
        }
    }
    const QPoint at = w->mapTo(form, QPoint());
    const QString what = nameOf(w, group ? static_cast<QGroupBox*>(w)->title() : QString());
    // A line runs from its first visibly painted pixel to its last.
    const auto visible = [&img](int x, int y) { return qAlpha(img.pixel(x, y)) >= 24; };
    QList<Part> lines;
    for (int y = 0; y < img.height(); ++y) {
        int painted = 0, first = -1, last = -1;
        for (int x = 0; x < img.width(); ++x) {
            if (visible(x, y)) {
                ++painted;
                last = x;
                first = first < 0 ? x : first;
            }
        }
        if (painted * 2 >= img.width())
            lines.append({QRect(at.x() + first, at.y() + y, last - first + 1, 1),
                          what + QStringLiteral(" line at y %1").arg(y)});
    }
    for (int x = 0; x < img.width(); ++x) {
        int painted = 0, first = -1, last = -1;
        for (int y = 0; y < img.height(); ++y) {
            if (visible(x, y)) {
                ++painted;
                last = y;
                first = first < 0 ? y : first;
            }
        }
        if (painted * 2 >= img.height())
            lines.append({QRect(at.x() + x, at.y() + first, 1, last - first + 1),
                          what + QStringLiteral(" line at x %1").arg(x)});
    }
    return lines;
}

// Where a control's caption is drawn: a label's text, the text beside a
// check box or option button, a group box's title.
std::optional<Part> captionRect(QWidget* form, QWidget* w)
{
    const QFontMetrics fm(w->font());
    QRect r;
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText)
            return std::nullopt;
        text = l->buddy() ? plain(l->text()) : l->text();
        const int m = l->margin();
        const QRect inside = l->contentsRect().adjusted(m, m, -m, -m);
        r = fm.boundingRect(inside, int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0), text);
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        auto* b = static_cast<QAbstractButton*>(w);
        if (b->text().isEmpty())
            return std::nullopt;
        text = plain(b->text());
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QRect contents = b->style()->subElementRect(
            qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
        const int wrap = b->property("wordWrap").toBool() ? int(Qt::TextWordWrap) : 0;
        r = fm.boundingRect(contents, Qt::AlignLeft | Qt::AlignVCenter | wrap, text);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (g->title().isEmpty())
            return std::nullopt;
        text = plain(g->title());
        const QStyleOptionGroupBox opt = groupOption(g);
        r = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    } else {
        return std::nullopt;
    }
    return Part{r.translated(w->mapTo(form, QPoint())), nameOf(w, text)};
}

// Every frame line that runs through a caption on the form as shown.
QStringList framesThroughCaptions(QWidget* form)
{
    QList<std::pair<QWidget*, Part>> lines, captions;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        for (const Part& l : frameLines(form, w))
            lines.append({w, l});
        if (const std::optional<Part> c = captionRect(form, w))
            captions.append({w, *c});
    }
    QStringList faults;
    for (const auto& [frame, line] : lines)
        for (const auto& [owner, caption] : captions)
            if (owner != frame && line.rect.intersects(caption.rect))
                faults << QStringLiteral("%1 crosses %2").arg(line.what, caption.what);
    return faults;
}

} // namespace

class TestFormsFit : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<frmMain> w;
    QString dir;

    void checkPage(QWidget* form, bool tabPage)
    {
        QVERIFY(form);
        if (tabPage) {
            // Borderless: no window, caption bar or close box between it and the main window.
            QVERIFY(!form->isWindow());
            for (QWidget* p = form->parentWidget(); p && p != w.get(); p = p->parentWidget())
                QVERIFY2(!p->isWindow() && !p->inherits("QMdiSubWindow"), p->metaObject()->className());
            QScrollArea* page = w->pageArea->pageOf(qobject_cast<TabForm*>(form));
            QVERIFY(page);
            QTRY_VERIFY(form->isVisible());
            QCOMPARE(page->size(), w->pageArea->size());
            // Scrolling reaches the whole form.
            QTRY_VERIFY(form->width() <= page->viewport()->width() + page->horizontalScrollBar()->maximum());
            QTRY_VERIFY(form->height() <= page->viewport()->height() + page->verticalScrollBar()->maximum());
        } else {
            QTRY_VERIFY(form->isVisible());
        }
        QStringList faults;
        for (QWidget* c : controls(form)) {
            const QRect r(c->mapTo(form, QPoint()), c->size());
            if (!form->rect().contains(r) && c->parentWidget() == form)
                faults << QStringLiteral("%1 at %2,%3 %4x%5 outside %6x%7")
                              .arg(c->objectName())
                              .arg(r.x())
                              .arg(r.y())
                              .arg(r.width())
                              .arg(r.height())
                              .arg(form->width())
                              .arg(form->height());
            const QString cut = captionCut(c);
            if (!cut.isEmpty())
                faults << c->objectName() + QLatin1String(": ") + cut;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("\n"))));
    }

private slots:
    void initTestCase() { SetApplicationFont(); }
    void init()
    {
        env = std::make_unique<TestEnv>();
        dir = MakeOnePageProject(*env);
        QVERIFY(!dir.isEmpty());
        w = std::make_unique<frmMain>();
        w->resize(TwipsToPixels(kMinMainWidth), TwipsToPixels(kMinMainHeight));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanup()
    {
        w.reset();
        env.reset();
    }

    void tabPageFits_data()
    {
        QTest::addColumn<QString>("which");
        for (const char* name : {"options", "viewer", "editor browsing", "editor editing", "page list", "browser"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void tabPageFits()
    {
        QFETCH(QString, which);
        TabForm* form = nullptr;
        if (which == QLatin1String("options")) {
            form = new frmOption;
            w->addTab(form, QStringLiteral("Options"));
            form->show();
        } else if (which == QLatin1String("viewer")) {
            form = viewer::OpenViewer(dir + QStringLiteral("/a.bmp"));
        } else if (which.startsWith(QLatin1String("editor"))) {
            gAllPagesMode = true;
            auto* e = new frmPageData1;
            QVERIFY(e->isLoaded());
            w->addTab(e, QStringLiteral("Add Notes"));
            e->show();
            if (which.endsWith(QLatin1String("browsing")))
                e->cmdCancel_Click();
            QCOMPARE(e->findChild<QPushButton*>(QStringLiteral("cmdUpdate"))->isVisibleTo(e),
                     which.endsWith(QLatin1String("editing")));
            form = e;
        } else if (which == QLatin1String("page list")) {
            form = new frmPageList(&w->services());
            w->addTab(form, QStringLiteral("Page List"));
            form->show();
        } else {
            form = new frmBrowser;
            w->addTab(form, QStringLiteral("Browser"));
            form->show();
        }
        QCOMPARE(w->width(), TwipsToPixels(kMinMainWidth));
        QCOMPARE(w->height(), TwipsToPixels(kMinMainHeight));
        checkPage(form, true);
        // The Options page: every one of its tabs, as a click shows it.
        if (auto* options = qobject_cast<frmOption*>(form)) {
            QTabBar* strip = options->TabStrip1;
            for (int i = 0; i < strip->count() && !QTest::currentTestFailed(); ++i) {
                QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(i).center());
                QTRY_COMPARE(strip->currentIndex(), i);
                checkPage(form, true);
            }
        }
    }

    // No frame line of the Options page runs through a caption, and each
    // column heading stands over its column, on every tab as a click shows it.
    void optionsFramesClearOfCaptions_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("Basic") << 0;
        QTest::newRow("Document Font") << 1;
        QTest::newRow("Advanced") << 2;
    }
    void optionsFramesClearOfCaptions()
    {
        QFETCH(int, tab);
        auto* form = new frmOption;
        w->addTab(form, QStringLiteral("Options"));
        form->show();
        QTRY_VERIFY(form->isVisible());
        QTabBar* strip = form->TabStrip1;
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(tab).center());
        QTRY_COMPARE(strip->currentIndex(), tab);
        QWidget* shown = form->fmOpt[size_t(tab)];
        QTRY_VERIFY(shown->isVisible());
        const QStringList faults = framesThroughCaptions(shown);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("\n"))));
        if (tab != 1)
            return;
        // Each heading stands right above its column's control of the first row.
        const auto headingOver = [&](const QString& heading, QWidget* column) {
            for (QLabel* l : column->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                if (l->text().trimmed() != heading)
                    continue;
                const QRect h(l->mapTo(shown, QPoint()), l->size());
                const QRect c(column->mapTo(shown, QPoint()), column->size());
                return h.bottom() < c.top() && c.top() - h.bottom() <= 12 && h.left() >= c.left() - 2
                       && h.left() < c.right();
            }
            return false;
        };
        const std::pair<const char*, QWidget*> columns[] = {
            {"Style", form->cmbFontStyle[0]}, {"Size", form->cmbFontSize[0]}, {"Color", form->cmbColor[0]},
            {"Align", form->cmbAlign[0]},     {"Font", form->LwfontName[0]},  {"Size", form->LwfontSize[0]},
            {"Color", form->cmbwColor[0]},    {"Align", form->cmbwAlign[0]}};
        for (const auto& [heading, column] : columns)
            QVERIFY2(headingOver(QLatin1String(heading), column), heading);
    }

    // The welcome screen's two headings stand out from its text: four
    // points (five pixels) larger, and whole in their boxes.
    void welcomeHeadingsStandOut_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::newRow("as easy as") << QStringLiteral("Label3");
        QTest::newRow("steps line") << QStringLiteral("Picture3Steps");
    }
    void welcomeHeadingsStandOut()
    {
        QFETCH(QString, heading);
        auto* h = w->findChild<QLabel*>(heading);
        auto* text = w->findChild<QLabel*>(QStringLiteral("Label4"));
        QVERIFY(h && text);
        QTRY_VERIFY(h->isVisible());
        const QFontInfo hi(h->font()), ti(text->font());
        const QFontMetrics hm(h->font()), tm(text->font());
        qInfo("%s: %d px (line %d px), text under it: %d px (line %d px)", qPrintable(heading), hi.pixelSize(),
              hm.height(), ti.pixelSize(), tm.height());
        QCOMPARE(hi.pixelSize(), ti.pixelSize() + 5);
        QVERIFY(hm.height() > tm.height());
        QVERIFY(h->font().bold());
        QCOMPARE(captionCut(h), QString());
        const QRect need = hm.boundingRect(h->contentsRect(), int(h->alignment()) | Qt::TextWordWrap, h->text());
        QVERIFY2(h->contentsRect().contains(need), qPrintable(heading));
    }

    void dialogFits_data()
    {
        QTest::addColumn<QString>("which");
        for (const char* name : {"deletion", "backup", "chooser", "text", "about"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void dialogFits()
    {
        QFETCH(QString, which);
        std::unique_ptr<QWidget> dlg;
        if (which == QLatin1String("deletion"))
            dlg = std::make_unique<frmDelProj>(w->cmbProj, w.get());
        else if (which == QLatin1String("backup"))
            dlg = std::make_unique<frmBackupDatabase>(w.get());
        else if (which == QLatin1String("chooser"))
            dlg = std::make_unique<frmBaseDir>(w.get());
        else if (which == QLatin1String("text"))
            dlg = std::make_unique<frmText>(w.get());
        else
            dlg = std::make_unique<frmAbout>(w.get());
        dlg->show();
        checkPage(dlg.get(), false);
    }
};

int main(int argc, char* argv[])
{
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestFormsFit t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_forms_fit.moc"
