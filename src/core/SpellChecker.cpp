#include "core/SpellChecker.h"

#include "core/AppState.h"
#include "core/ErrorMessages.h"
#include "platform/word/Word.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

QClipboard* Clipboard()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw VbException(vberr::ActiveXCannotCreate, QStringLiteral("The clipboard is not available"));
    return QGuiApplication::clipboard();
}

} // namespace

QString SpellChecker(const QString& text, bool* ok)
{
    if (ok)
        *ok = false;
    std::shared_ptr<word::Application> app;
    word::DocumentPtr doc;
    QString result;
    try {
        app = word::Application::CreateObject(QStringLiteral("Word.Application"));
        app->SetVisible(false);
        doc = app->Documents().Add();
        QClipboard* clipboard = Clipboard();
        clipboard->clear();
        clipboard->setText(text);
        app->Selection().Paste();
        app->ActiveDocument()->CheckSpelling();
        app->SetVisible(false);
        app->ActiveDocument()->Select();
        app->Selection().Cut();
        result = clipboard->text();
        app->ActiveDocument()->Close(0);
        doc.reset();
        app->Quit();
        app.reset();
    } catch (const std::exception& e) {
        if (doc) {
            try {
                doc->Close(0);
            } catch (const std::exception&) {}
        }
        if (app)
            app->Quit();
        const auto* vb = dynamic_cast<const VbException*>(&e);
        ShowAutomationError(vb ? vb->error() : VbError{51, QString::fromLocal8Bit(e.what())}, QString());
        return QString();
    }
    gSpellResult = result;
    if (ok)
        *ok = true;
    return result;
}

bool SpellCheckInto(QString& field)
{
    bool ok = false;
    SpellChecker(field, &ok);
    if (ok)
        field = gSpellResult;
    return ok;
}
