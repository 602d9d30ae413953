#include "Handlers.h"

#include "Forms.h"

#include <QtGlobal>

#include <exception>

namespace erp::ui {

namespace {

// Hands `e` to the application; an exception raised while doing so falls back to the error
// box, and one raised there is only logged.
void deliver(TObject *sender, const Exception &e) noexcept
{
    static int depth = 0;
    if (depth > 2) {
        qCritical("unhandled exception while reporting an exception: %s", qPrintable(e.Message()));
        return;
    }
    ++depth;
    try {
        if (Application->OnException)
            Application->OnException(sender, e);
        else
            Application->ShowException(e);
    } catch (const EAbort &) {
    } catch (...) {
        try {
            Application->ShowException(e);
        } catch (...) {
            qCritical("unhandled exception: %s", qPrintable(e.Message()));
        }
    }
    --depth;
}

}  // namespace

void HandleCurrentException(TObject *sender) noexcept
{
    if (!std::current_exception())
        return;
    try {
        throw;
    } catch (const EAbort &) {
        // Silent: the handler was stopped on purpose.
    } catch (const Exception &e) {
        deliver(sender, e);
    } catch (const std::exception &e) {
        deliver(sender, Exception(QString::fromUtf8(e.what())));
    } catch (...) {
        deliver(sender, Exception(QStringLiteral("Unknown exception")));
    }
}

}  // namespace erp::ui
