#ifndef ZAV_APP_ZAVFLOATVALIDATOR_H
#define ZAV_APP_ZAVFLOATVALIDATOR_H

#include <wx/validate.h>

class wxKeyEvent;

// Binds a float to a text field: shown with two decimals, typed as digits, "." and "-".
class ZAVFloatValidator : public wxValidator
{
public:
    explicit ZAVFloatValidator(float* value = nullptr);
    ZAVFloatValidator(const ZAVFloatValidator& other);
    bool Copy(const ZAVFloatValidator& other);

    wxObject* Clone() const override;
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

    // Digits and ".", with "-" allowed first only; an empty text is valid.
    static bool IsNumericText(const wxString& text);

private:
    bool CheckValidator() const;
    void OnChar(wxKeyEvent& event);

    float* m_value;

    wxDECLARE_DYNAMIC_CLASS(ZAVFloatValidator);
    wxDECLARE_EVENT_TABLE();
};

#endif
