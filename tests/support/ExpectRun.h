#pragma once

#include <wx/testing.h>

#include <functional>
#include <utility>

// Stands in for the user of a dialog shown modally: the test's steps act on the dialog and
// return what its modal run would have returned.
template <class T>
class ExpectRun : public wxExpectModalBase<T, ExpectRun<T>>
{
public:
    explicit ExpectRun(std::function<int(T*)> steps) : m_steps(std::move(steps)) {}

protected:
    int OnInvoked(T* dialog) const override { return m_steps(dialog); }

private:
    std::function<int(T*)> m_steps;
};
