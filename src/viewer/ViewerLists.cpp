#include "viewer/ViewerLists.h"

#include "base/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <algorithm>

namespace viewer {

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent)
{
    QStringList roots;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes())
        if (s.isValid() && s.isReady())
            roots << s.rootPath();
    roots.removeDuplicates();
    std::sort(roots.begin(), roots.end());
    {
        const QSignalBlocker block(this);
        addItems(roots);
    }
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) { emit driveChanged(); });
}

QString DriveListBox::drive() const
{
    return currentText();
}

QString DriveListBox::driveOf(const QString& path)
{
    QString p = path;
    while (!p.isEmpty() && !QFileInfo::exists(p))
        p = QFileInfo(p).path() == p ? QString() : QFileInfo(p).path();
    const QStorageInfo s(p.isEmpty() ? QDir::rootPath() : p);
    return s.isValid() ? s.rootPath() : QDir::rootPath();
}

int DriveListBox::indexFor(const QString& root)
{
    int i = findText(root);
    if (i < 0) {
        const QSignalBlocker block(this);
        addItem(root);
        i = count() - 1;
    }
    return i;
}

void DriveListBox::setDrive(const QString& path)
{
    setCurrentIndex(indexFor(driveOf(path)));
}

void DriveListBox::setDriveSilently(const QString& path)
{
    const int i = indexFor(driveOf(path));
    const QSignalBlocker block(this);
    setCurrentIndex(i);
}

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (!item)
            return;
        try {
            setPath(item->data(Qt::UserRole).toString());
        } catch (const VbException&) {
            fill();
        }
    });
}

void DirListBox::setPath(const QString& path)
{
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists() || !fi.isDir())
        throw VbException(vberr::PathNotFound, QStringLiteral("Path not found"));
    const QString clean = QDir::cleanPath(fi.absoluteFilePath());
    if (clean == m_path)
        return;
    m_path = clean;
    fill();
    emit pathChanged();
}

void DirListBox::fill()
{
    const QSignalBlocker block(this);
    clear();
    // The folder's ancestors from the root down, then its sub-folders.
    QStringList chain;
    for (QString p = m_path; !p.isEmpty();) {
        chain.prepend(p);
        const QString up = QFileInfo(p).path();
        if (up == p)
            break;
        p = up;
    }
    int depth = 0;
    for (const QString& p : chain) {
        const QString name = QFileInfo(p).fileName().isEmpty() ? p : QFileInfo(p).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(Qt::UserRole, p);
        ++depth;
    }
    setCurrentRow(count() - 1);
    const QStringList subs = QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& s : subs) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + s, this);
        item->setData(Qt::UserRole, QDir(m_path).filePath(s));
    }
}

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit fileClicked();
    });
}

void FileListBox::setPath(const QString& path)
{
    m_path = path;
    refresh();
}

void FileListBox::setPattern(const QString& pattern)
{
    m_pattern = pattern;
    refresh();
}

void FileListBox::refresh()
{
    QList<QRegularExpression> patterns;
    for (const QString& p : m_pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(p.trimmed()),
                                       QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    if (!m_path.isEmpty()) {
        const QStringList all =
            QDir(m_path).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QString& n : all) {
            for (const QRegularExpression& re : patterns) {
                if (re.match(n).hasMatch()) {
                    names << n;
                    break;
                }
            }
        }
    }
    const QSignalBlocker block(this);
    clear();
    addItems(names);
    setCurrentRow(-1);
}

void FileListBox::setListIndex(int index)
{
    if (index < 0 || index >= count()) {
        const QSignalBlocker block(this);
        setCurrentRow(-1);
        return;
    }
    if (index == currentRow())
        emit fileClicked();
    else
        setCurrentRow(index);
}

QString FileListBox::fileName() const
{
    const QListWidgetItem* item = currentItem();
    return item ? item->text() : QString();
}

} // namespace viewer
