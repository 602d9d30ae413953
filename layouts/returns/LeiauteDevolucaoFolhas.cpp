#include "LeiauteDevolucaoFolhas.h"

#include "Rotinas.h"
#include "TField.h"
#include "TRDprint.h"

namespace devolucao {

namespace {

// The returned invoices' body observations, in pieces of 130.
const char *const kObservacoesCorpo = R"SQL(
SELECT substr(ns.observacoes_corpo, p.inicio, 130) observacao
  FROM erp_ven.devolucao_cliente_nota dcn
  JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = dcn.sequencial_nota_saida
  CROSS JOIN (VALUES (1), (131), (261)) p (inicio)
 WHERE dcn.id_devolucao_cliente = :id AND length(ns.observacoes_corpo) >= p.inicio
 ORDER BY dcn.id_devolucao_cliente_nota, p.inicio
)SQL";

}  // namespace

LeiauteDevolucaoFolhas::LeiauteDevolucaoFolhas(TF_Devolucao_Nota_Saida &t, TRDprint &printer, const Modelo &m, const Folhas &f)
    : LeiauteDevolucao(t, printer, m), folhas(f)
{
}

bool LeiauteDevolucaoFolhas::Grava() const
{
    return S("SITUACAO") != QLatin1String("I") && S("SITUACAO") != QLatin1String("C")
           && S("SITUACAO_DEVOLUCAO") != QLatin1String("C");  // a cancelled return stays cancelled
}

void LeiauteDevolucaoFolhas::ImprimeDevolucao()
{
    folha = total = 1;
    naFolha = 0;
    transportado = 0;
    LeiauteDevolucao::ImprimeDevolucao();
    if (folhas.registro)
        Poe("registro", QString::fromUtf8(folhas.registro));
}

void LeiauteDevolucaoFolhas::Itens()
{
    observacoes.Close();
    observacoes.SQL.SetText(QString::fromUtf8(kObservacoesCorpo));
    observacoes.ParamByName(QStringLiteral("id"))->SetAsLargeInt(folhas.observacoesCorpo
                                                                     ? devolucoes.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsLargeInt()
                                                                     : 0);
    observacoes.Open();
    produtos = 0;
    LeiauteDevolucao::Itens();
}

void LeiauteDevolucaoFolhas::LinhaProduto(TQuery &item)
{
    if (produtos++ == 0) {  // the sheets the band takes
        const int linhas = itens.RecordCount() + observacoes.RecordCount();
        total = linhas <= folhas.linhasPrimeira ? 1 : 1 + (linhas - folhas.linhasPrimeira + folhas.linhas - 1) / folhas.linhas;
    }
    Reserva();
    ImprimeProduto(item);
    transportado += item.FieldByName(QStringLiteral("VALOR_TOTAL_PRODUTO"))->AsFloat();
    proxima = linha + 1;
}

// Below the products, the discounts and the returned invoices' body observations (split at their
// carriage returns, a row each however many lines it takes), on as many sheets as they need.
void LeiauteDevolucaoFolhas::ImprimeProduto(TQuery &item) { LeiauteDevolucao::LinhaProduto(item); }

void LeiauteDevolucaoFolhas::LinhaPercentual(TQuery &item)
{
    auto v = [&](const char *campo) { return item.FieldByName(QString::fromLatin1(campo))->AsFloat(); };
    Poe("item_codigo", F(item, "CODIGO_PRODUTO"), linha);
    Poe("item_descricao", F(item, "DESCRICAO_PRODUTO"), linha);
    Poe("item_st", F(item, "CODIGO_SITUACAO_TRIBUTARIA"), linha);
    Poe("item_unidade", F(item, "CODIGO_UNIDADE_MEDIDA"), linha);
    Poe("item_quantidade", M("##0.000#", v("QUANTIDADE")), linha);
    Poe("item_unitario", M("###,###,##0.00", v("VALOR_UNITARIO")), linha);
    Poe("item_total", M("###,###,##0.00", v("VALOR_TOTAL_PRODUTO")), linha);
    TField *aliquota = item.FieldByName(QStringLiteral("ALIQUOTA_ICMS"));
    Poe("item_icms", aliquota->IsNull() ? QStringLiteral("%") : M("0%", aliquota->AsFloat()), linha);
}

void LeiauteDevolucaoFolhas::Observacoes()
{
    Descontos();
    for (observacoes.First(); !observacoes.Eof(); observacoes.Next()) {
        Reserva();
        QString texto = RetiraCaracteresEspeciais(F(observacoes, "OBSERVACAO"));
        texto.remove(QLatin1Char('\n'));
        const QStringList pedacos = texto.split(QLatin1Char('\r'));
        for (int i = 0; i < pedacos.size(); ++i)
            Poe("obs_corpo", pedacos[i], i > 0 ? ++linha : linha);
        ++linha;
    }
}

int LeiauteDevolucaoFolhas::AbaixoDosProdutos() const { return produtos ? proxima : C("item_codigo").linha; }

void LeiauteDevolucaoFolhas::Descontos()
{
    linha = AbaixoDosProdutos();
    for (itens.First(); !itens.Eof(); itens.Next()) {
        if (!F(itens, "CODIGO_PRODUTO").isEmpty())
            continue;
        Reserva();
        Poe("desconto_descricao", F(itens, "DESCRICAO_PRODUTO").left(40), linha);
        const double desconto = itens.FieldByName(QStringLiteral("VALOR_DESCONTO"))->AsFloat();
        if (desconto > 0)
            Poe("desconto_valor", M("#,0.00;0", desconto), linha);
        ++linha;
    }
}

void LeiauteDevolucaoFolhas::Transportador()
{
    LeiauteDevolucao::Transportador();
    Poe("marca", QStringLiteral("KORMALT"));
}

void LeiauteDevolucaoFolhas::Canhoto()
{
    if (total > 1)
        Poe("folha", NotaFolha(total, false));
    CanhotoFolha();
}

void LeiauteDevolucaoFolhas::CanhotoFolha() { Poe("numero_canhoto", M("000000", numero)); }

QString LeiauteDevolucaoFolhas::NotaFolha(int n, bool continua) const
{
    return QStringLiteral("Folha %1 / %2").arg(n, 2, 10, QLatin1Char('0')).arg(total, 2, 10, QLatin1Char('0'))
           + (continua ? QStringLiteral(" - Continua...") : QString());
}

void LeiauteDevolucaoFolhas::LinhaTransporte(bool entrada, int l)
{
    if (entrada)
        Poe("transporte_entrada", QStringLiteral("DE TRANSPORTE .....  ") + M("###,##0.00", transportado), l);
    else
        Poe("transporte_saida", QStringLiteral("A TRANSPORTAR....    ") + M("##,###,##0.00", transportado), l);
}

void LeiauteDevolucaoFolhas::Reserva(int linhas, bool fecha)
{
    if (fecha && naFolha >= (folha == 1 ? folhas.linhasPrimeira : folhas.linhas)) {
        FechaFolha();
        naFolha = 0;
    }
    naFolha += linhas;
}

void LeiauteDevolucaoFolhas::FechaFolha()
{
    LinhaTransporte(false, linha);
    Poe("autorizacao", QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"));
    for (const Asteriscos &a : folhas.asteriscos)
        rd.Imp(a.linha, a.coluna, QString::fromLatin1(a.texto.data(), qsizetype(a.texto.size())));
    Poe("folha_continua", NotaFolha(folha, true));
    if (folhas.registro)
        Poe("registro", QString::fromUtf8(folhas.registro));
    CanhotoFolha();
    rd.Novapagina();
    ++folha;
    Cabecalho();
    linha = C("transporte_entrada").linha;
    if (transportado > 0)
        LinhaTransporte(true, linha);
    ++linha;
}

}  // namespace devolucao
