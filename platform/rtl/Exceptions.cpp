#include "Exceptions.h"

const char *Exception::what() const noexcept
{
    if (m_utf8.isEmpty())
        m_utf8 = m_message.toUtf8();
    return m_utf8.constData();
}

void Abort() { throw EAbort(); }
