#pragma once

#include <functional>

// While one lives, the first statement its thread reads through a ResultStream that the server
// answers with rows (its first row, or its end when it has none) calls `release` first. A
// long list being read again lets the rows it showed go then, so that the old and the new rows
// are never held together; a statement the server did not answer (no connection, a server
// that stayed silent or refused it) calls nothing, and the rows shown stay. One made inside
// another stands for it until it ends.
class ReleaseOnAnswer
{
public:
    explicit ReleaseOnAnswer(std::function<void()> release);
    ~ReleaseOnAnswer();

    ReleaseOnAnswer(const ReleaseOnAnswer&) = delete;
    ReleaseOnAnswer& operator=(const ReleaseOnAnswer&) = delete;

    // Called by the reading once the server has answered with rows.
    static void Answered();

private:
    std::function<void()> m_release;
    ReleaseOnAnswer* m_outer;
};
