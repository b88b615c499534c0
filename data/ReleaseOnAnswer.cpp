#include "data/ReleaseOnAnswer.h"

#include <utility>

namespace
{
thread_local ReleaseOnAnswer* t_current = nullptr;
}

ReleaseOnAnswer::ReleaseOnAnswer(std::function<void()> release) : m_release(std::move(release)), m_outer(t_current)
{
    t_current = this;
}

ReleaseOnAnswer::~ReleaseOnAnswer()
{
    t_current = m_outer;
}

void ReleaseOnAnswer::Answered()
{
    if (t_current == nullptr || !t_current->m_release)
        return;
    // Once only: the load's later statements find nothing left to release.
    const std::function<void()> release = std::move(t_current->m_release);
    t_current->m_release = nullptr;
    release();
}
