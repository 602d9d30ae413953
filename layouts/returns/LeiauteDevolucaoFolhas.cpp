#include "LeiauteDevolucaoFolhas.h"

#include "Celulas.h"
#include "DateTime.h"
#include "Format.h"
#include "Rotinas.h"
#include "TField.h"
#include "TRDprint.h"
#include "U_ERP_Texto.h"

#include <QRegularExpression>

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

// A row: the caption (:referencia) followed by the returned invoices' numbers joined by "/".
const char *const kNotasDevolvidas = R"SQL(
SELECT 2 parte, :referencia || string_agg(ns.nota_saida::text, '/' ORDER BY ns.nota_saida) observacao
  FROM erp_ven.devolucao_cliente_nota dn JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = dn.sequencial_nota_saida
 WHERE dn.id_devolucao_cliente = :id
)SQL";

}  // namespace

LeiauteDevolucaoFolhas::LeiauteDevolucaoFolhas(TF_Devolucao_Nota_Saida &t, TRDprint &printer, const Modelo &m, const Folhas &f)
    : LeiauteDevolucao(t, printer, m), folhas(f)
{
}

bool LeiauteDevolucaoFolhas::Grava() const
{
    auto em = [](const char *estados, const QString &situacao) {
        return !situacao.isEmpty() && QString::fromLatin1(estados).contains(situacao);
    };
    return !em(folhas.naoGravaEntrada, S("SITUACAO")) && !em(folhas.naoGravaDevolucao, S("SITUACAO_DEVOLUCAO"));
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
    const bool textos = folhas.observacoesIcms || folhas.referencia;
    observacoes.Close();
    observacoes.SQL.SetText(textos ? ConsultaTextos() : QString::fromUtf8(kObservacoesCorpo));
    observacoes.ParamByName(QStringLiteral("id"))->SetAsLargeInt(folhas.observacoesCorpo || textos
                                                                     ? devolucoes.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsLargeInt()
                                                                     : 0);
    if (folhas.referencia)
        observacoes.ParamByName(QStringLiteral("referencia"))->SetAsString(QString::fromUtf8(folhas.referencia));
    observacoes.Open();
    produtos = 0;
    if (folhas.estimativa == 0) {
        LeiauteDevolucao::Itens();
        return;
    }
    AbreItens();
    // A line a row, two more for a product observation over 30 characters, one for a shorter one.
    int estimadas = observacoes.RecordCount();
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const int n = int(F(itens, "OBSERVACAO").size());
        estimadas += 1 + (n > 30 ? 2 : n > 0 ? 1 : 0);
    }
    total = (estimadas + folhas.estimativa - 1) / folhas.estimativa;
    linha = C("transporte_entrada").linha - 1;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        ++linha;
        LinhaProduto(itens);
    }
    for (observacoes.First(); !observacoes.Eof(); observacoes.Next()) {
        ++linha;
        const QStringList pedacos = PedacosDaLinha(observacoes, folhas.texto);
        Reserva(int(pedacos.size()), folha < total);
        for (const QString &p : pedacos)
            Poe(folhas.texto, p, ++linha);
    }
    // A band that reached the return's observation goes on on a further sheet.
    if (linha >= C("observacao_devolucao").linha) {
        ++linha;
        FechaFolha();
    }
}

QString LeiauteDevolucaoFolhas::ConsultaTextos() const
{
    QStringList partes;
    if (folhas.observacoesIcms)
        partes << QStringLiteral("SELECT DISTINCT 1 parte, ig.observacao::text observacao") + OrigemProdutosDevolvidos()
                      + QStringLiteral(" WHERE dn.id_devolucao_cliente = :id AND ig.observacao IS NOT NULL");
    if (folhas.referencia)
        partes << QString::fromUtf8(kNotasDevolvidas);
    return QStringLiteral("SELECT observacao FROM (") + partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") t ORDER BY parte, observacao");
}

QStringList LeiauteDevolucaoFolhas::PedacosDaLinha(TQuery &linhaBanda, const char *celula) const
{
    if (!celula)
        return {};
    return LeiauteDevolucao::Pedacos(JuntaLinhas(F(linhaBanda, "OBSERVACAO")), C(celula).largura, folhas.pedacos);
}

void LeiauteDevolucaoFolhas::LinhaProduto(TQuery &item)
{
    const QStringList pedacos = PedacosDaLinha(item, folhas.observacao);
    if (folhas.ultimaLinha > 0) {
        if (linha + int(pedacos.size()) > folhas.ultimaLinha)
            FechaFolha();
    } else if (folhas.estimativa > 0) {
        Reserva(1 + int(pedacos.size()), folha < total);
    } else {
        if (produtos == 0) {  // the sheets the band takes
            const int linhas = itens.RecordCount() + observacoes.RecordCount();
            total = linhas <= folhas.linhasPrimeira ? 1 : 1 + (linhas - folhas.linhasPrimeira + folhas.linhas - 1) / folhas.linhas;
        }
        Reserva();
    }
    ++produtos;
    PoeProduto(item, "item_", linha);
    for (const QString &p : pedacos)
        Poe(folhas.observacao, p, ++linha);
    transportado += item.FieldByName(QStringLiteral("VALOR_TOTAL_PRODUTO"))->AsFloat();
    proxima = linha + 1;
}


// Below the products, the discounts and the returned invoices' body observations (split at their
// carriage returns, a row each however many lines it takes), on as many sheets as they need.
void LeiauteDevolucaoFolhas::Observacoes()
{
    if (folhas.estimativa == 0) {  // by the estimate the band holds its rows without a product itself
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
    if (Tem("observacao_devolucao"))
        ObservacaoDevolucao("observacao_devolucao");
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
    if (folhas.declaracao)
        PoeLinhas("declaracao", folhas.declaracao());
    Poe("numero_final", M("000000", numero));
    CanhotoFolha();
}

void LeiauteDevolucaoFolhas::CanhotoFolha()
{
    Poe("numero_canhoto", M("000000", numero));
    Poe("canhoto_seis", saida::SeisUltimosDigitos(numero));
    if (const DadosCanhoto *c = folhas.canhoto) {
        Poe("canhoto_cliente", QString::fromUtf8(c->cliente) + S("RAZAO_SOCIAL_CLIENTE"));
        Poe("canhoto_valor", QString::fromUtf8(c->valor) + M(c->mascara, V("VALOR_TOTAL")));
    }
}

QString LeiauteDevolucaoFolhas::NotaFolha(int n, bool continua) const
{
    return QString::fromUtf8(folhas.nota).arg(n, 2, 10, QLatin1Char('0')).arg(total, 2, 10, QLatin1Char('0'))
           + (continua ? QString::fromUtf8(folhas.continua) : QString());
}

void LeiauteDevolucaoFolhas::Cabecalho()
{
    LeiauteDevolucao::Cabecalho();
    Poe(folha == 1 ? "emissao_primeira" : "emissao_continuacao", saida::DataCampo(devolucoes, "DATA_EMISSAO"));
    const QString cep = S("CEP_CLIENTE"), digitos = QString(cep).remove(QRegularExpression(QStringLiteral("\\D")));
    Poe("cep_folha", folha == 1 ? cep : digitos.left(5) + QLatin1Char('-') + digitos.mid(5, 3));
    if (folha == 1)
        Poe("hora_folha", FormatDateTime(QStringLiteral("hh:nn:ss"), Now()));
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
    if (fecha && folhas.ultimaLinha == 0 && naFolha >= (folha == 1 ? folhas.linhasPrimeira : folhas.linhas)) {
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
    Poe("diversas", QStringLiteral("DIVERSAS"));
    Poe("numero_folha", saida::SeisUltimosDigitos(numero));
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
