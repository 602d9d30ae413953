#pragma once
// What the layouts' workstation programs share (a print screen or layout in a process of its own,
// for the tests of several workstations numbering at once): the messages written on the standard
// output, the database session of arguments 1 to 4 attached as the screens' Data_Base, and the
// program's exit code. Header only: each program has a main of its own.
#include "ConexaoEstacao.h"
#include "DialogService.h"
#include "TDatabase.h"

#include <QApplication>
#include <QSqlDatabase>

#include <cstdio>
#include <functional>

namespace leiaute_teste {

// Writes every message "MENSAGEM text" (its lines joined by blanks) and answers it with its first
// button; no input, file or modal screen is confirmed, every print dialog is.
class RespostasEstacao : public erp::ui::DialogService {
public:
    TModalResult Message(const erp::ui::MessageRequest &r) override
    {
        std::printf("MENSAGEM %s\n", qPrintable(QString(r.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        std::fflush(stdout);
        return r.buttons.isEmpty() ? mrOk : r.buttons.first();
    }
    bool Input(erp::ui::InputRequest &) override { return false; }
    bool File(erp::ui::FileRequest &) override { return false; }
    bool Print(erp::ui::PrintRequest &) override { return true; }
    TModalResult ShowModal(TForm &) override { return mrCancel; }
};

// Runs `trabalho` with the application, `respostas` as the dialog service and the session of
// arguments 1 to 4 (connection `conexao`) attached as Data_Base; returns 2 when the program was not
// given `argumentos` arguments, 1 when the session did not open, else what `trabalho` returns.
inline int RodaEstacao(int argc, char **argv, int argumentos, const QString &conexao, erp::ui::DialogService &respostas,
                       const std::function<int(QSqlDatabase &)> &trabalho)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != argumentos)
        return 2;
    erp::ui::SetDialogService(&respostas);
    int rc = 0;
    {
        QSqlDatabase db = erp::test::AbreConexaoEstacao(argv, conexao);
        if (!db.isOpen())
            return 1;
        {
            TDatabase database(QStringLiteral("Data_Base"));
            database.Attach(db);
            rc = trabalho(db);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(conexao);
    erp::ui::SetDialogService(nullptr);
    return rc;
}

}  // namespace leiaute_teste
