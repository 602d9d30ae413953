#include "HostBankJobs.h"

#include "Exceptions.h"
#include "RemessaPagamento.h"
#include "RetornoPagamento.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "remessa/U_RemessaPagamento.h"
#include "retorno/U_RetornoPagamento.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>
#include <functional>

namespace {

// The remittance writer's question when its file exists: the host's save dialog.
class DialogoArquivoRemessa : public TOpenDialogRemessa {
public:
    explicit DialogoArquivoRemessa(QWidget *parent) : m_parent(parent) {}
    bool Execute() override
    {
        const QString escolhido = QFileDialog::getSaveFileName(
            m_parent, QStringLiteral("Arquivo de remessa"), FileName,
            QStringLiteral("Remessa (*.%1);;Todos (*)").arg(DefaultExt));
        if (escolhido.isEmpty())
            return false;
        FileName = escolhido;
        return true;
    }

private:
    QWidget *m_parent;
};

// Runs `job` with the host's "Data_Base" on its connection; errors go to a message box. True
// when the job ended normally.
bool RunOnHostDatabase(QWidget *parent, const QSqlDatabase &connection, const QString &title,
                       const std::function<void()> &job)
{
    try {
        TDatabase base(QStringLiteral("Data_Base"));
        base.Attach(connection);
        job();
        return true;
    } catch (const EAbort &) {
        return false;  // stopped after its own message
    } catch (const std::exception &e) {
        QMessageBox::critical(parent, title, QString::fromUtf8(e.what()));
        return false;
    }
}

}  // namespace

void ShowPaymentSending(QWidget *parent, const QSqlDatabase &connection, const QString &financeiro)
{
    const QString title = QStringLiteral("Pagamento Eletrônico");
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dialog);
    auto *table = new QTableWidget(&dialog);
    table->setColumnCount(5);
    table->setHorizontalHeaderLabels({QStringLiteral("Lote"), QStringLiteral("Número"), QStringLiteral("Data"),
                                      QStringLiteral("Banco"), QStringLiteral("Empresa")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *send = buttons->addButton(QStringLiteral("&Enviar"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("&Fechar"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto reload = [&] {
        table->setRowCount(0);
        QSqlQuery q(connection);
        if (!q.exec(QStringLiteral("select sequencial_pagamento, numero_pagamento, to_char(data_pagamento, 'DD/MM/YYYY'),"
                                   " codigo_banco, razao_social_empresa from erp_fin.v_pagamento_eletronico"
                                   " where situacao = 'A' order by data_pagamento, sequencial_pagamento"))) {
            QMessageBox::critical(&dialog, title, q.lastError().databaseText());
            return;
        }
        while (q.next()) {
            const int row = table->rowCount();
            table->insertRow(row);
            for (int c = 0; c < 5; ++c)
                table->setItem(row, c, new QTableWidgetItem(q.value(c).toString()));
        }
        // Each column as wide as its texts, the company's name whole in the last.
        table->resizeColumnsToContents();
        send->setEnabled(table->rowCount() > 0);
        if (table->rowCount() > 0)
            table->selectRow(0);
    };
    QObject::connect(send, &QPushButton::clicked, &dialog, [&] {
        const int row = table->currentRow();
        if (row < 0)
            return;
        const qint64 batch = table->item(row, 0)->text().toLongLong();
        DialogoArquivoRemessa ask(&dialog);
        RunOnHostDatabase(&dialog, connection, title, [&] {
            EnviaRemessaPagamento(batch, ask, [&](const QString &n) { return ResolveExportCarregado(financeiro, n); });
        });
        reload();
    });
    reload();
    dialog.resize(640, 360);
    dialog.exec();
}

void ShowReturnProcessing(QWidget *parent, const QSqlDatabase &connection, const QString &financeiro)
{
    const QString title = QStringLiteral("Processar Arquivo Retorno");
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dialog);
    auto *form = new QFormLayout;
    auto *bank = new QComboBox(&dialog);
    QSqlQuery q(connection);
    if (q.exec(QStringLiteral("select codigo_banco, nome from erp_fin.banco"
                              " where trim(retorno_pagamento_eletronico) <> '' order by codigo_banco"))) {
        while (q.next())
            bank->addItem(QStringLiteral("%1 - %2").arg(q.value(0).toString(), q.value(1).toString()), q.value(0));
    }
    form->addRow(QStringLiteral("Banco"), bank);
    auto *file = new QLineEdit(&dialog);
    auto *browse = new QPushButton(QStringLiteral("..."), &dialog);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(file);
    fileRow->addWidget(browse);
    form->addRow(QStringLiteral("Arquivo"), fileRow);
    layout->addLayout(form);
    auto *result = new QPlainTextEdit(&dialog);
    result->setReadOnly(true);
    result->setFont(QFont(QStringLiteral("monospace")));
    layout->addWidget(result);
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *read = buttons->addButton(QStringLiteral("&Ler Retorno"), QDialogButtonBox::ActionRole);
    QPushButton *post = buttons->addButton(QStringLiteral("&Processa Retorno"), QDialogButtonBox::ActionRole);
    post->setEnabled(false);
    buttons->addButton(QStringLiteral("&Fechar"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Another file or bank must be read before it is posted.
    QObject::connect(file, &QLineEdit::textChanged, post, [post] { post->setEnabled(false); });
    QObject::connect(bank, &QComboBox::currentIndexChanged, post, [post] { post->setEnabled(false); });
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        const QString chosen = QFileDialog::getOpenFileName(&dialog, title, file->text());
        if (!chosen.isEmpty())
            file->setText(chosen);
    });
    QObject::connect(read, &QPushButton::clicked, &dialog, [&] {
        result->clear();
        post->setEnabled(false);
        RunOnHostDatabase(&dialog, connection, title, [&] {
            TQuery qRetorno;
            ParametrosRetornoPagamento p;
            p.Q_Retorno = &qRetorno;
            ProcessaRetornoPagamento(bank->currentData().toInt(), file->text(), [&](const QString &n) {
                return ResolveExportCarregado(financeiro, n);
            }, p);
            result->setPlainText(ListaRetornoPagamento(p).join(QLatin1Char('\n')));
            post->setEnabled(p.ProcessaHabilitado && p.TipoRetorno != 1);
        });
    });
    // Posting reads the file again, on the same connection as the posting itself.
    QObject::connect(post, &QPushButton::clicked, &dialog, [&] {
        RunOnHostDatabase(&dialog, connection, title, [&] {
            TQuery qRetorno;
            ParametrosRetornoPagamento p;
            p.Q_Retorno = &qRetorno;
            ProcessaRetornoPagamento(bank->currentData().toInt(), file->text(), [&](const QString &n) {
                return ResolveExportCarregado(financeiro, n);
            }, p);
            const int baixados = PostaRetornoPagamento(p);
            post->setEnabled(false);
            result->appendPlainText(QStringLiteral("\nTítulos baixados: %1").arg(baixados));
        });
    });
    dialog.resize(760, 420);
    dialog.exec();
}
