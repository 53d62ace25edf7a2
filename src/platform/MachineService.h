#pragma once
// One service of the machine (clock, printers, display ...), reached the
// same way everywhere: the service's interface derives from
// MachineService<Interface> and declares `static Interface& real();`, the
// implementation over the machine, defined in its .cpp.
//
//     Interface::current()   the double installed, else the real service
//     Interface::Install     installs a double while it lives
//
// An Install gives the service installed before it back when it goes, so
// installs nest and a test that returns early leaves the real service.

#include <QtGlobal>
#include <utility>

namespace platform {

template <class Interface>
class MachineService {
public:
    static Interface& current() { return s_double ? *s_double : Interface::real(); }

    class Install {
    public:
        // The caller keeps the double; it must outlive the Install.
        explicit Install(Interface& fake) : m_fake(&fake), m_previous(std::exchange(s_double, &fake)) {}
        ~Install()
        {
            Q_ASSERT(s_double == m_fake); // installs end in the reverse order
            s_double = m_previous;
        }
        Install(const Install&) = delete;
        Install& operator=(const Install&) = delete;

    private:
        Interface* m_fake;
        Interface* m_previous;
    };

protected:
    MachineService() = default;
    ~MachineService() = default;

private:
    static inline Interface* s_double = nullptr;
};

} // namespace platform
