#ifndef ZAV_APP_ZAVFLOATVALIDATOR_H
#define ZAV_APP_ZAVFLOATVALIDATOR_H

#include "data/Money.h"
#include "data/TypedNumber.h"

#include <wx/validate.h>

class wxKeyEvent;

// Binds an amount to a text field: shown with two decimals, read exactly with the typed-number
// reader (a point or a comma as the mark). A text the reader refuses is never taken: Validate
// names the field and the reason, puts the focus there and keeps the dialog open.
class ZAVFloatValidator : public wxValidator
{
public:
    explicit ZAVFloatValidator(Money* value = nullptr, const wxString& fieldName = wxString(),
                               const MoneyLimits& limits = MoneyLimits::Column(10, 2));
    ZAVFloatValidator(const ZAVFloatValidator& other);
    bool Copy(const ZAVFloatValidator& other);

    wxObject* Clone() const override;
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    bool CheckValidator() const;
    void OnChar(wxKeyEvent& event);

    Money* m_value;
    wxString m_fieldName;
    MoneyLimits m_limits;

    wxDECLARE_DYNAMIC_CLASS(ZAVFloatValidator);
    wxDECLARE_EVENT_TABLE();
};

// Binds a whole number (a quantity, a count, a percentage) to a text field, read with the
// typed-number reader and refused the same way.
class ZAVWholeValidator : public wxValidator
{
public:
    explicit ZAVWholeValidator(int* value = nullptr, const wxString& fieldName = wxString(),
                               const WholeLimits& limits = WholeLimits::SmallCount());
    ZAVWholeValidator(const ZAVWholeValidator& other);
    bool Copy(const ZAVWholeValidator& other);

    wxObject* Clone() const override;
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    bool CheckValidator() const;

    int* m_value;
    wxString m_fieldName;
    WholeLimits m_limits;

    wxDECLARE_DYNAMIC_CLASS(ZAVWholeValidator);
};

// Shows "<field>: <reason>" for a refused number, with the focus on the field.
void RefuseTypedNumber(wxWindow* field, const wxString& fieldName, const wxString& reason,
                       wxWindow* parent);

#endif
