#include "LeiauteDevolucaoNumerada.h"
#include "TextosNota.h"

#include "Format.h"
#include "TField.h"
#include "TParams.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Texto.h"

namespace devolucao {

using saida::Celula;

namespace {

// The returned products only (the discounts of the returned invoices are not on this form).
const QString kItens = ProdutosDevolvidos() + QString::fromUtf8(kOrdemDeEntrada);

// The incoming invoice's taxed ICMS rows.
const char *const kTributos = R"SQL(
SELECT DISTINCT codigo_natureza_operacao, base_calculo, aliquota, imposto_creditado, substr(observacoes, 1, 20) observacao
  FROM erp_mat.tributacao_entrada
 WHERE sequencial_nota_entrada = :sequencial_nota_entrada AND tipo_imposto = 1 AND codigo_tipo_tributacao = 3
)SQL";

}  // namespace

LeiauteDevolucaoNumerada::LeiauteDevolucaoNumerada(TF_Devolucao_Nota_Saida &t, TRDprint &printer, const Modelo &m,
                                                   const Numeracao &n)
    : LeiauteDevolucao(t, printer, m), numeracao(n)
{
}

void LeiauteDevolucaoNumerada::ImprimeDevolucao()
{
    Cabecalho();
    Itens();
    Observacoes();
    VerificaLimite();  // the products the form has lines for, none over the observation
    Totais();
    Transportador();
    Tributos();
    Poe("numero_canhoto", M("0", numero));
}

bool LeiauteDevolucaoNumerada::Grava() const
{
    const QString situacao = S("SITUACAO");
    return situacao != QLatin1String("I") && (numeracao.canceladaGrava || situacao != QLatin1String("C"));
}

bool LeiauteDevolucaoNumerada::Sorteia() const
{
    return RetornaConfiguracao(QStringLiteral("controla_formulario")).toInt() == 0 && S("SITUACAO") != QLatin1String("I");
}

// Controlled forms, or an incoming invoice already printed: the incoming invoice's number.
// Otherwise the company's next one, drawn under the sequence's lock; the states are read again
// there, since another run may have printed the return since the selection was read. A return
// printed without being recorded (a cancelled incoming invoice on a form that does not record it)
// shows the next number without holding it.
LeiauteDevolucaoNumerada::Impressao LeiauteDevolucaoNumerada::Prepara(leiaute::NumeracaoFormulario &n)
{
    if (!Sorteia())
        return {V("NOTA_ENTRADA"), Grava()};
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT ne.situacao FROM erp_ven.devolucao_cliente d"
                                 " JOIN erp_mat.nota_entrada ne ON ne.sequencial_nota_entrada = d.sequencial_nota_entrada"
                                 " WHERE d.id_devolucao_cliente = :id"));
    const qint64 id = devolucoes.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsLargeInt();
    q.ParamByName(QStringLiteral("id"))->SetAsLargeInt(id);
    q.Open();
    const QString situacao = q.IsEmpty() ? S("SITUACAO") : q.FieldByName(QStringLiteral("SITUACAO"))->AsString().trimmed();
    q.Close();
    const bool grava = situacao != QLatin1String("I") && (numeracao.canceladaGrava || situacao != QLatin1String("C"));
    if (situacao == QLatin1String("I"))
        return {V("NOTA_ENTRADA"), false};
    return Proxima(n, grava, false);
}

void LeiauteDevolucaoNumerada::Cabecalho()
{
    LeiauteDevolucao::Cabecalho();
    Poe("numero_simples", M("0", numero));
}

void LeiauteDevolucaoNumerada::Itens()
{
    itens.Close();
    itens.SQL.SetText(kItens);
    itens.ParamByName(QStringLiteral("id_devolucao_cliente"))->SetAsLargeInt(
        devolucoes.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsLargeInt());
    itens.Open();
    linha = C("item_descricao").linha;
    corpo = 0;
    for (itens.First(); !itens.Eof(); itens.Next(), ++linha, ++corpo)
        LinhaProduto(itens);
}

void LeiauteDevolucaoNumerada::LinhaProduto(TQuery &item)
{
    auto v = [&](const char *campo) { return item.FieldByName(QString::fromLatin1(campo))->AsFloat(); };
    Poe("item_codigo", M("#######", v("CODIGO_PRODUTO")), linha);
    Poe("item_descricao", F(item, "DESCRICAO_PRODUTO").left(53), linha);
    Poe("item_peso", M("#,###,###.000", v("PESO")), linha);
    Poe("item_st", F(item, "CODIGO_SITUACAO_TRIBUTARIA"), linha);
    Poe("item_unidade", F(item, "CODIGO_UNIDADE_MEDIDA").left(3), linha);
    Poe("item_quantidade", M("00#.###", v("QUANTIDADE")), linha);
    Poe("item_unitario", M("###,###,##0.00", v("VALOR_UNITARIO")), linha);
    Poe("item_total", M("###,###,##0.00", v("VALOR_TOTAL_PRODUTO")), linha);
    Poe("item_icms", M(numeracao.mascaraAliquota, v("ALIQUOTA_ICMS")), linha);
}

void LeiauteDevolucaoNumerada::Observacoes()
{
    const QString texto = JuntaLinhas(S("OBSERVACAO_DEVOLUCAO"));
    if (texto.size() <= 120) {
        Poe("observacao", texto);
        return;
    }
    Poe("observacao", texto.left(150));
    Poe("observacao_resto", texto.mid(150, 300));
}

void LeiauteDevolucaoNumerada::Transportador()
{
    LeiauteDevolucao::Transportador();
    Poe("volumes_constante", QStringLiteral("0"));
    Poe("peso_bruto_simples", M("###.000", V("PESO_BRUTO")));
    Poe("peso_liquido_simples", M("###.000", V("PESO_LIQUIDO")));
}

void LeiauteDevolucaoNumerada::Tributos()
{
    Poe("tributos_titulo", QString::fromLatin1(saida::kTituloResumo));
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(kTributos));
    q.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsLargeInt(
        devolucoes.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt());
    q.Open();
    const Celula &c = C("tributo_natureza");
    for (int l = c.linha; !q.Eof() && l < c.linha + c.linhas; ++l, q.Next()) {
        auto v = [&](const char *campo) { return q.FieldByName(QString::fromLatin1(campo))->AsFloat(); };
        Poe("tributo_natureza", F(q, "CODIGO_NATUREZA_OPERACAO"), l);
        Poe("tributo_base", M("#,###,##0.00", v("BASE_CALCULO")), l);
        Poe("tributo_observacao", F(q, "OBSERVACAO"), l);
        Poe("tributo_imposto", M("#,###,##0.00", v("IMPOSTO_CREDITADO")), l);
        Poe("tributo_aliquota", M("##0.00", v("ALIQUOTA")), l);
    }
}

}  // namespace devolucao
