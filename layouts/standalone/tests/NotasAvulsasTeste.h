#pragma once
// What the stand-alone invoice layout tests share (one test program includes it once): the
// library's export table, a recorded page as sorted cells, the expected pages written by hand and
// the fixture with the demo invoice on the private database.
#include "Buttons.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "Forms.h"
#include "LeiauteNotaAvulsa.h"
#include "LeiautesNotaAvulsa.h"
#include "PrintOutput.h"
#include "ScriptedPrintDialogs.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Exportacoes.h"
#include "U_Nota_Avulsa.h"
#include "UiDataBaseFixture.h"
#include "../../comum/tests/PaginaTeste.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

using namespace erp::test;

ERP_LEIAUTES_NOTA_AVULSA(ERP_DEFINE_EXPORTACAO_ROTINA)

namespace {

const erp::shell::TExportacao kLeiautes[] = {ERP_LEIAUTES_NOTA_AVULSA(ERP_ENTRADA_EXPORTACAO_ROTINA){}};

// The cells of a recorded page sorted by line and column, "line|column|styles|text", the text
// without its trailing blanks (the form's padding does not show on paper); the leaving time,
// the server's clock (with or without its seconds), as {HORA}.
[[maybe_unused]] QStringList Celulas(const erp::print::Page &pagina)
{
    return leiaute_teste::Celulas(pagina, {{TEstilo::comp12, "comp12"}, {TEstilo::comp17, "comp17"}, {TEstilo::expandido, "expandido"}}, [](QString texto) {
        while (texto.endsWith(QLatin1Char(' ')))
            texto.chop(1);
        static const QRegularExpression hora(QStringLiteral("^\\d\\d:\\d\\d(:\\d\\d)?$"));
        return hora.match(texto).hasMatch() ? QStringLiteral("{HORA}") : texto;
    });
}

// The expected page of a form, one cell a line as Celulas writes them ('#' starts a comment).
[[maybe_unused]] QStringList Esperado(const QString &nome)
{
    return leiaute_teste::LinhasEsperadas(QStringLiteral(ERP_PAGINAS_DIR "/") + nome);
}

// Cells sorted as Celulas sorts a page: by line, then column.
[[maybe_unused]] QStringList Ordena(QStringList cs)
{
    auto chave = [](const QString &c) { return std::pair(c.section(QLatin1Char('|'), 0, 0).toInt(), c.section(QLatin1Char('|'), 1, 1).toInt()); };
    std::stable_sort(cs.begin(), cs.end(), [&](const QString &a, const QString &b) { return chave(a) < chave(b); });
    return cs;
}

// The cells of an expected page from line `de` to line `ate`.
[[maybe_unused]] QStringList Trecho(const QString &pagina, int de, int ate)
{
    QStringList r;
    for (const QString &c : Esperado(pagina))
        if (const int l = c.section(QLatin1Char('|'), 0, 0).toInt(); l >= de && l <= ate)
            r << c;
    return r;
}

class NotasAvulsas : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("BEGIN");  // what the runs commit stays inside the test's transaction
        Local(leiaute_teste::Demo(QStringLiteral(ERP_DEMO_DIR "/notas_avulsas_formulario.sql")));
        erp::shell::DefineTabelaExportacoes(kLeiautes);
        impressora.DefinirSaida(saida);
        impressora.DefinirDialogos(previa);
    }
    void TearDown() override
    {
        EXPECT_TRUE(previa->allAnswered());
        UiDataBaseTest::TearDown();
    }

    // Lists `notas` under key 0 and calls the export; the set-up is answered `confirma`.
    void Imprime(const char *exportacao, std::initializer_list<qint64> notas, bool confirma = true)
    {
        LimpaClausulaIn(0);
        for (qint64 n : notas)
            InsereClausulaIn(0, QVariant(double(n)));
        previa->answerSetup(confirma);
        saida->clear();
        QObject *dono = nullptr;
        TRDprint *p = &impressora;
        erp::shell::ChamaExportacao(QString::fromLatin1(exportacao), dono, p);
    }
    const std::vector<erp::print::Page> &Paginas() { return saida->pages(); }
    // Nothing reached the printer since the last call.
    bool NadaImpresso() const { return saida->jobs().empty(); }
    // What the marking writes of invoice 9851: situation, number, titles, the company's last number.
    QString Gravado()
    {
        return Local("SELECT coalesce(n.situacao, '-') || ' ' || n.nota_saida || ' ' || "
                     "(SELECT string_agg(numero_titulo, ',' ORDER BY sequencial_titulo_receber) FROM erp_fin.titulo_receber "
                     "  WHERE sequencial_nota_saida = 9851) || ' ' || "
                     "(SELECT sequencia_nota FROM erp_mat.nota_saida_sequencia WHERE codigo_empresa = 98) "
                     "FROM erp_mat.nota_saida n WHERE n.sequencial_nota_saida = 9851")
            .toString();
    }
    // Invoice 9851 with `itens` one-line items more (each one body line).
    void MaisItens(int itens)
    {
        Local("DELETE FROM erp_mat.item_nota_servico WHERE sequencial_item_nota_servico BETWEEN 985200 AND 985299");
        Local(QStringLiteral("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, "
                             "codigo_produto, descricao, quantidade, peso, valor_unitario, valor_total, codigo_unidade_medida) "
                             "SELECT 985200 + i, 9851, 'P', NULL, 'ITEM ' || i, 1, 1, 1, 1, 'UN' FROM generate_series(1, %1) i")
                  .arg(itens));
    }

    TRDprint impressora;
    std::shared_ptr<erp::print::RecordingOutput> saida = std::make_shared<erp::print::RecordingOutput>();
    std::shared_ptr<ScriptedPrintDialogs> previa = std::make_shared<ScriptedPrintDialogs>();
};

}  // namespace
