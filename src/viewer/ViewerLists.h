#pragma once
// The viewer's drive, folder and file lists. Drives are the mounted file
// systems. Setting a path from code announces the change as a user's
// choice would.

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace viewer {

class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent = nullptr);
    QString drive() const;
    // Chooses the drive holding the path (runs the change handler when the
    // drive changes).
    void setDrive(const QString& path);
    // The same without running the change handler.
    void setDriveSilently(const QString& path);
    static QString driveOf(const QString& path);
signals:
    void driveChanged();

private:
    int indexFor(const QString& root);
};

class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);
    QString path() const { return m_path; }
    // Throws VbException (76) when the folder does not exist.
    void setPath(const QString& path);
signals:
    void pathChanged();

private:
    void fill();
    QString m_path;
};

class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);
    QString path() const { return m_path; }
    // Lists the folder's picture files (a vanished folder lists nothing).
    void setPath(const QString& path);
    void setPattern(const QString& pattern);
    QString pattern() const { return m_pattern; }
    void refresh();
    int listCount() const { return count(); }
    int listIndex() const { return currentRow(); }
    // Selecting an entry runs the click handler.
    void setListIndex(int index);
    QString fileName() const;
signals:
    void fileClicked();

private:
    QString m_path;
    QString m_pattern;
};

} // namespace viewer
