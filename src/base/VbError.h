#pragma once
// Run-time errors carry the Windows error number and description that the
// messages show (53 file not found, 61 disk full, 70 permission denied,
// 75 path/file access error, 76 path not found, 429, 481, 4198, 5216 ...).

#include <QString>
#include <exception>

struct VbError {
    long Number = 0;
    QString Description;

    bool ok() const { return Number == 0; }
    explicit operator bool() const { return Number != 0; }
};

class VbException : public std::exception {
public:
    VbException(long number, QString description)
        : m_error{number, std::move(description)}, m_what(m_error.Description.toStdString())
    {}
    explicit VbException(VbError e) : VbException(e.Number, std::move(e.Description)) {}
    const VbError& error() const { return m_error; }
    long number() const { return m_error.Number; }
    const QString& description() const { return m_error.Description; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    VbError m_error;
    std::string m_what;
};

// Logs the exception being handled, after the place that caught it: for a
// catch (...) that goes on. Call it inside the catch block only.
inline void WarnCaught(const char* place)
{
    try {
        throw;
    } catch (const std::exception& e) {
        qWarning("%s: %s", place, e.what());
    } catch (...) {
        qWarning("%s: unknown exception", place);
    }
}

// Runs an event handler's work so that no exception leaves it for Qt: a
// failure goes to the form's own reporter, report(&e) for an exception and
// report(nullptr) for anything else (a reporter that lets those through
// rethrows with `throw;`).
template <typename F, typename Report>
void RunHandler(F&& f, Report&& report)
{
    try {
        f();
    } catch (const std::exception& e) {
        report(&e);
    } catch (...) {
        report(nullptr);
    }
}

namespace vberr {
constexpr long FileNotFound = 53;
constexpr long DiskFull = 61;
constexpr long PermissionDenied = 70;
constexpr long PathFileAccess = 75;
constexpr long PathNotFound = 76;
constexpr long ActiveXCannotCreate = 429;
constexpr long InvalidPicture = 481;
} // namespace vberr
