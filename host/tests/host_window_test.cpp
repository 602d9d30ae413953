// The host's main window as a clerk uses it, on the demo database, on a workstation whose clock
// runs in another time zone than the database server (this program runs with TZ=UTC; the
// cluster in America/Sao_Paulo): every entry of every menu opens its screen, none is refused.
#include "HostConnection.h"
#include "HostLibrary.h"
#include "HostWindow.h"
#include "SessaoHost.h"
#include "TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <list>

namespace {

// What a clerk saw after choosing one entry: the modal windows, in order.
struct Vistos {
    QStringList janelas;
    bool recusada = false;
};

// Triggers `action` and closes every modal window it opens, recording them.
Vistos Abre(QAction *action)
{
    Vistos v;
    QTimer vigia;
    int voltas = 0;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (qEnvironmentVariableIsSet("ERP_DEPURA_JANELA"))
            qInfo("%s: %s", qPrintable(action->text()), m ? m->metaObject()->className() : "-");
        if (!m)
            return;
        if (++voltas > 200) {
            m->hide();
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(m)) {
            v.janelas << QStringLiteral("mensagem: ") + box->text();
            if (v.janelas.size() == 1)
                v.recusada = true;
            box->done(box->escapeButton() ? QMessageBox::Cancel : QMessageBox::Ok);
            return;
        }
        const QString nome = m->objectName().isEmpty() ? QString::fromLatin1(m->metaObject()->className()) : m->objectName();
        if (v.janelas.isEmpty() || !v.janelas.last().startsWith(nome))
            v.janelas << nome + QStringLiteral(" (") + m->windowTitle() + QLatin1Char(')');
        if (nome == QLatin1String("F_Erro") && v.janelas.size() == 1)
            v.recusada = true;
        m->close();
    });
    vigia.start(30);
    action->trigger();
    vigia.stop();
    return v;
}

TEST(JanelaHost, EveryEntryOpensItsScreenOnAWorkstationInAnotherTimeZone)
{
    ASSERT_EQ(qgetenv("TZ"), QByteArray("UTC"));
    erp::test::carregaDemo();
    HostConnectionSettings settings;
    QSqlDatabase conexao;
    std::list<HostLibrary> bibliotecas;
    QList<HostLibrary *> carregadas;
    AbreSessaoHost(settings, conexao, bibliotecas, carregadas,
                   {{QStringLiteral(ERP_MODULES_DIR), QStringLiteral("ModFaturamento")},
                    {QStringLiteral(ERP_MODULES_DIR), QStringLiteral("ModFinanceiro")},
                    {QStringLiteral(ERP_HOST_DIR), QStringLiteral("ErpHostTelas")}});
    if (HasFatalFailure())
        return;
    {
        HostWindow janela(carregadas, conexao);
        QStringList menus;
        int entradas = 0;
        for (QAction *m : janela.menuBar()->actions()) {
            if (!m->menu() || m->text() == QStringLiteral("&Opções"))
                continue;
            menus << m->text();
            for (QAction *a : m->menu()->actions()) {
                if (a->isSeparator())
                    continue;
                SCOPED_TRACE(a->text().toStdString());
                if (!a->isEnabled())
                    continue;  // a screen whose export is not built yet
                ++entradas;
                const Vistos v = Abre(a);
                EXPECT_FALSE(v.janelas.isEmpty()) << "nothing opened";
                EXPECT_FALSE(v.recusada) << v.janelas.join(QStringLiteral(" | ")).toStdString();
            }
        }
        EXPECT_EQ(menus, (QStringList{"&Faturamento", "F&inanceiro", "&Contas", "&Vendas", "&Entradas"}));
        EXPECT_GE(entradas, 7);

        // The payable titles and the settlement of receivable titles are the host's own.
        QStringList contas;
        for (QAction *m : janela.menuBar()->actions())
            if (m->text() == QLatin1String("&Contas"))
                for (QAction *a : m->menu()->actions())
                    contas << a->text();
        EXPECT_EQ(contas, (QStringList{"Títulos a Pagar", "Liquidação de Títulos"}));
        // The incoming invoices under a menu of their own.
        QStringList entradasMenu;
        for (QAction *m : janela.menuBar()->actions())
            if (m->text() == QLatin1String("&Entradas"))
                for (QAction *a : m->menu()->actions())
                    entradasMenu << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
        EXPECT_EQ(entradasMenu, QStringList{"Notas de Entrada"});
    }
    while (!bibliotecas.empty())
        bibliotecas.pop_back();
    conexao.close();
}

}  // namespace
