// A window's save of a row it read writes only what its user changed since, keyed, and never
// over another station's change (WriteRowChanges); a repeat after a lost answer starts from
// the form of the try it finds stored.
#include "data/UnitOfWork.h"

#include "data/ReadOutcome.h"
#include "data/ZAVTables.h"

#include <wx/log.h>

namespace
{
bool Differs(const RowImage& a, const RowImage& b)
{
    const auto& x = a.Columns();
    const auto& y = b.Columns();
    if (x.size() != y.size())
        return true;
    for (size_t i = 0; i < x.size(); ++i)
        if (x[i].name != y[i].name || x[i].literal != y[i].literal)
            return true;
    return false;
}
} // namespace

UnitOutcome KeyedSave::SaveChanges(const RowKey& row, const RowImage& typed,
                                   const std::function<bool(ZAVTables&)>& also, const wxString& text,
                                   const wxString& record, const wxString& what)
{
    const wxString name = record.empty() ? wxString::Format("The %s", what) : record;
    m_decision = RowDecision();
    bool withAlso = static_cast<bool>(also);
    for (bool rebased = false;;)
    {
        const bool held = IsHeld();
        if (!held && !withAlso && !Differs(m_shown, typed))
        {
            m_outcome = UnitOutcome::Stored;
            m_failure = UnitFailure();
            return m_outcome;
        }
        const RowImage shown = m_shown;
        RowDecision decision;
        bool ran = false;
        bool connected = true;
        const auto work = [&](ZAVTables& tables) {
            ran = true;
            connected = tables.GetDb() != nullptr;
            if (!WriteRowChanges(tables, row, shown, typed, &decision))
                return false;
            return !withAlso || also(tables);
        };
        // What another station did to the row is told below, in words of its own.
        const UnitOutcome outcome = RunTold(
            work,
            [&] {
                const bool met = decision.kind == RowDecision::Kind::Changed || decision.kind == RowDecision::Kind::Gone;
                if (met)
                    return wxString();
                // Without a connection nothing was tried: the user reads why, in words.
                if (!connected)
                    return wxString::Format("%s was not saved: %s", name, ReadOutcome::UnreadOn(nullptr).Why());
                return text;
            },
            record, what);
        m_decision = decision;
        if (held && FoundStored() && !ran && !m_triedForm.IsEmpty() && !rebased)
        {
            // The held try was stored after all: the row holds its form, and what was typed since
            // is a change from it. What that try's `also` did was stored with it; an `also` asked
            // only since (a dialog's Delivery complete after a lost OK) is still to run.
            m_shown = m_triedForm;
            m_triedForm = RowImage();
            withAlso = withAlso && !m_triedAlso;
            m_triedAlso = false;
            rebased = true;
            continue;
        }
        if (outcome == UnitOutcome::Unknown && ran)
        {
            m_triedForm = typed; // a try of its own now, with its own key
            m_triedAlso = withAlso;
        }
        if (outcome == UnitOutcome::NotStored)
            m_triedForm = RowImage();
        if (outcome == UnitOutcome::Stored)
        {
            // The row holds the form as saved, but where another station's change stays: the
            // window shows the form, and a later save tells that change from the user's again.
            m_shown = typed;
            m_triedForm = RowImage();
            if (!decision.changedThere.empty())
                wxLogMessage("%s was changed at another station meanwhile, in %s: that change was kept", name,
                             typed.Labels(decision.changedThere));
        }
        if (outcome == UnitOutcome::NotStored && decision.kind == RowDecision::Kind::Gone)
            wxLogWarning("%s was deleted at another station: your changes were not saved", name);
        if (outcome == UnitOutcome::NotStored && decision.kind == RowDecision::Kind::Changed)
            wxLogWarning("%s was changed at another station meanwhile, in %s, which you changed too: nothing was "
                         "saved, so as not to write over that change",
                         name, typed.Labels(decision.changedBoth));
        return outcome;
    }
}

UnitOutcome KeyedSave::SaveNew(const wxString& table, int* id, const RowImage& typed,
                               const std::function<bool(ZAVTables&, int* newId)>& insert, const wxString& text,
                               const wxString& what)
{
    m_decision = RowDecision();
    int newId = 0;
    bool ran = false;
    const UnitOutcome outcome = Run(
        [&](ZAVTables& tables) {
            ran = true;
            newId = 0;
            return insert(tables, &newId);
        },
        text, wxString(), what);
    if (outcome == UnitOutcome::Unknown && ran)
    {
        m_triedForm = typed;
        m_triedAlso = false;
    }
    if (outcome == UnitOutcome::NotStored)
        m_triedForm = RowImage();
    if (outcome != UnitOutcome::Stored)
        return outcome;
    const bool foundBefore = FoundStored() && !ran;
    *id = FoundStored() ? StoredRecordId() : newId;
    m_shown = foundBefore && !m_triedForm.IsEmpty() ? m_triedForm : typed;
    m_triedForm = RowImage();
    if (*id == 0 || !foundBefore)
        return outcome;
    // The new row was stored by the try whose answer was lost: what was typed since is a change
    // of it.
    return SaveChanges(RowKey::ById(table, *id), typed, {}, text,
                       wxString::Format(L"The new %s (n\u00b0 %04d)", what, *id), what);
}
