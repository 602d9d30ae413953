// One cheque-printing screen in a process of its own, for the parallel-numbering test: opens the
// screen on its own database session, chooses the bank (agency, account and the proposed first
// number follow), keeps in its list only the cheque it was given, writes "PRONTO <first number>"
// and waits for a line on its standard input; then prints that one cheque, answering "Sim" to
// the fronts and "Não" to the rest, and writes every other message the screen showed
// ("MENSAGEM <text>") and the numbers the run gave ("NUMERADOS <keys>"). Exits 0 unless it could
// not run.
//   cheque_print_helper <socket folder> <port> <user> <database> <bank> <movement>
#include "../../comum/tests/EstacaoProcesso.h"
#include "Exceptions.h"
#include "Forms.h"
#include "PrintOutput.h"
#include "StdCtrls.h"
#include "TQuery.h"
#include "U_Impressao_Cheque_Quintelo.h"

#include <QSqlQuery>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

class Respostas : public leiaute_teste::RespostasEstacao {
public:
    TModalResult Message(const erp::ui::MessageRequest &r) override
    {
        if (r.text.startsWith(QStringLiteral("Deseja imprimir o(s) cheque(s)")))
            return mrYes;
        if (r.text.startsWith(QStringLiteral("Deseja ")))
            return mrNo;
        return RespostasEstacao::Message(r);
    }
};

class Impressora : public erp::print::PrintDialogs {
public:
    bool setup(erp::print::SetupRequest &) override { return true; }
    bool preview(const erp::print::PreviewRequest &) override { return false; }
};

}  // namespace

int main(int argc, char **argv)
{
    Respostas respostas;
    return leiaute_teste::RodaEstacao(argc, argv, 7, QStringLiteral("tela"), respostas, [&](QSqlDatabase &db) {
        QSqlQuery(db).exec(QStringLiteral("SELECT erp.pkg_erp__set_empresa(1)"));
        try {
            auto *f = CreateForm<TF_Impressao_Cheque_Quintelo>(Application);
            f->RDprint1.DefinirSaida(std::make_shared<erp::print::RecordingOutput>());
            f->RDprint1.DefinirDialogos(std::make_shared<Impressora>());
            f->AdrockSpinEdit1->SetText(QString::fromLocal8Bit(argv[5]));
            f->AdrockSpinEdit1Exit(f->AdrockSpinEdit1);
            QSqlQuery(db).exec(QStringLiteral("DELETE FROM erp_fin.work_cheque WHERE sequencial_movimento_bancario <> %1")
                                   .arg(QString::fromLocal8Bit(argv[6]).toLongLong()));
            f->b_executaClick(nullptr);
            f->AdrockSpinEdit4->SetText(f->AdrockSpinEdit3->Text());
            std::printf("PRONTO %s\n", qPrintable(f->AdrockSpinEdit3->Text()));
            std::fflush(stdout);
            std::string linha;
            std::getline(std::cin, linha);
            try {
                f->B_PrintClick(nullptr);
            } catch (const EAbort &) {
            }
            QStringList chaves;
            for (qint64 k : std::as_const(f->clausula_in_movimento))
                chaves << QString::number(k);
            std::printf("NUMERADOS %s\n", qPrintable(chaves.join(QLatin1Char(','))));
            f->Free();
        } catch (const Exception &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
            return 1;
        }
        return 0;
    });
}
