#ifndef ZAV_APP_APPIPC_H
#define ZAV_APP_APPIPC_H

// Hands a second start's command line to the running program. Nothing starts the server yet;
// the classes are ready for when a single running instance is wanted.

#include <wx/sckipc.h>

#include <string>
#include <vector>

extern const char* const IPC_START;

class AppIPCServer : public wxTCPServer
{
public:
    wxConnectionBase* OnAcceptConnection(const wxString& topic) override;
};

class AppIPCConnection : public wxTCPConnection
{
public:
    AppIPCConnection();
    bool OnExecute(const wxString& topic, const void* data, size_t size, wxIPCFormat format) override;

private:
    char m_buffer[4096];
};

// The arguments carried by an execute request: NUL-terminated texts, ended by an empty text
// or by the end of the data.
std::vector<std::string> SplitIpcArguments(const char* data, size_t size);

#endif
