#pragma once

#include <wx/string.h>

#include <sys/types.h>

// A MariaDB server of one test program alone, which it may freeze without stopping the server
// the other test programs share; started with the scripts' own helper, its data kept in the
// folder `name` of the test's working folder for the next run, stopped (thawed first) at the
// end.
class PrivateServer
{
public:
    explicit PrivateServer(const wxString& name);
    ~PrivateServer();

    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    bool Started() const { return m_port > 0 && m_pid > 0; }
    unsigned Port() const { return m_port; }
    // Stops the server with SIGSTOP: it takes connections (the system queues them) and reads
    // nothing. True once the system shows each of its threads stopped.
    bool Freeze();
    void Thaw();

    // Makes this server the one the test program's database is made on (zavtest::TestDb), for
    // a test program all of whose tests use it; and drops that database again at its end.
    void HoldTheTestDatabase() const;
    void DropTheTestDatabase() const;

private:
    wxString m_dir;
    unsigned m_port = 0;
    pid_t m_pid = 0;
};
