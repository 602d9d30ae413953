#pragma once
// The event-handler wrapper. Every handler that Qt calls (signals, timers, the events of forms
// and controls) runs inside it, so that no exception ever crosses the Qt event loop:
//
//   - EAbort (Abort()) ends the handler silently;
//   - any other exception goes to Application->OnException, or, while none is installed, to
//     Application->ShowException (an error box with the message).
//
// The event slots of TForm and of the controls (OnClick, OnExit, ...) are already wrapped when
// the user triggers them. Connect plain Qt signals with connectHandler, or wrap a callable with
// guarded:
//
//   connectHandler(Timer1, &QTimer::timeout, this, &TF_Painel::Timer1Timer);
//   connectHandler(listView, &QListView::doubleClicked, this, [this] { B_Altera->Click(); });
//   QTimer::singleShot(0, this, guarded([this] { Processa(); }, this));
//
// A handler may take the signal's arguments, or a single `TObject *Sender` (the signal's
// sender), or nothing.
#include "UiTypes.h"

#include <QObject>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace erp::ui {

// Handles the exception in flight (call it only inside a catch block) as described above.
// `sender` is handed to OnException. Never throws.
void HandleCurrentException(TObject *sender) noexcept;

// Runs `f` inside the wrapper. True when it ended normally, false when it raised (and the
// exception was handled).
template <class F>
bool RunGuarded(TObject *sender, F &&f) noexcept
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        HandleCurrentException(sender);
        return false;
    }
}

namespace detail {
template <class M, class R, class... A>
constexpr bool handlerAccepts()
{
    if constexpr (sizeof...(A) > 0)
        return std::is_invocable_v<M, R *, A...>;
    else
        return std::is_invocable_v<M, R *, TObject *> || std::is_invocable_v<M, R *>;
}
}  // namespace detail

}  // namespace erp::ui

// A callable that runs `f` inside the wrapper; it takes whatever arguments `f` takes.
template <class F>
auto guarded(F f, TObject *sender = nullptr)
{
    return [f = std::move(f), sender](auto &&...args) mutable
        requires std::invocable<F &, decltype(args)...>
    {
        erp::ui::RunGuarded(sender, [&] { std::invoke(f, std::forward<decltype(args)>(args)...); });
    };
}

// Connects `signal` of `sender` to the member `method` of `receiver` through the wrapper. The
// connection ends with either object.
template <class Sender, class Signal, class Receiver, class Method>
    requires std::is_member_function_pointer_v<Method> && std::derived_from<Receiver, QObject>
QMetaObject::Connection connectHandler(Sender *sender, Signal signal, Receiver *receiver,
                                       Method method)
{
    QObject *senderObject = sender;
    return QObject::connect(
        sender, signal, receiver,
        [senderObject, receiver, method](auto &&...args)
            requires(erp::ui::detail::handlerAccepts<Method, Receiver, decltype(args)...>())
        {
            erp::ui::RunGuarded(senderObject, [&] {
                if constexpr (sizeof...(args) > 0)
                    std::invoke(method, receiver, std::forward<decltype(args)>(args)...);
                else if constexpr (std::is_invocable_v<Method, Receiver *, TObject *>)
                    std::invoke(method, receiver, senderObject);
                else
                    std::invoke(method, receiver);
            });
        });
}

// Connects `signal` to a callable through the wrapper; `context` ends the connection when it
// is destroyed.
template <class Sender, class Signal, class F>
    requires(!std::is_member_function_pointer_v<F>)
QMetaObject::Connection connectHandler(Sender *sender, Signal signal, QObject *context, F f)
{
    return QObject::connect(sender, signal, context, guarded(std::move(f), sender));
}
