// An unattended XML import on a database session of its own, for the test of an import killed
// between writing its invoice and closing it:
//   importacao_xml_processo <socket folder> <port> <user> <database> <file> <category>
// loads the file for company 1, maps it for the category on today's date (an empty PIS/COFINS
// situation taken as "70", as a clerk types it) and writes it; when the invoice is committed and
// its closing is about to start it writes "FECHAMENTO" and waits for a line on its standard input,
// where the test kills it. Any failure is written as "ERRO text"; exit 1.
#include "ConexaoEstacao.h"
#include "Exceptions.h"
#include "ImportacaoXml.h"
#include "TDatabase.h"

#include <QApplication>
#include <QDate>
#include <QFile>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 7)
        return 2;
    int rc = 0;
    {
        QSqlDatabase db = erp::test::AbreConexaoEstacao(argv, QStringLiteral("importacao"));
        if (!db.isOpen())
            return 1;
        TDatabase database(QStringLiteral("Data_Base"));
        database.Attach(db);
        QFile f(QString::fromLocal8Bit(argv[5]));
        try {
            if (!f.open(QIODevice::ReadOnly))
                throw Exception(f.errorString());
            using namespace erp::entrada::xml;
            TImportacaoXml imp(&database);
            imp.AntesDaEtapa = [](const QString &etapa) {
                if (etapa != QLatin1String("Fechamento"))
                    return;
                std::printf("FECHAMENTO\n");
                std::fflush(stdout);
                std::string linha;
                std::getline(std::cin, linha);
            };
            imp.Carrega(f.readAll(), 1);
            imp.MapeiaCategoria(QString::fromLocal8Bit(argv[6]).toInt(), QDate::currentDate());
            for (LinhaImportacao &l : imp.Linhas)
                if (l.pisCofinsPara.isEmpty())
                    l.pisCofinsPara = QStringLiteral("70");
            std::printf("NOTA %lld\n", static_cast<long long>(imp.Importa(QDate::currentDate())));
        } catch (const Exception &e) {
            std::printf("ERRO %s\n", qPrintable(e.Message()));
            rc = 1;
        }
        std::fflush(stdout);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("importacao"));
    return rc;
}
