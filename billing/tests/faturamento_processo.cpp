// One billing desk in a process of its own, for the parallel-billing test: bills one load list of
// company 1 through the billing run on its own database session and exits 0, or prints the
// failure and exits 1.
//   billing_run_helper <socket folder> <port> <user> <database> <load list>
#include "ConexaoEstacao.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "U_FaturamentoExecucao.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlError>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 6)
        return 2;
    int rc = 0;
    {
        QSqlDatabase db = erp::test::AbreConexaoEstacao(argv, QStringLiteral("desk"));
        if (!db.isOpen())
            return 1;
        {
            TDatabase database(QStringLiteral("Data_Base"));
            database.Attach(db);
            faturamento::DadosFaturamento dados;
            dados.romaneio = QString::fromLocal8Bit(argv[5]).toLongLong();
            dados.codigoEmpresa = 1;
            dados.dataFaturamento = QDate::currentDate();
            try {
                faturamento::TExecucaoFaturamento execucao(&database);
                execucao.Executa(dados);
            } catch (const Exception &e) {
                std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
                rc = 1;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("desk"));
    return rc;
}
