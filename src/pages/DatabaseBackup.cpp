#include "pages/DatabaseBackup.h"

#include "platform/FileSystem.h"

#include <QFileInfo>
#include <exception>

namespace DatabaseBackup {

Result CopyDatabase(const QString& source, const QString& destination)
{
    if (!gFSO.FileExists(source))
        return Result::SourceMissing;
    if (QFileInfo::exists(destination))
        return Result::TargetExists;
    try {
        gFSO.CopyFile(source, destination, false);
    } catch (const std::exception&) {
        return Result::Failed;
    }
    return gFSO.FileExists(destination) ? Result::Copied : Result::Failed;
}

} // namespace DatabaseBackup
