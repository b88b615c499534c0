// A station's program cut down to one keyed unit of work, through the real door and the real
// record keeping of held tries: it stores a VAT rate of its own through the relay at the port
// given, keeping its try in the folder given, and then ends by itself, or is ended by the test
// while its COMMIT waits for an answer.
//
//   held_try_child <records folder> <relay port> <database> <key> [write|sync|lock]
//
// With "write" or "sync", the child is ended by the system the moment it asks for that step
// of keeping its try (the write of the try in its slot, or the sync that follows it), as a
// crash or a power cut there would end it: nothing of it runs between that step and its end.
// With "lock", the child stops (SIGSTOP) the first time it asks to wait for a lock, as the
// start makes its slot once its window is up, until the test lets it go on (SIGCONT): as a
// busy system may leave a program at that instant while another one starts.
//
// The login is a station's of the test server (ZAV_TEST_STATION_USER and
// ZAV_TEST_STATION_PASSWORD, set by the test from zavtest::StationDb). Exits 0 when the
// unit was stored, 1 when it was not, 2 when its outcome is not known, 3 on a wrong call.
#include "common/HeldTries.h"
#include "data/ConnectionSource.h"
#include "data/TypedNumber.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/mysqlConnectInf.h"
#include "data/mysqlDb.h"

#include <wx/log.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
bool g_stopAtLock = false;
} // namespace

// Every lock the program asks for comes here: the first one it waits for is put off while the
// process stands stopped.
extern "C" int flock(int fd, int operation) noexcept
{
    if (g_stopAtLock && (operation & LOCK_NB) == 0)
    {
        g_stopAtLock = false;
        raise(SIGSTOP);
    }
    return static_cast<int>(syscall(SYS_flock, fd, operation));
}

namespace
{
// The process ends with SIGSYS at its first call of `call`.
bool DieAt(long call)
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program = {static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6)
        return 3;
    const std::string step = argc == 6 ? argv[5] : "";
    if (!step.empty() && step != "write" && step != "sync" && step != "lock")
        return 3;
    const ActionKey key = ActionKey::FromText(argv[4]);
    int64_t port = 0;
    wxString reason;
    if (!key.IsValid() || !ReadTypedWhole(wxString::FromUTF8(argv[2]), WholeLimits{1, 65535}, &port, &reason))
        return 3;
    delete wxLog::SetActiveTarget(new wxLogStderr);
    const char* user = std::getenv("ZAV_TEST_STATION_USER");
    const char* password = std::getenv("ZAV_TEST_STATION_PASSWORD");
    if (user == nullptr || password == nullptr)
        return 3;
    ConnectionSource::SetParameters(mysqlConnectInf("127.0.0.1", argv[3], user, password, static_cast<unsigned>(port)));
    g_stopAtLock = step == "lock";
    HeldTries::SetPlace(wxString::FromUTF8(argv[1]), "127.0.0.1:1", "shop");
    HeldTries::Ready();
    if ((step == "write" || step == "sync") && !DieAt(step == "write" ? SYS_pwrite64 : SYS_fdatasync))
        return 3;
    const UnitOutcome outcome = RunKeyedUnitOfWork(key, {"The new VAT rate 7.70", "stored again"},
                                                   [](ZAVTables& tables) {
                                                       return tables.GetDb() != nullptr &&
                                                              tables.GetDb()->ExecSql(
                                                                  "INSERT INTO vatrates (rate) VALUES (7.7)");
                                                   });
    switch (outcome)
    {
    case UnitOutcome::Stored:
        return 0;
    case UnitOutcome::NotStored:
        return 1;
    case UnitOutcome::Unknown:
        break;
    }
    return 2;
}
