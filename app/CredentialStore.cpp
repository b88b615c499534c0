#include "app/CredentialStore.h"

#include <libsecret/secret.h>

#include <wx/app.h>

#include <string>

namespace
{
const SecretSchema* Schema()
{
    static const SecretSchema schema = {
        "com.quillmere.ZAVTallydesk.Key",
        SECRET_SCHEMA_NONE,
        {
            {"vendor", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"item", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// The names of the running application, so that a program with other names never reaches
// this one's items.
struct Names
{
    std::string vendor;
    std::string application;
};

Names CurrentNames()
{
    if (wxTheApp == nullptr)
        return Names();
    return Names{wxTheApp->GetVendorName().utf8_string(), wxTheApp->GetAppName().utf8_string()};
}

wxString TakeError(GError* error)
{
    if (error == nullptr)
        return wxString();
    const wxString text = wxString::FromUTF8(error->message);
    g_error_free(error);
    return text;
}
} // namespace

CredentialStore::Lookup CredentialStore::Read(const wxString& item, wxString* value,
                                              wxString* error)
{
    const Names names = CurrentNames();
    GError* failure = nullptr;
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &failure, "vendor",
                                                names.vendor.c_str(), "application",
                                                names.application.c_str(), "item",
                                                static_cast<const char*>(item.utf8_str()), nullptr);
    if (failure != nullptr)
    {
        *error = TakeError(failure);
        return Lookup::Failed;
    }
    if (secret == nullptr)
        return Lookup::Missing;
    *value = wxString::FromUTF8(secret);
    secret_password_free(secret);
    return Lookup::Found;
}

bool CredentialStore::Write(const wxString& item, const wxString& label, const wxString& value,
                            wxString* error)
{
    const Names names = CurrentNames();
    GError* failure = nullptr;
    const gboolean stored = secret_password_store_sync(
        Schema(), SECRET_COLLECTION_DEFAULT, label.utf8_str(), value.utf8_str(), nullptr, &failure,
        "vendor", names.vendor.c_str(), "application", names.application.c_str(), "item",
        static_cast<const char*>(item.utf8_str()), nullptr);
    if (!stored || failure != nullptr)
    {
        *error = TakeError(failure);
        return false;
    }
    return true;
}

bool CredentialStore::Remove(const wxString& item, wxString* error)
{
    const Names names = CurrentNames();
    GError* failure = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &failure, "vendor", names.vendor.c_str(),
                               "application", names.application.c_str(), "item",
                               static_cast<const char*>(item.utf8_str()), nullptr);
    if (failure != nullptr)
    {
        *error = TakeError(failure);
        return false;
    }
    return true;
}
