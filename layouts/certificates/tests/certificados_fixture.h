#pragma once
// What the certificate layout tests share: the recorded page as cells, the expected page read
// from tests/paginas, a page as its runs of lines, and the print set-up of a demo invoice on the
// private database.
#include "Buttons.h"
#include "ComCtrls.h"
#include "Exceptions.h"
#include "DateTime.h"
#include "ExtCtrls.h"
#include "Formulario.h"
#include "Forms.h"
#include "LeiauteCertificado.h"
#include "LeiautesCertificado.h"
#include "PrintOutput.h"
#include "ScriptedPrintDialogs.h"
#include "StdCtrls.h"
#include "TQuery.h"
#include "U_ERP_Texto.h"
#include "U_Exportacoes.h"
#include "U_NumEdit.h"
#include "U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "U_eDoc.h"
#include "UiDataBaseFixture.h"
#include "../../comum/tests/PaginaTeste.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

using namespace erp::test;
using TDialogo = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificados_teste {

// Every certificate and guide export of the library (certificados_test.cpp).
std::span<const erp::shell::TExportacao> Leiautes();


// The cells of a recorded page, sorted by line and column: "line|column|styles|text".
inline QStringList Celulas(const erp::print::Page &pagina)
{
    return leiaute_teste::Celulas(pagina, {{TEstilo::normal, "normal"}, {TEstilo::comp17, "comp17"}});
}

// The expected page of a form: one cell a line, as Celulas writes them ('#' starts a comment).
// {DD}, {MES}, {AAAA} and {AA} stand for today's date; {x120} for 120 letters x.
inline QStringList Esperado(const QString &nome)
{
    const TDateTime hoje = Date();
    QStringList r;
    for (QString l : leiaute_teste::LinhasEsperadas(QStringLiteral(ERP_PAGINAS_DIR "/") + nome)) {
        l.replace(QStringLiteral("{DD}"), FormatDateTime(QStringLiteral("dd"), hoje));
        l.replace(QStringLiteral("{MES}"), MesExtenso(MonthOf(hoje)));
        l.replace(QStringLiteral("{AAAA}"), FormatDateTime(QStringLiteral("yyyy"), hoje));
        l.replace(QStringLiteral("{AA}"), FormatDateTime(QStringLiteral("yy"), hoje));
        const QRegularExpression enche(QStringLiteral("\\{(.)(\\d+)\\}"));
        for (auto m = enche.match(l); m.hasMatch(); m = enche.match(l))
            l.replace(m.capturedStart(), m.capturedLength(), QString(m.captured(2).toInt(), m.captured(1).at(0)));
        r << l;
    }
    return r;
}

// A page as its runs of item (I), filler (x, X), asterisk (*), observation (o) and observation
// block (b, from "Obs:") lines in column
// `coluna`, the line of a continuation mark (C) and the text of the weight total at (linha, total).
inline QString Resumo(const erp::print::Page &p, int coluna, int linha, int total)
{
    QStringList runs;
    QChar tipo;
    int ini = 0, fim = 0;
    auto fecha = [&] {
        if (!tipo.isNull())
            runs << (ini == fim ? QStringLiteral("%1%2").arg(tipo).arg(ini) : QStringLiteral("%1%2-%3").arg(tipo).arg(ini).arg(fim));
    };
    QString peso, continua;
    std::vector<erp::print::Cell> cs = p.cells();
    std::stable_sort(cs.begin(), cs.end(), [](const auto &a, const auto &b) { return a.line < b.line; });
    for (const erp::print::Cell &cell : cs) {
        if (cell.line == linha && cell.column == total)
            peso = cell.text.trimmed();
        if (cell.text == QLatin1String("CONTINUA..."))
            continua = QStringLiteral(" C%1").arg(cell.line);
        if (cell.column != coluna)
            continue;
        QChar t = QLatin1Char('I');
        for (QChar k : {QLatin1Char('x'), QLatin1Char('X'), QLatin1Char('*'), QLatin1Char('o')})
            if (cell.text == QString(cell.text.size(), k))
                t = k;
        if (cell.text.startsWith(QLatin1String("Obs:"), Qt::CaseInsensitive))
            t = QLatin1Char('b');
        else if (cell.text.startsWith(QLatin1Char('o')) && QString(cell.text).remove(QLatin1Char('o')).remove(QLatin1Char('*')).isEmpty())
            t = QLatin1Char('o');  // a last observation row padded with asterisks
        if (t == tipo && cell.line == fim + 1) {
            fim = cell.line;
        } else {
            fecha();
            tipo = t;
            ini = fim = cell.line;
        }
    }
    fecha();
    return runs.join(QLatin1Char(' ')) + continua + QStringLiteral(" | ") + peso;
}

class Certificados : public UiDataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        static bool feito = false;
        if (std::exchange(feito, true))
            return;
        erp::test::sql(leiaute_teste::Demo(QStringLiteral(ERP_DEMO_DIR "/notas_certificado.sql")));
    }

    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        erp::shell::DefineTabelaExportacoes(Leiautes());
    }
    void TearDown() override
    {
        if (F_eDoc)
            F_eDoc->Free();
        delete form;
        EXPECT_TRUE(previa->allAnswered());
        UiDataBaseTest::TearDown();
    }

    // The print set-up of invoice `nota` as the user leaves it before printing.
    TDialogo &Form(qint64 nota)
    {
        form = CreateForm<TDialogo>(Application);
        form->SequencialNotaSaida = nota;
        form->CodigoEmpresa = 97;
        form->edSerie->SetText(QStringLiteral("1"));
        form->edGrau1->SetText(QStringLiteral("-18"));
        form->edVias->SetValue(3);
        form->AdrockDateTimeEdit3->SetText(QStringLiteral("10:30"));
        form->edNumeroLacre->SetText(QStringLiteral("L-5521"));
        form->edPlaca->SetText(QStringLiteral("MLK4J21"));
        form->RDprint1.DefinirSaida(saida);
        form->RDprint1.DefinirDialogos(previa);
        return *form;
    }
    // Prints with the configured names set to these exports (`guia` for a transit guide).
    void Imprime(TDialogo &d, const char *leiaute, bool guia = false)
    {
        Local(QStringLiteral("UPDATE erp.config_erp SET %1 = '%2'")
                  .arg(guia ? QStringLiteral("imprime_guia_transito") : QStringLiteral("imprime_certificado_inspecao"),
                       QString::fromLatin1(leiaute)));
        saida->clear();
        d.rgTipoDocumento->SetItemIndex(guia ? 0 : 1);
        d.B_VisualizaClick(d.B_Imprime);  // the set-up is not shown: its button's handler
    }
    const std::vector<erp::print::Page> &Paginas() { return saida->pages(); }
    // Every page of the last print as Resumo shows it.
    QStringList Resumos(int coluna, int linha, int total)
    {
        QStringList r;
        for (const erp::print::Page &p : Paginas())
            r << Resumo(p, coluna, linha, total);
        return r;
    }
    // What the last print job reported of cells over one another or off the form.
    QStringList Diagnosticos() const
    {
        QStringList r;
        for (const erp::print::Diagnostic &g : saida->lastJob().diagnostics())
            r << QStringLiteral("%1 %2|%3 %4 / %5").arg(int(g.kind)).arg(g.line).arg(g.column).arg(g.text, g.other);
        return r;
    }
    // The print set-up of one case closed before the next one opens its own.
    void FechaForm()
    {
        delete form;
        form = nullptr;
    }

    // An invoice of `itens` lines without a product (one report row each, weighing 1, 2, ...) and
    // one product line of no weight that decides the form (edible: it prints last, under its
    // certificate description; inedible: first, as "CORTE").
    void NotaDeItens(int itens, bool comestivel = true)
    {
        Local("DELETE FROM erp_mat.item_nota_servico WHERE sequencial_nota_saida = 9790");
        Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie, "
              "codigo_cliente, data_emissao, situacao) VALUES (9790, 'M', 97, 4790, 'NFe', '1', 9701, DATE '2026-12-18', 'I') "
              "ON CONFLICT DO NOTHING");
        Local(QStringLiteral("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, "
                             "codigo_produto, descricao, codigo_unidade_medida, quantidade, peso) "
                             "SELECT 979000 + i, 9790, 'P', NULL, 'ITEM ' || lpad(i::text, 2, '0'), 'KG', 1, i "
                             "FROM generate_series(1, %1) i")
                  .arg(itens));
        Local(QStringLiteral("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, "
                             "codigo_produto, descricao, codigo_unidade_medida, quantidade, peso) "
                             "VALUES (979999, 9790, 'P', %1, 'CORTE', 'KG', 0, 0)")
                  .arg(comestivel ? 9701 : 9706));
    }

    // The set-up of a NotaDeItens invoice of `linhas` report rows with this observation typed.
    TDialogo &FormDeLinhas(int linhas, const QString &observacao, bool comestivel = true)
    {
        NotaDeItens(linhas - 1, comestivel);
        TDialogo &d = Form(9790);
        d.Memo1->SetText(observacao);
        return d;
    }

    std::shared_ptr<erp::print::RecordingOutput> saida = std::make_shared<erp::print::RecordingOutput>();
    std::shared_ptr<ScriptedPrintDialogs> previa = std::make_shared<ScriptedPrintDialogs>();
    TDialogo *form = nullptr;
};

}  // namespace certificados_teste

using namespace certificados_teste;
