#pragma once
// A clerk's road through the host's window: a menu action triggered and the modal windows it
// opens walked one step each, by their object names; the libraries' screens are reached through
// Qt's own classes (buttons, line edits, tables), which the host shares with them.
#include <QAbstractButton>
#include <QPushButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "DialogService.h"
#include "UiTesting.h"

#include <functional>

namespace erp::test {

// A step of a clerk's road: when the window on top is `janela` (its object name), do `faz`.
struct Passo {
    QString janela;
    std::function<void(QWidget *)> faz;
};

// Triggers `acao` and walks `passos` in order as their windows come up; a message box that no
// step expects is recorded and answered with its default button. Returns what was seen. (A step
// that opens a modal window posts that click: the watcher is not called again while a step runs.)
// The libraries share this program's dialog service: while the road walks, a window no scripted
// answer waits for is shown for real (DialogScript::setPassThrough).
inline QStringList Percorre(QAction *acao, QList<Passo> passos, QStringList *mensagens = nullptr)
{
    auto *script = dynamic_cast<DialogScript *>(&erp::ui::Dialogs());
    const bool antes = script && script->passThrough();
    if (script)
        script->setPassThrough(true);
    struct Restaura {
        DialogScript *script;
        bool antes;
        ~Restaura()
        {
            if (script)
                script->setPassThrough(antes);
        }
    } restaura{script, antes};
    QStringList vistos;
    QTimer vigia;
    int semPasso = 0;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (!m || m->property("erpEmOnShow").toBool())  // still filling itself in
            return;
        const QString nome = m->objectName().isEmpty() ? QString::fromLatin1(m->metaObject()->className()) : m->objectName();
        if (qEnvironmentVariableIsSet("ERP_DEPURA_JANELA"))
            qInfo("modal: %s (%s)", qPrintable(nome), qPrintable(m->windowTitle()));
        if (!passos.isEmpty() && passos.first().janela == nome) {
            semPasso = 0;
            Passo p = passos.takeFirst();
            vistos << nome;
            p.faz(m);
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(m)) {
            if (mensagens)
                *mensagens << box->text();
            box->done(box->defaultButton() ? box->buttonRole(box->defaultButton()) == QMessageBox::YesRole ? QMessageBox::Yes
                                                                                                         : QMessageBox::Ok
                                           : QMessageBox::Ok);
            return;
        }
        if (++semPasso > 300) {  // a window nobody expected: close it rather than hang
            // What it said, for the failure's message.
            QStringList textos;
            for (QLabel *l : m->findChildren<QLabel *>())
                if (!l->text().isEmpty())
                    textos << l->text();
            for (QPlainTextEdit *t : m->findChildren<QPlainTextEdit *>())
                textos << t->toPlainText();
            for (QTextEdit *t : m->findChildren<QTextEdit *>())
                textos << t->toPlainText();
            vistos << QStringLiteral("inesperada: ") + nome;
            if (mensagens)
                *mensagens << nome + QStringLiteral(": ") + textos.join(QLatin1Char(' '));
            m->close();
        }
    });
    vigia.start(20);
    acao->trigger();
    vigia.stop();
    EXPECT_TRUE(passos.isEmpty()) << "steps never reached, first: " << passos.first().janela.toStdString();
    return vistos;
}

// Answers the message box on top whose text contains `texto` with `botao` (run from a step).
inline Passo Responde(const QString &texto, QMessageBox::StandardButton botao = QMessageBox::Ok, QStringList *lidas = nullptr)
{
    return {QStringLiteral("QMessageBox"), [=](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                ASSERT_TRUE(box);
                EXPECT_TRUE(box->text().contains(texto)) << box->text().toStdString() << " / " << texto.toStdString();
                if (lidas)
                    *lidas << box->text();
                QAbstractButton *b = box->button(botao);
                // A box of the libraries' own buttons: the one of the same role.
                const QMessageBox::ButtonRole papel = botao == QMessageBox::Yes  ? QMessageBox::YesRole
                                                      : botao == QMessageBox::No ? QMessageBox::NoRole
                                                                                 : QMessageBox::AcceptRole;
                for (QAbstractButton *outro : box->buttons())
                    if (!b && box->buttonRole(outro) == papel)
                        b = outro;
                if (b)
                    b->click();
                else
                    box->done(botao);
            }};
}

template <class T>
T *Filho(QWidget *w, const char *nome)
{
    T *f = w->findChild<T *>(QString::fromLatin1(nome));
    EXPECT_TRUE(f) << nome;
    return f;
}

inline void Clica(QWidget *w, const char *nome)
{
    if (auto *b = Filho<QAbstractButton>(w, nome))
        b->click();
}

}  // namespace erp::test
