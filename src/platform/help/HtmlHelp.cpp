#include "platform/help/HtmlHelp.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace platform::help {

QString TopicPath(const QString& helpFileAndTopic)
{
    const int at = helpFileAndTopic.indexOf(QLatin1String("::/"));
    QString file = at < 0 ? helpFileAndTopic : helpFileAndTopic.left(at);
    const QString topic = at < 0 ? QString() : helpFileAndTopic.mid(at + 3);
    if (file.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive))
        file = QFileInfo(file).absolutePath() + QStringLiteral("/help");
    if (topic.isEmpty())
        return file + QStringLiteral("/features.htm");
    return file + QLatin1Char('/') + topic;
}

namespace {
class HelpWindow : public QWidget {
public:
    explicit HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window)
    {
        setObjectName(QStringLiteral("HelpWindow"));
        setWindowTitle(QStringLiteral("Pagrex Help"));
        browser = new QTextBrowser(this);
        browser->setObjectName(QStringLiteral("helpBrowser"));
        browser->setOpenLinks(true);
        auto* lay = new QVBoxLayout(this);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->addWidget(browser);
        resize(640, 520);
    }
    QTextBrowser* browser = nullptr;
};
QPointer<HelpWindow> gWindow;
} // namespace

QWidget* DisplayTopic(QWidget* owner, const QString& helpFileAndTopic)
{
    // One help window; it lives as long as the first window that asked for it.
    if (!gWindow)
        gWindow = new HelpWindow(owner ? owner->window() : nullptr);
    const QString path = TopicPath(helpFileAndTopic);
    if (QFileInfo(path).isFile()) {
        gWindow->browser->setSearchPaths({QFileInfo(path).absolutePath()});
        gWindow->browser->setSource(QUrl::fromLocalFile(path));
    } else {
        gWindow->browser->setHtml(
            QStringLiteral("<p>The help topic %1 cannot be found.</p>").arg(path.toHtmlEscaped()));
    }
    gWindow->show();
    gWindow->raise();
    gWindow->activateWindow();
    return gWindow;
}

bool IsHelpWindow(const QWidget* w)
{
    return w && w == gWindow.data();
}

} // namespace platform::help
