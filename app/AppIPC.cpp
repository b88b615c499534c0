#include "app/AppIPC.h"

#include "app/ZAVApp.h"

const char* const IPC_START = "StartOther";

wxConnectionBase* AppIPCServer::OnAcceptConnection(const wxString& topic)
{
    return topic == IPC_START ? new AppIPCConnection : nullptr;
}

AppIPCConnection::AppIPCConnection()
    : wxTCPConnection(m_buffer, sizeof(m_buffer))
{
}

bool AppIPCConnection::OnExecute(const wxString&, const void* data, size_t size, wxIPCFormat)
{
    std::vector<std::string> arguments = SplitIpcArguments(static_cast<const char*>(data), size);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (ZAVApp* app = dynamic_cast<ZAVApp*>(wxTheApp))
        app->ProcessCmdLine(argv.data(), int(arguments.size()));
    return true;
}

std::vector<std::string> SplitIpcArguments(const char* data, size_t size)
{
    std::vector<std::string> arguments;
    size_t start = 0;
    while (start < size)
    {
        size_t end = start;
        while (end < size && data[end] != '\0')
            ++end;
        if (end == start)
            break; // the empty text that ends the list
        arguments.emplace_back(data + start, end - start);
        start = end + 1;
    }
    return arguments;
}
