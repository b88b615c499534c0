#include "data/ConnectionSource.h"

#include "data/mysqlDb.h"

#include <wx/log.h>

#include <memory>

namespace
{
std::unique_ptr<mysqlConnectInf>& Parameters()
{
    static std::unique_ptr<mysqlConnectInf> parameters;
    return parameters;
}
} // namespace

void ConnectionSource::SetParameters(const mysqlConnectInf& parameters)
{
    Parameters() = std::make_unique<mysqlConnectInf>(parameters);
}

void ConnectionSource::Clear()
{
    Parameters().reset();
}

bool ConnectionSource::HasParameters()
{
    return Parameters() != nullptr;
}

mysqlDb* ConnectionSource::Open()
{
    const mysqlConnectInf* parameters = Parameters().get();
    if (parameters == nullptr)
    {
        wxLogError("Connection not initialized");
        return nullptr;
    }
    auto db = std::make_unique<mysqlDb>();
    if (!db->Open(parameters))
    {
        // The password stays out of the log.
        wxLogError("Connection not initialized");
        wxLogError("host : %s - database : %s - user : %s", parameters->host, parameters->database,
                   parameters->user);
        return nullptr;
    }
    return db.release();
}
