// One workstation printing stand-alone invoices on its own database session, for the numbering
// tests of several workstations at once: lists the invoice under key 0 and calls the layout.
//   standalone_print_helper <socket folder> <port> <user> <database> <invoice> <mode>
// mode "direto": the set-up confirmed, the job printed. Mode "previa": the set-up asks for the
// preview; with the preview open the helper writes "PREVIA" and waits for a line on its standard
// input ("imprime" prints from the preview, anything else closes it). Then it writes every cell of
// the first page printed ("CELULA line|column|text"), every message shown ("MENSAGEM text") and
// "FIM". Exits 0 unless it could not run.
#include "../../comum/tests/EstacaoProcesso.h"
#include "Exceptions.h"
#include "LeiautesNotaAvulsa.h"
#include "PageModel.h"
#include "PrintOutput.h"
#include "TRDprint.h"
#include "U_ERP_ClausulaIn.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

class Impressora : public erp::print::PrintDialogs {
public:
    explicit Impressora(bool previa) : m_previa(previa) {}
    bool setup(erp::print::SetupRequest &r) override
    {
        r.preview = m_previa;
        return true;
    }
    bool preview(const erp::print::PreviewRequest &) override
    {
        std::printf("PREVIA\n");
        std::fflush(stdout);
        std::string linha;
        std::getline(std::cin, linha);
        return linha == "imprime";
    }

private:
    bool m_previa;
};

}  // namespace

int main(int argc, char **argv)
{
    leiaute_teste::RespostasEstacao respostas;
    return leiaute_teste::RodaEstacao(argc, argv, 7, QStringLiteral("estacao"), respostas, [&](QSqlDatabase &) {
        int rc = 0;
        auto saida = std::make_shared<erp::print::RecordingOutput>();
        TRDprint impressora;
        impressora.DefinirSaida(saida);
        impressora.DefinirDialogos(std::make_shared<Impressora>(std::string(argv[6]) == "previa"));
        try {
            LimpaClausulaIn(0);
            InsereClausulaIn(0, QVariant(QString::fromLocal8Bit(argv[5]).toDouble()));
            try {
                ImprimeNotaAvulsaWendralo(nullptr, &impressora);
            } catch (const EAbort &) {
            }
            if (!saida->jobs().empty() && !saida->lastJob().pages.empty())
                for (const erp::print::Cell &c : saida->lastJob().pages.front().cells())
                    std::printf("CELULA %d|%d|%s\n", c.line, c.column, qPrintable(c.text.trimmed()));
        } catch (const Exception &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
            rc = 1;
        }
        std::printf("FIM\n");
        std::fflush(stdout);
        return rc;
    });
}
