#include "HistoricoPagamento.h"

#include "DateTime.h"
#include "Dialogs.h"
#include "Forms.h"
#include "Format.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Relatorio_Default.h"

#include <QPainter>

namespace {

// The columns every source gives, in this order.
const char *kHistorico = R"(/*PRG #4044*/
SELECT h.* FROM (
SELECT 0 AS estorno, 'Aprovado'::varchar(30) AS situacao, pagamento_titulo.data::date AS data,
  pagamento_titulo.usuario, pagamento_titulo.data_criacao, pagamento_titulo.codigo_tipo_baixa,
  coalesce(cc.codigo_banco, 0)::text AS codigo_banco, coalesce(cc.codigo_agencia, '0') AS codigo_agencia,
  coalesce(cc.numero_conta, '0') AS numero_conta,
  CASE WHEN m.sequencial_movimento_bancario IS NULL THEN '0'
       ELSE '(' || coalesce(m.codigo_especie_movimento, '') || ') ' || m.documento END AS documento,
  ind.cifra,
  coalesce(pagamento_titulo.acrescimo1, 0) + coalesce(pagamento_titulo.acrescimo2, 0) AS acrescimos,
  coalesce(pagamento_titulo.desconto1, 0) + coalesce(pagamento_titulo.desconto2, 0) AS descontos,
  coalesce(pagamento_titulo.valor_liquido, 0) AS valor_liquido, coalesce(pagamento_titulo.valor_bruto, 0) AS valor_bruto,
  CASE WHEN m.situacao = 'C' THEN '*' ELSE '' END AS conciliado,
  coalesce(pagamento_titulo.valor_cotacao, 0) AS valor_cotacao, pagamento_titulo.observacao
FROM erp_fin.pagamento_titulo
LEFT JOIN erp_fin.movimento_bancario m ON m.sequencial_movimento_bancario = pagamento_titulo.sequencial_movimento_bancario
LEFT JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = m.sequencial_conta_corrente
LEFT JOIN erp_fin.indice ind ON ind.codigo_indice = pagamento_titulo.moeda_pagamento
WHERE pagamento_titulo.sequencial_titulo_pagar = :SEQUENCIAL
/*FILTRO*/
UNION ALL
SELECT 0, 'Aprovado', pf.data::date, pf.usuario, pf.data_criacao, pf.codigo_tipo_baixa, '0', '', '0',
  '(' || coalesce(e.codigo_especie, '') || ') ' || coalesce(t.numero_titulo, ''),
  (SELECT i.cifra FROM erp_fin.indice i WHERE i.codigo_indice =
     CASE WHEN t.codigo_indice = cfg.moeda_estrangeira1 THEN cfg.moeda_estrangeira1 ELSE cfg.moeda_nacional END),
  coalesce(pf.acrescimo1, 0) + coalesce(pf.acrescimo2, 0), coalesce(pf.desconto1, 0) + coalesce(pf.desconto2, 0),
  coalesce(pf.valor_liquido, 0), coalesce(pf.valor_bruto, 0), '', 0, pf.observacao
FROM erp_fin.pagamento_fatura pf
JOIN erp_fin.titulo_pagar t ON t.sequencial_titulo_pagar = pf.sequencial_titulo_pagar
LEFT JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo
LEFT JOIN LATERAL (SELECT moeda_nacional, moeda_estrangeira1 FROM erp.config_erp LIMIT 1) cfg ON true
WHERE pf.sequencial_titulo_pagar = :SEQUENCIAL
UNION ALL
SELECT r.estorno, 'Aprovado', r.data::date, r.usuario, r.data_criacao, p.codigo_tipo_baixa,
  coalesce(cc.codigo_banco, 0)::text, coalesce(cc.codigo_agencia, '0'), coalesce(cc.numero_conta, '0'),
  CASE WHEN m.sequencial_movimento_bancario IS NULL THEN '0'
       ELSE '(' || coalesce(m.codigo_especie_movimento, '') || ') ' || m.documento END,
  ind.cifra, coalesce(p.acrescimo1, 0) + coalesce(p.acrescimo2, 0), coalesce(p.desconto1, 0) + coalesce(p.desconto2, 0),
  coalesce(p.valor_liquido, 0), coalesce(p.valor_bruto, 0), CASE WHEN m.situacao = 'C' THEN '*' ELSE '' END,
  coalesce(p.valor_cotacao, 0), NULL
FROM erp_fin.estorno_pagamento ep
JOIN erp_fin.estorno_pagamento_titulo p ON p.id_estorno_pagamento = ep.id_estorno_pagamento
CROSS JOIN LATERAL (
  SELECT 0 AS estorno, ep.id_movimento_estornado AS movimento, mo.data, mo.usuario, mo.data_criacao
    FROM erp_fin.movimento_bancario mo WHERE mo.sequencial_movimento_bancario = ep.id_movimento_estornado
  UNION ALL
  SELECT 1, ep.id_movimento_gerado, ep.data, ep.usuario, ep.data_criacao) r
LEFT JOIN erp_fin.movimento_bancario m ON m.sequencial_movimento_bancario = r.movimento
LEFT JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = m.sequencial_conta_corrente
LEFT JOIN erp_fin.indice ind ON ind.codigo_indice = p.moeda_pagamento
WHERE p.sequencial_titulo_pagar = :SEQUENCIAL
) h
ORDER BY h.data, h.data_criacao, h.estorno)";

Currency Valor(TQuery &q, const char *campo)
{
    return q.FieldByName(QString::fromLatin1(campo))->AsCurrency();
}

QString Moeda(Currency v)
{
    return FormatFloat("#,0.00;-#,0.00", v.toDouble());
}

}  // namespace

Currency ConverteParaNacional(Currency valor, Currency cotacao)
{
    // valor x cotação, both to the fourth decimal: the product to the cent, half away from zero.
    const __int128 p = __int128(valor.raw()) * cotacao.raw();  // 1e-8
    const __int128 meio = 500000;                                 // half a cent in 1e-8
    const __int128 centavos = (p >= 0 ? p + meio : p - meio) / 1000000;
    return Currency::fromRaw(qint64(centavos * 100));
}

QString TextoEmAberto(const HistoricoPagamento &h)
{
    QString t = Moeda(h.ValorAberto);
    if (!h.Estrangeiro)
        return t;
    if (!h.CifraTitulo.isEmpty())
        t = h.CifraTitulo + QLatin1Char(' ') + t;
    if (h.Cotacao == Currency())
        return t + QStringLiteral(" (sem cotação do dia para converter em ") + h.CifraNacional + QLatin1Char(')');
    return t + QStringLiteral(" = ") + h.CifraNacional + QLatin1Char(' ') + Moeda(h.ValorAbertoNacional) +
           QStringLiteral(" à cotação de ") + FormatFloat("#,0.0000", h.Cotacao.toDouble());
}

QString SqlHistoricoPagamento()
{
    return QString::fromUtf8(kHistorico);
}

HistoricoPagamento LeHistoricoPagamento(qint64 titulo, const QDate &hoje, bool semModalidade)
{
    HistoricoPagamento h;
    TQuery q;
    QString sql = SqlHistoricoPagamento();
    if (semModalidade)
        sql.replace(QStringLiteral("/*FILTRO*/"), QStringLiteral("AND pagamento_titulo.id_titulo_pagar_modalidade is null"));
    q.SQL.SetText(sql);
    q.ParamByName("SEQUENCIAL")->SetAsLargeInt(titulo);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        auto F = [&q](const char *n) { return q.FieldByName(QString::fromLatin1(n)); };
        LinhaHistoricoPagamento l;
        l.Estorno = F("ESTORNO")->AsInteger();
        l.Situacao = F("SITUACAO")->AsString();
        l.Conciliado = F("CONCILIADO")->AsString();
        l.Cifra = F("CIFRA")->AsString();
        l.Documento = F("DOCUMENTO")->AsString();
        l.Observacao = F("OBSERVACAO")->AsString();
        l.Usuario = F("USUARIO")->AsString();
        l.Data = F("DATA")->IsNull() ? QDate() : DateTimeToQDate(F("DATA")->AsDateTime());
        l.DataCriacao = F("DATA_CRIACAO")->IsNull() ? QString()
                                                      : FormatDateTime("dd/mm/yyyy hh:nn:ss", F("DATA_CRIACAO")->AsDateTime());
        l.TipoBaixa = F("CODIGO_TIPO_BAIXA")->AsInteger();
        l.Banco = F("CODIGO_BANCO")->AsString();
        l.Agencia = F("CODIGO_AGENCIA")->AsString();
        l.Conta = F("NUMERO_CONTA")->AsString();
        l.Bruto = Valor(q, "VALOR_BRUTO");
        l.Acrescimos = Valor(q, "ACRESCIMOS");
        l.Descontos = Valor(q, "DESCONTOS");
        l.Liquido = Valor(q, "VALOR_LIQUIDO");
        l.Cotacao = F("VALOR_COTACAO")->AsFloat();
        // a reversal undoes the payment it reverses: it counts against the settled amount
        if (l.Situacao == "Aprovado")
            h.ValorLiquidado = l.Estorno ? h.ValorLiquidado - l.Liquido : h.ValorLiquidado + l.Liquido;
        h.Linhas << l;
    }
    // The open value is the title's, in its own currency, as every reader of it gives it; a title
    // in a foreign currency also shows it in the national one at today's rate of its index.
    TQuery a;
    a.SQL.SetText(QStringLiteral(
        "SELECT erp_fin.pkg_titulo_pagar__valor_aberto(t.sequencial_titulo_pagar, :HOJE) AS aberto, "
        "  t.codigo_indice IS DISTINCT FROM cfg.moeda_nacional AS estrangeiro, "
        "  CASE WHEN t.codigo_indice IS DISTINCT FROM cfg.moeda_nacional "
        "       THEN erp_fin.valor_indice(t.codigo_indice, :HOJE) END AS cotacao, "
        "  (SELECT i.cifra FROM erp_fin.indice i WHERE i.codigo_indice = t.codigo_indice) AS cifra, "
        "  (SELECT i.cifra FROM erp_fin.indice i WHERE i.codigo_indice = cfg.moeda_nacional) AS cifra_nacional "
        "FROM erp_fin.titulo_pagar t LEFT JOIN LATERAL (SELECT moeda_nacional FROM erp.config_erp LIMIT 1) cfg ON true "
        "WHERE t.sequencial_titulo_pagar = :T"));
    a.ParamByName("T")->SetAsLargeInt(titulo);
    a.ParamByName("HOJE")->SetAsDateTime(QDateToDateTime(hoje));
    a.Open();
    if (!a.IsEmpty()) {
        h.Existe = true;
        h.ValorAberto = a.FieldByName("ABERTO")->AsCurrency();
        h.CifraTitulo = a.FieldByName("CIFRA")->AsString();
        h.CifraNacional = a.FieldByName("CIFRA_NACIONAL")->AsString();
        h.Estrangeiro = a.FieldByName("ESTRANGEIRO")->AsBoolean();
        if (h.Estrangeiro && !a.FieldByName("COTACAO")->IsNull()) {
            h.Cotacao = a.FieldByName("COTACAO")->AsCurrency();
            h.ValorAbertoNacional = ConverteParaNacional(h.ValorAberto, h.Cotacao);
        }
    }
    return h;
}

ResumoLiquidado LeResumoLiquidado(qint64 titulo)
{
    // The title's payment currencies other than the national one, the first two by the order in
    // which they were paid.
    TQuery q;
    q.SQL.SetText(QStringLiteral(R"(
WITH cfg AS (SELECT moeda_nacional AS mn, moeda_estrangeira1 AS me1, moeda_estrangeira2 AS me2,
                    coalesce(conta_moeda_internacional, 0) AS cmi FROM erp.config_erp LIMIT 1),
tit AS (SELECT codigo_indice FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = :T),
intl AS (SELECT p.moeda_pagamento AS moeda, row_number() OVER (ORDER BY min(p.sequencial_movimento_bancario), p.moeda_pagamento) AS n
           FROM erp_fin.pagamento_titulo p, cfg
          WHERE p.sequencial_titulo_pagar = :T AND p.moeda_pagamento IS NOT NULL AND p.moeda_pagamento IS DISTINCT FROM cfg.mn
          GROUP BY p.moeda_pagamento),
m AS (SELECT cfg.*, (SELECT moeda FROM intl WHERE n = 1) AS mi1, (SELECT moeda FROM intl WHERE n = 2) AS mi2,
             (SELECT codigo_indice FROM tit) AS ti FROM cfg),
pt AS (SELECT coalesce(p.moeda_pagamento, m.mn) AS moeda, coalesce(p.valor_liquido, 0) AS v
         FROM erp_fin.pagamento_titulo p, m WHERE p.sequencial_titulo_pagar = :T),
pf AS (SELECT coalesce(sum(valor_liquido), 0) AS v FROM erp_fin.pagamento_fatura WHERE sequencial_titulo_pagar = :T)
SELECT m.cmi,
  coalesce((SELECT sum(v) FROM pt WHERE moeda = m.mn), 0)
    + CASE WHEN m.ti IS DISTINCT FROM m.me1 THEN pf.v ELSE 0 END AS n,
  coalesce((SELECT sum(v) FROM pt WHERE moeda = m.me1), 0) + CASE WHEN m.ti = m.me1 THEN pf.v ELSE 0 END AS e1,
  coalesce((SELECT sum(v) FROM pt WHERE moeda = m.me2), 0) + CASE WHEN m.ti = m.me2 THEN pf.v ELSE 0 END AS e2,
  coalesce((SELECT sum(v) FROM pt WHERE moeda = m.mi1), 0) + CASE WHEN m.ti = m.mi1 THEN pf.v ELSE 0 END AS i1,
  coalesce((SELECT sum(v) FROM pt WHERE moeda = m.mi2), 0) + CASE WHEN m.ti = m.mi2 THEN pf.v ELSE 0 END AS i2,
  (SELECT cifra FROM erp_fin.indice WHERE codigo_indice = m.mn) AS cifra_nacional,
  (SELECT cifra FROM erp_fin.indice WHERE codigo_indice = m.me1) AS cifra_estrangeira1,
  (SELECT cifra FROM erp_fin.indice WHERE codigo_indice = m.mi1) AS cifra_internacional1,
  (SELECT cifra FROM erp_fin.indice WHERE codigo_indice = m.mi2) AS cifra_internacional2
FROM m, pf)"));
    q.ParamByName("T")->SetAsLargeInt(titulo);
    q.Open();
    ResumoLiquidado r;
    if (q.IsEmpty())
        return r;
    auto F = [&q](const char *n) { return q.FieldByName(QString::fromLatin1(n)); };
    r.ContaMoedaInternacional = F("CMI")->AsInteger();
    r.Nacional = F("N")->AsCurrency();
    const Currency e1 = F("E1")->AsCurrency(), e2 = F("E2")->AsCurrency();
    const Currency i1 = F("I1")->AsCurrency(), i2 = F("I2")->AsCurrency();
    if (r.ContaMoedaInternacional == 1) {
        r.Estrangeira1 = i1;
        r.Estrangeira2 = i2;
    } else {
        r.Estrangeira1 = e1 != Currency() ? e1 : i1;
        r.Estrangeira2 = e2 != Currency() ? e2 : i2;
    }
    r.CifraNacional = F("CIFRA_NACIONAL")->AsString();
    r.CifraEstrangeira1 = F("CIFRA_ESTRANGEIRA1")->AsString();
    r.CifraInternacional1 = F("CIFRA_INTERNACIONAL1")->AsString();
    r.CifraInternacional2 = F("CIFRA_INTERNACIONAL2")->AsString();
    return r;
}

Currency ValorBaixadoSemModalidade(qint64 titulo, const QDate &hoje)
{
    Currency soma;
    for (const LinhaHistoricoPagamento &l : LeHistoricoPagamento(titulo, hoje, true).Linhas)
        soma = l.Estorno ? soma - l.Bruto : soma + l.Bruto;
    return soma;
}

LegendasResumo LegendasDoResumo(const ResumoLiquidado &r, const QString &cifraTitulo, bool estrangeiro)
{
    LegendasResumo l;
    l.Nacional = QStringLiteral("Liquidado");
    l.Painel = cifraTitulo;
    Q_UNUSED(estrangeiro);
    const bool semInternacional = r.CifraInternacional1.isEmpty() && r.CifraInternacional2.isEmpty();
    auto legenda = [](const QString &cifra) {
        return cifra.isEmpty() ? QString() : QStringLiteral("Liquidado (") + cifra + QStringLiteral(") ");
    };
    if (r.CifraEstrangeira1.isEmpty() && r.ContaMoedaInternacional == 0 && semInternacional)
        return l;
    if (r.ContaMoedaInternacional != 1 && semInternacional) {
        l.Estrangeira1 = legenda(r.CifraEstrangeira1);
        return l;
    }
    l.Painel += QStringLiteral(" (") + r.CifraInternacional1 + QStringLiteral(") ");
    l.Estrangeira1 = legenda(r.CifraInternacional1);
    l.Estrangeira2 = legenda(r.CifraInternacional2);
    return l;
}

TRelatorioHistoricoPagamento::TRelatorioHistoricoPagamento(CabecalhoHistorico cabecalho, HistoricoPagamento historico,
                                                           ResumoLiquidado resumo, LegendasResumo legendas)
    : m_cab(std::move(cabecalho)), m_hist(std::move(historico)), m_resumo(std::move(resumo)),
      m_legendas(std::move(legendas))
{
}

int TRelatorioHistoricoPagamento::QuantidadePaginas()
{
    return std::max(1, int((m_hist.Linhas.size() + kLinhasPorPagina - 1) / kLinhasPorPagina));
}

QPageLayout TRelatorioHistoricoPagamento::LayoutPagina(int)
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

void TRelatorioHistoricoPagamento::DesenhaPagina(QPainter &p, int pagina)
{
    // margins of 6.35 mm (24 px)
    const int esq = 24;
    p.setFont(erp::relatorio::FonteRelatorio(16, true));
    p.drawText(esq + 200, 50, QStringLiteral("Histórico Pagamento"));
    p.setFont(erp::relatorio::FonteRelatorio(10, false));
    int y = 80;
    p.drawText(esq, y, QStringLiteral("Empresa: ") + m_cab.Empresa);
    p.drawText(esq + 400, y, QStringLiteral("N° Título: ") + m_cab.Numero);
    y += 16;
    p.drawText(esq, y, QStringLiteral("Fornecedor: ") + m_cab.Fornecedor);
    y += 16;
    p.drawText(esq, y, QStringLiteral("Vencimento: ") +
                           (m_cab.Vencimento.isValid() ? m_cab.Vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString()));
    p.drawText(esq + 400, y, QStringLiteral("Valor: ") + Moeda(m_cab.Valor));
    y += 24;
    static const int xs[] = {0, 34, 104, 140, 184, 254, 324, 394, 464, 504, 564, 634, 724};
    static const char *titulos[] = {"Conc.", "Data", "Tipo", "Moeda", "Bruto", "Acréscimos", "Descontos",
                                    "Líquido", "Banco", "Agência", "Conta", "Documento", "Usuário"};
    p.setFont(erp::relatorio::FonteRelatorio(8, true));
    for (int i = 0; i < 13; ++i)
        p.drawText(esq + xs[i], y, QString::fromUtf8(titulos[i]));
    y += 14;
    p.setFont(erp::relatorio::FonteRelatorio(8, false));
    const int de = pagina * kLinhasPorPagina;
    for (int i = de; i < std::min<int>(de + kLinhasPorPagina, m_hist.Linhas.size()); ++i) {
        const LinhaHistoricoPagamento &l = m_hist.Linhas[i];
        const QString col[] = {l.Conciliado, l.Data.toString(QStringLiteral("dd/MM/yyyy")), QString::number(l.TipoBaixa),
                               l.Cifra, Moeda(l.Bruto), Moeda(l.Acrescimos), Moeda(l.Descontos), Moeda(l.Liquido),
                               l.Banco, l.Agencia, l.Conta, l.Documento, l.Usuario};
        for (int c = 0; c < 13; ++c)
            p.drawText(esq + xs[c], y, col[c]);
        y += 14;
    }
    if (pagina != QuantidadePaginas() - 1)
        return;
    // summary: a hidden settled line takes no place
    y += 20;
    p.setFont(erp::relatorio::FonteRelatorio(10, false));
    auto linha = [&](const QString &legenda, Currency v) {
        p.drawText(esq + 400, y, legenda);
        p.drawText(esq + 560, y, Moeda(v));
        y += 16;
    };
    linha(QStringLiteral("Original"), m_cab.Valor);
    linha(QStringLiteral("Atualizado"), m_cab.ValorLiquido);
    linha(m_legendas.Nacional, m_resumo.Nacional);
    if (!m_legendas.Estrangeira1.isEmpty())
        linha(m_legendas.Estrangeira1, m_resumo.Estrangeira1);
    p.drawText(esq + 400, y, QStringLiteral("Em Aberto"));
    p.drawText(esq + 560, y, TextoEmAberto(m_hist));
}

void ImprimeHistoricoPagamento(qint64 titulo)
{
    TQuery t;
    t.SQL.SetText(QStringLiteral(
        "SELECT e.razao_social AS empresa, t.numero_titulo, coalesce(c.razao_social, f.razao_social) AS fornecedor, "
        "t.data_vencimento, t.valor, erp_fin.pkg_titulo_pagar__valor_atualizado(t.sequencial_titulo_pagar, now()::date) "
        "AS valor_liquido, i.cifra, t.codigo_indice IS DISTINCT FROM (SELECT moeda_nacional FROM erp.config_erp LIMIT 1) "
        "AS estrangeiro, now()::date AS hoje FROM erp_fin.titulo_pagar t "
        "LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = t.codigo_empresa "
        "LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor "
        "LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = t.codigo_cliente "
        "LEFT JOIN erp_fin.indice i ON i.codigo_indice = t.codigo_indice WHERE t.sequencial_titulo_pagar = :T"));
    t.ParamByName("T")->SetAsLargeInt(titulo);
    t.Open();
    const QDate hoje = t.IsEmpty() ? DateTimeToQDate(Date()) : DateTimeToQDate(t.FieldByName("HOJE")->AsDateTime());
    HistoricoPagamento h = LeHistoricoPagamento(titulo, hoje);
    if (h.Linhas.isEmpty()) {
        MessageDlg(QStringLiteral("Não há Dados para Imprimir! "), mtInformation, {mbOK});
        return;
    }
    CabecalhoHistorico c;
    c.Empresa = t.FieldByName("EMPRESA")->AsString();
    c.Numero = t.FieldByName("NUMERO_TITULO")->AsString();
    c.Fornecedor = t.FieldByName("FORNECEDOR")->AsString();
    c.Vencimento = t.FieldByName("DATA_VENCIMENTO")->IsNull() ? QDate()
                                                             : DateTimeToQDate(t.FieldByName("DATA_VENCIMENTO")->AsDateTime());
    c.Valor = t.FieldByName("VALOR")->AsCurrency();
    c.ValorLiquido = t.FieldByName("VALOR_LIQUIDO")->AsCurrency();
    const ResumoLiquidado r = LeResumoLiquidado(titulo);
    TRelatorioHistoricoPagamento relatorio(c, std::move(h), r,
                                           LegendasDoResumo(r, t.FieldByName("CIFRA")->AsString(),
                                                            t.FieldByName("ESTRANGEIRO")->AsBoolean()));
    auto *preview = CreateForm<TF_Preview>(Application);
    try {
        preview->Execute(&relatorio);
    } catch (...) {
        preview->Free();
        throw;
    }
    preview->Free();
}
