#include "ReciboPagamento.h"

#include "DateTime.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Format.h"
#include "Rotinas.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_Relatorio_Default.h"
#include "U_Titulo_Pagar_Recibo.h"

#include <QFormLayout>
#include <QPainter>

namespace {

QString Moeda(Currency v)
{
    return FormatFloat("#,0.00;-#,0.00", v.toDouble());
}

QString CnpjCpf(const QString &tipo, const QString &numero)
{
    const QString d = SomenteNumeros(numero);
    if (tipo == "J" && d.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
    if (d.size() == 11)
        return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    return numero;
}

// The party's titles of key list 0 (parameters TP: 'F' supplier, 'C' customer; P: its code).
const char *kTitulosParte =
    "SELECT t.* FROM erp_fin.titulo_pagar t "
    "WHERE t.sequencial_titulo_pagar IN (SELECT numero FROM erp.clausula_in WHERE chave = 0) "
    "AND CASE WHEN t.codigo_cliente IS NOT NULL THEN 'C' ELSE 'F' END = :TP "
    "AND coalesce(t.codigo_cliente, t.codigo_fornecedor) = :P";

// Title and invoice payments of the settlement types that pay, of every title (TIT filters).
const char *kPagamentosQuePagam = R"(
SELECT p.sequencial_titulo_pagar, p.data, tb.codigo_tipo_baixa, tb.descricao AS tipo_desc,
  coalesce(cc.codigo_banco, 0) AS banco, coalesce(b.nome, '') AS banco_nome, coalesce(m.documento, '') AS documento,
  coalesce(p.valor_liquido, 0) AS valor, p.observacao, p.moeda_pagamento AS moeda, 'T' AS fonte,
  p.sequencial_pagamento_titulo AS ordem
FROM erp_fin.pagamento_titulo p
JOIN erp_fin.tipo_baixa tb ON tb.codigo_tipo_baixa = p.codigo_tipo_baixa AND tb.pagar = 1 AND tb.tipo IN ('B', 'C', 'D')
LEFT JOIN erp_fin.movimento_bancario m ON m.sequencial_movimento_bancario = p.sequencial_movimento_bancario
LEFT JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = m.sequencial_conta_corrente
LEFT JOIN erp_fin.banco b ON b.codigo_banco = cc.codigo_banco
UNION ALL
SELECT pf.sequencial_titulo_pagar, pf.data, tb.codigo_tipo_baixa, tb.descricao, 0, '', coalesce(t.numero_titulo, ''),
  coalesce(pf.valor_liquido, 0), pf.observacao,
  CASE WHEN t.codigo_indice = cfg.moeda_estrangeira1 THEN cfg.moeda_estrangeira1 ELSE cfg.moeda_nacional END, 'F',
  pf.id_pagamento_fatura
FROM erp_fin.pagamento_fatura pf
JOIN erp_fin.titulo_pagar t ON t.sequencial_titulo_pagar = pf.sequencial_titulo_pagar
JOIN erp_fin.tipo_baixa tb ON tb.codigo_tipo_baixa = pf.codigo_tipo_baixa AND tb.pagar = 1 AND tb.tipo IN ('B', 'C', 'D')
LEFT JOIN LATERAL (SELECT moeda_nacional, moeda_estrangeira1 FROM erp.config_erp LIMIT 1) cfg ON true)";

}  // namespace

QList<ReciboParte> LeRecibosParte(const QDate &dataPedida, bool comPagamentoNaData)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(R"(
WITH sel AS (
  SELECT t.*, CASE WHEN t.codigo_cliente IS NOT NULL THEN 'C' ELSE 'F' END AS tipo_parte,
         coalesce(t.codigo_cliente, t.codigo_fornecedor) AS codigo_parte, t.data_baixa IS NOT NULL AS liquidada,
         erp_fin.valor_liquido_titulo_pagar(t, :DATA::date) AS liquido_calculado
    FROM erp_fin.titulo_pagar t
   WHERE t.sequencial_titulo_pagar IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)
     AND t.codigo_empresa IN (SELECT codigo_empresa FROM erp.empresas_permitidas)
     AND (:COM = 0 OR EXISTS (SELECT 1 FROM erp_fin.pagamento_titulo p
                              WHERE p.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND p.data::date = :DATA::date)))
SELECT s.tipo_parte, s.codigo_parte, s.liquidada, max(e.razao_social) AS empresa, max(e.cidade) AS cidade_empresa,
  max(CASE WHEN s.codigo_cliente IS NULL THEN f.razao_social ELSE c.razao_social END) AS parte,
  max(CASE WHEN s.codigo_cliente IS NULL THEN f.tipo_pessoa ELSE c.tipo_pessoa END) AS tipo_pessoa,
  max(CASE WHEN s.codigo_cliente IS NULL THEN concat_ws(', ', f.endereco, f.numero)
           ELSE concat_ws(', ', c.endereco, c.numero) END) AS endereco,
  max(CASE WHEN s.codigo_cliente IS NULL THEN f.uf ELSE c.uf END) AS uf,
  max(CASE WHEN s.codigo_cliente IS NULL THEN f.cidade ELSE c.cidade END) AS cidade,
  max(CASE WHEN s.codigo_cliente IS NULL THEN f.cgc ELSE c.cgc END) AS cgc,
  max(CASE WHEN s.codigo_cliente IS NULL THEN f.fone ELSE c.fone END) AS fone,
  string_agg(s.numero_titulo, ', ' ORDER BY s.numero_titulo) AS numeros,
  string_agg(to_char(s.data_emissao, 'DD/MM/YYYY'), ', ' ORDER BY s.numero_titulo) AS emissoes,
  string_agg(to_char(s.data_vencimento, 'DD/MM/YYYY'), ', ' ORDER BY s.numero_titulo) AS vencimentos,
  string_agg(nullif(trim(s.observacao), ''), '; ' ORDER BY s.numero_titulo) AS observacao,
  sum(s.valor) AS valor_total, sum(sum(s.valor)) OVER (PARTITION BY s.tipo_parte, s.codigo_parte) AS valor_titulo,
  sum(s.liquido_calculado) AS valor_liquido
FROM sel s
LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = s.codigo_fornecedor
LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = s.codigo_cliente
LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = s.codigo_empresa
GROUP BY s.tipo_parte, s.codigo_parte, s.liquidada, s.codigo_empresa
ORDER BY max(coalesce(c.razao_social, f.razao_social)), s.codigo_parte, s.liquidada DESC)"));
    const QDate data = dataPedida.isValid() ? dataPedida : DateTimeToQDate(DataHoraServidor());
    q.ParamByName("COM")->SetAsInteger(comPagamentoNaData ? 1 : 0);
    q.ParamByName("DATA")->SetAsDateTime(QDateToDateTime(data));
    q.Open();
    QList<ReciboParte> recibos;
    for (; !q.Eof(); q.Next()) {
        auto F = [&q](const char *n) { return q.FieldByName(QString::fromLatin1(n)); };
        ReciboParte r;
        r.TipoParte = F("TIPO_PARTE")->AsString();
        r.CodigoParte = F("CODIGO_PARTE")->AsLargeInt();
        r.BaixaLiquidada = F("LIQUIDADA")->AsBoolean();
        r.AtualEmissao = DataPorExtenso(data);
        r.Empresa = F("EMPRESA")->AsString();
        r.CidadeEmpresa = F("CIDADE_EMPRESA")->AsString();
        r.Parte = F("PARTE")->AsString();
        r.Endereco = F("ENDERECO")->AsString();
        r.Uf = F("UF")->AsString();
        r.Cidade = F("CIDADE")->AsString();
        r.Cnpj = CnpjCpf(F("TIPO_PESSOA")->AsString(), F("CGC")->AsString());
        r.Fone = F("FONE")->AsString();
        r.Numeros = F("NUMEROS")->AsString();
        r.Emissoes = F("EMISSOES")->AsString();
        r.Vencimentos = F("VENCIMENTOS")->AsString();
        r.Observacao = F("OBSERVACAO")->AsString();
        r.ValorTotal = F("VALOR_TOTAL")->AsCurrency();
        r.ValorTitulo = F("VALOR_TITULO")->AsCurrency();
        r.ValorLiquido = F("VALOR_LIQUIDO")->AsCurrency();
        recibos << r;
    }
    return recibos;
}

Currency ValorPagoParte(const QString &tipoParte, qint64 codigo)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("WITH tit AS (") + QString::fromLatin1(kTitulosParte) + QStringLiteral(R"(),
estornos AS (SELECT coalesce(sum(p.valor_liquido), 0) AS v FROM erp_fin.estorno_pagamento ep
             JOIN erp_fin.estorno_pagamento_titulo p ON p.id_estorno_pagamento = ep.id_estorno_pagamento
             WHERE p.sequencial_titulo_pagar IN (SELECT sequencial_titulo_pagar FROM tit))
SELECT coalesce((SELECT sum(valor_liquido) FROM erp_fin.pagamento_titulo
                  WHERE sequencial_titulo_pagar IN (SELECT sequencial_titulo_pagar FROM tit)), 0)
     + coalesce((SELECT sum(pf.valor_liquido) FROM erp_fin.pagamento_fatura pf
                   JOIN erp_fin.tipo_baixa tb ON tb.codigo_tipo_baixa = pf.codigo_tipo_baixa
                  WHERE pf.sequencial_titulo_pagar IN (SELECT sequencial_titulo_pagar FROM tit)), 0)
     + (SELECT v FROM estornos) - (SELECT v FROM estornos)
     + coalesce((SELECT sum(CASE WHEN h.complemento ~ '^-?[0-9]+([.,][0-9]+)?$'
                                 THEN replace(h.complemento, ',', '.')::numeric END)
                   FROM erp_fin.historico_ocorrencia h
                   JOIN erp_fin.ocorrencia_pagar o ON o.id_ocorrencia_pagar = h.id_ocorrencia_pagar
                  WHERE h.sequencial_titulo_pagar IN (SELECT sequencial_titulo_pagar FROM tit)
                    AND o.complemento = 1 AND o.tipo_complemento = 'N' AND o.atualiza_titulo = 1
                    AND o.campo_modificacao = 'A'), 0))"));
    q.ParamByName("TP")->SetAsString(tipoParte);
    q.ParamByName("P")->SetAsLargeInt(codigo);
    q.Open();
    return q.Fields[0]->AsCurrency();
}

QStringList FormasPagamentoParte(const QString &tipoParte, qint64 codigo)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("WITH tit AS (") + QString::fromLatin1(kTitulosParte) + QStringLiteral(R"()
SELECT * FROM (
SELECT p.data, tb.descricao AS tipo, '(' || coalesce(m.codigo_especie_movimento, '') || ') ' || coalesce(m.documento, '') AS documento,
  p.valor_liquido AS valor, 0 AS ordem
FROM erp_fin.pagamento_titulo p
LEFT JOIN erp_fin.tipo_baixa tb ON tb.codigo_tipo_baixa = p.codigo_tipo_baixa
LEFT JOIN erp_fin.movimento_bancario m ON m.sequencial_movimento_bancario = p.sequencial_movimento_bancario
WHERE p.sequencial_titulo_pagar IN (SELECT sequencial_titulo_pagar FROM tit)
UNION ALL
SELECT pf.data, tb.descricao, '(' || coalesce(e.codigo_especie, '') || ') ' || coalesce(t.numero_titulo, ''), pf.valor_liquido, 0
FROM erp_fin.pagamento_fatura pf
JOIN erp_fin.tipo_baixa tb ON tb.codigo_tipo_baixa = pf.codigo_tipo_baixa
JOIN erp_fin.titulo_pagar t ON t.sequencial_titulo_pagar = pf.sequencial_titulo_pagar
LEFT JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo
WHERE pf.sequencial_titulo_pagar IN (SELECT sequencial_titulo_pagar FROM tit)
UNION ALL
SELECT r.data, tb.descricao, '(' || coalesce(m.codigo_especie_movimento, '') || ') ' || coalesce(m.documento, ''),
  CASE WHEN r.estorno = 1 THEN -p.valor_liquido ELSE p.valor_liquido END, r.estorno
FROM erp_fin.estorno_pagamento ep
JOIN erp_fin.estorno_pagamento_titulo p ON p.id_estorno_pagamento = ep.id_estorno_pagamento
LEFT JOIN erp_fin.tipo_baixa tb ON tb.codigo_tipo_baixa = p.codigo_tipo_baixa
CROSS JOIN LATERAL (
  SELECT 0 AS estorno, ep.id_movimento_estornado AS movimento,
         (SELECT data FROM erp_fin.movimento_bancario WHERE sequencial_movimento_bancario = ep.id_movimento_estornado) AS data
  UNION ALL SELECT 1, ep.id_movimento_gerado, ep.data) r
LEFT JOIN erp_fin.movimento_bancario m ON m.sequencial_movimento_bancario = r.movimento
WHERE p.sequencial_titulo_pagar IN (SELECT sequencial_titulo_pagar FROM tit)
UNION ALL
SELECT h.data, o.descricao, '(OCOR.)', replace(h.complemento, ',', '.')::numeric, 0
FROM erp_fin.historico_ocorrencia h
JOIN erp_fin.ocorrencia_pagar o ON o.id_ocorrencia_pagar = h.id_ocorrencia_pagar
WHERE h.sequencial_titulo_pagar IN (SELECT sequencial_titulo_pagar FROM tit)
  AND o.complemento = 1 AND o.tipo_complemento = 'N' AND o.atualiza_titulo = 1 AND o.campo_modificacao = 'A'
  AND h.complemento ~ '^-?[0-9]+([.,][0-9]+)?$') x
ORDER BY x.data, x.ordem)"));
    q.ParamByName("TP")->SetAsString(tipoParte);
    q.ParamByName("P")->SetAsLargeInt(codigo);
    q.Open();
    QStringList linhas;
    for (; !q.Eof(); q.Next()) {
        auto F = [&q](const char *n) { return q.FieldByName(QString::fromLatin1(n)); };
        const QString data = F("DATA")->IsNull() ? QString() : FormatDateTime("dd/mm/yyyy", F("DATA")->AsDateTime());
        linhas << QStringLiteral("Tipo: ") + F("TIPO")->AsString().leftJustified(30, ' ', true) + QStringLiteral("  ") +
                      QStringLiteral("Documento: ") + F("DOCUMENTO")->AsString().leftJustified(35, ' ', true) +
                      QStringLiteral("  Data: ") + data + QStringLiteral("  Valor : ") +
                      FormatFloat("#,##0.00", F("VALOR")->AsFloat());
    }
    return linhas;
}

QList<PagamentoDoDia> HistoricoPagamentoParte(const QString &tipoParte, qint64 codigo, const QDate &data)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("WITH tit AS (") + QString::fromLatin1(kTitulosParte) +
                  QStringLiteral("), pg AS (") + QString::fromLatin1(kPagamentosQuePagam) + QStringLiteral(R"()
SELECT pg.data AS data_pagamento, t.data_baixa, sum(pg.valor) OVER () AS total_valor_liquido,
  (SELECT count(*) FROM pg g WHERE g.sequencial_titulo_pagar = pg.sequencial_titulo_pagar) AS qtd_baixas,
  'Título No. ' || coalesce(t.numero_titulo, '') || ': ' AS numero_titulo, pg.observacao,
  CASE WHEN pg.codigo_tipo_baixa = 29
       THEN coalesce(pg.tipo_desc, '') || ' do Banco ' || pg.banco || ' - ' || pg.banco_nome
       ELSE coalesce(pg.tipo_desc, '') || ' Nº ' || pg.documento || ' do Banco ' || pg.banco || ' - ' || pg.banco_nome
  END AS descricao,
  pg.fonte = 'F' OR (SELECT count(*) FROM pg g WHERE g.fonte = 'T' AND g.sequencial_titulo_pagar = pg.sequencial_titulo_pagar
                       AND g.data::date = pg.data::date) > 1 AS mostra_valor,
  i.cifra, pg.valor
FROM pg JOIN tit t ON t.sequencial_titulo_pagar = pg.sequencial_titulo_pagar
LEFT JOIN erp_fin.indice i ON i.codigo_indice = pg.moeda
WHERE pg.data::date = :DATA::date
ORDER BY pg.data, t.numero_titulo, pg.fonte DESC, pg.ordem)"));
    q.ParamByName("TP")->SetAsString(tipoParte);
    q.ParamByName("P")->SetAsLargeInt(codigo);
    q.ParamByName("DATA")->SetAsDateTime(QDateToDateTime(data));
    q.Open();
    QList<PagamentoDoDia> lista;
    for (; !q.Eof(); q.Next()) {
        auto F = [&q](const char *n) { return q.FieldByName(QString::fromLatin1(n)); };
        PagamentoDoDia p;
        p.DataPagamento = DateTimeToQDate(F("DATA_PAGAMENTO")->AsDateTime());
        p.DataBaixa = F("DATA_BAIXA")->IsNull() ? QDate() : DateTimeToQDate(F("DATA_BAIXA")->AsDateTime());
        p.TotalValorLiquido = F("TOTAL_VALOR_LIQUIDO")->AsCurrency();
        p.QtdBaixas = F("QTD_BAIXAS")->AsInteger();
        p.NumeroTitulo = F("NUMERO_TITULO")->AsString();
        p.Observacao = F("OBSERVACAO")->AsString();
        p.Descricao = F("DESCRICAO")->AsString();
        if (F("MOSTRA_VALOR")->AsBoolean())
            p.Descricao += QStringLiteral(" no valor de ") + F("CIFRA")->AsString() + ' ' +
                           FormatFloat("#,##0.00", F("VALOR")->AsFloat());
        lista << p;
    }
    return lista;
}

QDate UltimoPagamentoTitulo(qint64 titulo)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT max(pg.data) FROM (") + QString::fromLatin1(kPagamentosQuePagam) +
                  QStringLiteral(") pg WHERE pg.sequencial_titulo_pagar = :T"));
    q.ParamByName("T")->SetAsLargeInt(titulo);
    q.Open();
    return q.Fields[0]->IsNull() ? QDate() : DateTimeToQDate(q.Fields[0]->AsDateTime());
}

void PreparaReciboDoDia(ReciboParte &r, const QDate &data, int maxDescricoes)
{
    r.ValorRecibo = Currency();
    r.TextoReferente.clear();
    r.Descricoes.clear();
    r.Observacoes.clear();
    const QList<PagamentoDoDia> pagamentos = HistoricoPagamentoParte(r.TipoParte, r.CodigoParte, data);
    if (pagamentos.isEmpty())
        return;
    const PagamentoDoDia &primeiro = pagamentos.first();
    const bool final = primeiro.DataBaixa.isValid() && primeiro.DataBaixa == primeiro.DataPagamento;
    if (primeiro.QtdBaixas == 1)
        r.TextoReferente = final ? QStringLiteral("referente ao pagamento total do(s):")
                                 : QStringLiteral("referente ao pagamento parcial do(s):");
    else if (primeiro.QtdBaixas > 1)
        r.TextoReferente = final ? QStringLiteral("referente ao pagamento final do(s):")
                                 : QStringLiteral("referente ao pagamento parcial do(s):");
    r.ValorRecibo = primeiro.TotalValorLiquido;
    QStringList titulosComObservacao;
    for (const PagamentoDoDia &p : pagamentos) {
        if (maxDescricoes < 0 || r.Descricoes.size() < maxDescricoes)
            r.Descricoes << p.Descricao;
        if (!p.Observacao.trimmed().isEmpty() && r.Observacoes.size() < 4) {
            const bool primeiraDoTitulo = !titulosComObservacao.contains(p.NumeroTitulo);
            titulosComObservacao << p.NumeroTitulo;
            r.Observacoes << std::make_pair(primeiraDoTitulo ? p.NumeroTitulo : QStringLiteral(" "), p.Observacao);
        }
    }
}

TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar_DataPagamento"));
    SetCaption(QStringLiteral("Informe a data"));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *f = new QFormLayout(painel);
    data_pagamento = new TDateEdit(painel, QStringLiteral("data_pagamento"));
    f->addRow(new TLabel(painel, QStringLiteral("Label1"), QStringLiteral("Data Pagamento")), data_pagamento);
    ClientLayout()->addWidget(painel, 1);
}

void TF_Titulo_Pagar_DataPagamento::B_OKClick(TObject *)
{
    if (data_pagamento->IsEmpty()) {
        MessageDlg(QStringLiteral("Informe uma data válida !"), mtError, {mbOK});
        data_pagamento->setFocus();
        return;
    }
    SetModalResult(mrOk);
}

void TF_Titulo_Pagar_DataPagamento::B_CancelaClick(TObject *)
{
    SetModalResult(mrCancel);
}

TReciboParte::TReciboParte(const QString &layout, QList<ReciboParte> recibos)
    : m_layout(layout), m_recibos(std::move(recibos))
{
}

QPageLayout TReciboParte::LayoutPagina(int)
{
    // layout F has margins of 5.08 mm; the others draw from the page's edge
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

void TReciboParte::DesenhaPagina(QPainter &painter, int pagina)
{
    const ReciboParte &r = m_recibos[pagina];
    if (m_layout == "LAYOUT_D") {
        DesenhaVia(painter, r, 40, QStringLiteral("1ª Via"));
    } else {
        DesenhaVia(painter, r, 30, QStringLiteral("1ª Via"));
        DesenhaVia(painter, r, 560, QStringLiteral("2ª Via"));
    }
}

void TReciboParte::DesenhaVia(QPainter &p, const ReciboParte &r, int topo, const QString &via)
{
    const bool f = m_layout == "LAYOUT_F";
    const int esq = f ? 19 : 40;
    p.setFont(erp::relatorio::FonteRelatorio(10, false));
    int y = topo;
    auto linha = [&](const QString &texto, int passo = 16) {
        p.drawText(esq, y, texto);
        y += passo;
    };
    linha(QStringLiteral("  Recibo    ") + via);
    linha(QStringLiteral("Empresa ") + r.Empresa);
    linha(QStringLiteral("Valor Recebido R$ ") + Moeda(r.ValorRecibo));
    linha((f ? QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da empresa ")
             : QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma ")) + r.Empresa);
    linha(QStringLiteral("a importância líquida de R$ ") + Moeda(r.ValorRecibo));
    // the receipts of the payments of one day write the day's amount; the others the titles' value
    const bool doDia = m_layout == "LAYOUT_C" || m_layout == "LAYOUT_D";
    linha(ValorPorExtenso(doDia ? r.ValorRecibo : r.ValorTitulo));
    if (!doDia)
        linha(QStringLiteral("referente ao pagamento do(s):"));
    else if (!r.TextoReferente.isEmpty())
        linha(r.TextoReferente);
    linha(QStringLiteral("Título(s): ") + r.Numeros);
    linha((f ? QStringLiteral("Data de Emissão: ") : QStringLiteral("Emissão(ões): ")) + r.Emissoes);
    if (m_layout == "LAYOUT_E")
        linha(QStringLiteral("Vencimento(s): ") + r.Vencimentos);
    if (f) {
        linha(QStringLiteral("Através das formas de Pagamento:"));
        for (const QString &l : r.FormasPagamento)
            linha(l, 13);
        linha(QStringLiteral("Observação: ") + r.Observacao);
    } else if (doDia) {
        linha(QStringLiteral("Através das formas de pagamento:"));
        for (const QString &d : r.Descricoes)
            linha(d, 13);
        if (m_layout == "LAYOUT_C") {
            linha(QStringLiteral("Observações:"));
            for (const auto &[titulo, obs] : r.Observacoes)
                linha(titulo + ' ' + obs, 13);
        }
    }
    linha(!f || r.BaixaLiquidada
              ? QStringLiteral("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada "
                               "mais tendo a receber. ")
              : QStringLiteral("Por ser verdade, firmo o presente recibo. "));
    linha(r.CidadeEmpresa + ", " + r.AtualEmissao);
    linha(QStringLiteral("Assinatura"));
    linha(QStringLiteral("Nome ") + r.Parte);
    linha(QStringLiteral("Endereço ") + r.Endereco);
    linha(QStringLiteral("Cidade ") + r.Cidade);
    linha(QStringLiteral("CPF/CNPJ: ") + r.Cnpj);
}

void ImprimeReciboParte(const QString &layout, qint64 atual, TF_Titulo_Pagar_DataPagamento *dialogo)
{
    const bool doDia = layout == "LAYOUT_C" || layout == "LAYOUT_D";
    const QDate hoje = DateTimeToQDate(DataHoraServidor());
    if (doDia) {
        const QDate ultimo = UltimoPagamentoTitulo(atual);
        if (!ultimo.isValid()) {
            MessageDlg(QStringLiteral("Não existe Pagamento nesta data!"), mtWarning, {mbOK});
            return;
        }
        dialogo->data_pagamento->SetDate(QDateToDateTime(ultimo));
        if (dialogo->ShowModal() != mrOk)
            return;
    }
    QDate data;
    if (!dialogo->data_pagamento->IsEmpty()) {
        const QDate d = DateTimeToQDate(dialogo->data_pagamento->Date());
        if (d >= QDate(1970, 1, 1) && d <= hoje.addDays(3650))
            data = d;
    }
    QList<ReciboParte> recibos = LeRecibosParte(data, doDia);
    const Currency pagoPrimeiro = recibos.isEmpty() ? Currency()
                                                    : ValorPagoParte(recibos.first().TipoParte, recibos.first().CodigoParte);
    if (pagoPrimeiro <= Currency()) {
        TQuery n;
        n.SQL.SetText(QStringLiteral("SELECT numero_titulo FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = :T"));
        n.ParamByName("T")->SetAsLargeInt(atual);
        n.Open();
        const QString numero = n.IsEmpty() ? QString() : n.Fields[0]->AsString();
        MessageDlg(QStringLiteral("Não existe pagamento para o título ") + numero + QStringLiteral("!"), mtWarning, {mbOK});
        return;
    }
    const QDate dia = data.isValid() ? data : hoje;
    for (ReciboParte &r : recibos) {
        r.ValorPago = ValorPagoParte(r.TipoParte, r.CodigoParte);
        if (doDia) {
            PreparaReciboDoDia(r, dia, layout == "LAYOUT_C" ? 4 : -1);
        } else {
            if (layout == "LAYOUT_F")
                r.FormasPagamento = FormasPagamentoParte(r.TipoParte, r.CodigoParte);
            r.ValorRecibo = r.ValorPago;
        }
    }
    TReciboParte relatorio(layout, recibos);
    auto *preview = CreateForm<TF_Preview>(Application);
    try {
        preview->Execute(&relatorio);
    } catch (...) {
        preview->Free();
        throw;
    }
    preview->Free();
}
