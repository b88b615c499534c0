#ifndef ZAV_APP_CREDENTIALSTORE_H
#define ZAV_APP_CREDENTIALSTORE_H

#include <wx/string.h>

// The desktop's protected credential store (Secret Service), one item per secret, kept under
// the application's vendor and application names.
class CredentialStore
{
public:
    enum class Lookup
    {
        Found,
        Missing,
        Failed
    };

    // *value is set only when the item is found; *error explains a failure.
    static Lookup Read(const wxString& item, wxString* value, wxString* error);
    static bool Write(const wxString& item, const wxString& label, const wxString& value,
                      wxString* error);
    // True also when there was no such item.
    static bool Remove(const wxString& item, wxString* error);
};

#endif
