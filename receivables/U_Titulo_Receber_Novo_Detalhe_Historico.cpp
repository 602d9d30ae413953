// The read-only history tabs of the receivable title editor: the settlements with their summary
// by currency, the conversions the title took part in, the agents' commissions and the cancelled
// settlements.
#include "U_Titulo_Receber_Novo_Detalhe.h"

#include "ComCtrls.h"
#include "DBGrids.h"
#include "ExtCtrls.h"
#include "PreparedReuse.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Key list of the conversions shown on "Conversão".
constexpr int kChaveConversoes = 50;

using Colunas = std::initializer_list<std::pair<const char *, const char *>>;

TDBGrid *Grade(QWidget *pai, const char *nome, TDataSource *ds, Colunas colunas)
{
    auto *g = new TDBGrid(pai, QString::fromLatin1(nome));
    g->SetDataSource(ds);
    g->SetReadOnly(true);
    for (const auto &[campo, titulo] : colunas)
        g->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    return g;
}

void Formata(TQuery *q, std::initializer_list<const char *> campos, const QString &formato)
{
    for (const char *c : campos)
        if (TField *f = q->FindField(QString::fromLatin1(c)))
            f->SetDisplayFormat(formato);
}

// The currency of a direct settlement: the title's when it is one of the two configured foreign
// currencies, else the national one.
const char *kMoedaFatura =
    "CASE WHEN t.codigo_indice IN (cfg.moeda_estrangeira1, cfg.moeda_estrangeira2) THEN t.codigo_indice"
    " ELSE cfg.moeda_nacional END";

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::CriaAbasHistorico()
{
    const QString moedaFatura = QString::fromLatin1(kMoedaFatura);
    auto *vh = new QVBoxLayout(TabSheet2);
    Q_Baixa = new TQuery(QStringLiteral("Q_Baixa"));
    Q_Baixa->SQL.SetText(QStringLiteral(
        "SELECT x.*, i.cifra FROM ("
        // direct settlements, and those still waiting for the approval workflow
        " SELECT r.data, r.usuario, r.data_criacao, r.codigo_tipo_baixa AS tipo_baixa, tb.descricao AS descricao_baixa,"
        "        'FAT'::varchar AS especie, t.numero_titulo::varchar AS documento, r.data AS data_liquidacao,"
        "        0::bigint AS banco, 0::bigint AS agencia, 0::bigint AS conta, r.valor, coalesce(r.acrescimo, 0) AS acrescimos,"
        "        coalesce(r.desconto, 0) AS descontos, r.valor_liquido, NULL::varchar AS id_transacao_liquidacao,"
        "        %1 AS moeda, r.valor_cotacao, r.numero_comprovante_retencao, r.data_pagamento, r.numero_fatura,"
        "        substr(r.observacao, 1, 240) AS observacao, 'Aprovação'::varchar AS situacao"
        "   FROM erp_fin.recebimento_fatura r"
        "   JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber"
        "   CROSS JOIN (SELECT * FROM erp.config_erp LIMIT 1) cfg"
        "   LEFT JOIN erp_fin.tipo_baixa tb ON tb.codigo_tipo_baixa = r.codigo_tipo_baixa"
        "  WHERE r.sequencial_titulo_receber = :sequencial"
        " UNION ALL"
        " SELECT r.data, r.usuario, r.data_criacao, r.codigo_tipo_baixa, tb.descricao, 'FAT', t.numero_titulo, r.data,"
        "        0, 0, 0, r.valor, coalesce(r.acrescimo, 0), coalesce(r.desconto, 0), r.valor_liquido, NULL, %1,"
        "        r.valor_cotacao, r.numero_comprovante_retencao, r.data_pagamento, r.numero_fatura,"
        "        substr(r.observacao, 1, 240), 'Aguardando Aprovação'"
        "   FROM erp_ger.recebimento_fatura_wf r"
        "   JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber"
        "   CROSS JOIN (SELECT * FROM erp.config_erp LIMIT 1) cfg"
        "   LEFT JOIN erp_fin.tipo_baixa tb ON tb.codigo_tipo_baixa = r.codigo_tipo_baixa"
        "  WHERE r.sequencial_titulo_receber = :sequencial AND r.situacao = 'P'"
        " UNION ALL"  // through a bank movement, in the currency it was received in
        " SELECT r.data, m.usuario, m.data_criacao, r.codigo_tipo_baixa, tb.descricao,"
        "        coalesce(m.codigo_especie_movimento, '')::varchar, coalesce(m.documento, '0')::varchar,"
        "        coalesce(m.data, r.data), coalesce(cc.codigo_banco::bigint, 0), coalesce(nullif(erp.so_numero(cc.codigo_agencia), '')::bigint, 0),"
        "        coalesce(nullif(erp.so_numero(cc.numero_conta), '')::bigint, 0), r.valor_bruto,"
        "        coalesce(r.acrescimo1, 0) + coalesce(r.acrescimo2, 0), coalesce(r.desconto1, 0) + coalesce(r.desconto2, 0),"
        "        r.valor_liquido, erp_fin.pkg_titulo_receber__codigo_transacao(r.sequencial_titulo_receber, tb.tipo),"
        "        coalesce(r.moeda_recebimento, cfg.moeda_nacional), NULL, NULL, NULL, NULL, NULL, 'Aprovação'"
        "   FROM erp_fin.recebimento_titulo r"
        "   CROSS JOIN (SELECT * FROM erp.config_erp LIMIT 1) cfg"
        "   LEFT JOIN erp_fin.movimento_bancario m ON m.sequencial_movimento_bancario = r.sequencial_movimento_bancario"
        "   LEFT JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = m.sequencial_conta_corrente"
        "   LEFT JOIN erp_fin.tipo_baixa tb ON tb.codigo_tipo_baixa = r.codigo_tipo_baixa"
        "  WHERE r.sequencial_titulo_receber = :sequencial"
        " UNION ALL"  // by post-dated cheque: one row per cheque that paid the receipt
        " SELECT r.data, NULL, r.data, r.codigo_tipo_baixa, tb.descricao,"
        "        'PRE', c.numero_cheque, r.data, coalesce(nullif(erp.so_numero(c.codigo_banco), '')::bigint, 0),"
        "        coalesce(nullif(erp.so_numero(c.codigo_agencia), '')::bigint, 0), coalesce(nullif(erp.so_numero(c.numero_conta), '')::bigint, 0), r.valor_bruto,"
        "        coalesce(r.acrescimo1, 0) + coalesce(r.acrescimo2, 0), coalesce(r.desconto1, 0) + coalesce(r.desconto2, 0),"
        "        r.valor_liquido,"
        "        (SELECT tt.codigo_transacao FROM erp_fin.transacao_baixas_efetuadas e"
        "           JOIN erp_fin.transacao_tipo_baixa tt ON tt.id_transacao_tipo_baixa = e.id_transacao_tipo_baixa"
        "          WHERE e.id_recebimento_titulo_cheque = r.id_recebimento_titulo_cheque"
        "          ORDER BY e.data_criacao DESC NULLS LAST, e.id_transacao_baixa_efetuada DESC LIMIT 1),"
        "        cfg.moeda_nacional, NULL, NULL, NULL, NULL, NULL, 'Aprovação'"
        "   FROM erp_fin.recebimento_titulo_cheque r"
        "   CROSS JOIN (SELECT * FROM erp.config_erp LIMIT 1) cfg"
        "   JOIN erp_fin.link_recebimento_cheque l ON l.id_recebimento_titulo_cheque = r.id_recebimento_titulo_cheque"
        "   JOIN erp_fin.cheque_pre c ON c.sequencial_cheque_pre = l.sequencial_cheque_pre"
        "   LEFT JOIN erp_fin.tipo_baixa tb ON tb.codigo_tipo_baixa = r.codigo_tipo_baixa"
        "  WHERE r.sequencial_titulo_receber = :sequencial"
        " UNION ALL"  // the title's own settlement, while no settlement row exists
        " SELECT t.data_baixa, t.usuario_baixa, t.data_baixa, t.codigo_tipo_baixa, tb.descricao,"
        "        'BAI', t.numero_titulo, t.data_baixa, 0, 0, 0, t.valor, 0, 0, t.valor_recebido, NULL, %1,"
        "        NULL, NULL, NULL, NULL, NULL, 'Aprovação'"
        "   FROM erp_fin.titulo_receber t"
        "   CROSS JOIN (SELECT * FROM erp.config_erp LIMIT 1) cfg"
        "   LEFT JOIN erp_fin.tipo_baixa tb ON tb.codigo_tipo_baixa = t.codigo_tipo_baixa"
        "  WHERE t.sequencial_titulo_receber = :sequencial AND t.data_baixa IS NOT NULL"
        "    AND NOT EXISTS (SELECT 1 FROM erp_fin.recebimento_fatura f WHERE f.sequencial_titulo_receber = t.sequencial_titulo_receber)"
        "    AND NOT EXISTS (SELECT 1 FROM erp_fin.recebimento_titulo f WHERE f.sequencial_titulo_receber = t.sequencial_titulo_receber)"
        "    AND NOT EXISTS (SELECT 1 FROM erp_fin.recebimento_titulo_cheque f WHERE f.sequencial_titulo_receber = t.sequencial_titulo_receber)"
        ") x LEFT JOIN erp_fin.indice i ON i.codigo_indice = x.moeda ORDER BY x.data, x.banco").arg(moedaFatura));
    Q_Baixa->AfterOpen = [](TDataSet *d) {
        Formata(static_cast<TQuery *>(d), {"VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_COTACAO"},
                QStringLiteral("##,###,##0.00"));
    };
    DS_Baixa = new TDataSource(Q_Baixa);
    Grid_Baixa = Grade(TabSheet2, "Grid_Baixa", DS_Baixa,
                       Colunas{{"DATA", "Recebimento"}, {"DATA_LIQUIDACAO", "Crédito Conta"}, {"TIPO_BAIXA", "Tipo Baixa"},
                               {"DESCRICAO_BAIXA", "Descrição"}, {"ESPECIE", "Espécie"}, {"DOCUMENTO", "Documento"},
                               {"BANCO", "Banco"}, {"AGENCIA", "Agência"}, {"CONTA", "Conta"}, {"SITUACAO", "Situação"},
                               {"ID_TRANSACAO_LIQUIDACAO", "Código Transação"}, {"CIFRA", "Moeda"}, {"VALOR", "Valor"},
                               {"ACRESCIMOS", "Acréscimos"}, {"DESCONTOS", "Descontos"}, {"VALOR_LIQUIDO", "Valor Líquido"},
                               {"VALOR_COTACAO", "Cotação"}, {"USUARIO", "Usuário"}, {"DATA_CRIACAO", "Data Criação"},
                               {"NUMERO_COMPROVANTE_RETENCAO", "Comprov. Retenção"}, {"DATA_PAGAMENTO", "Data Pagto"},
                               {"NUMERO_FATURA", "Fatura"}, {"OBSERVACAO", "Observação"}});
    vh->addWidget(Grid_Baixa, 1);
    // What was received, by currency: the national one and the two foreign ones of the
    // configuration; direct settlements count in the title's currency (foreign amounts also in
    // dollars at the settlement's quotation).
    Q_Resumo = new TQuery(QStringLiteral("Q_Resumo"));
    Q_Resumo->SQL.SetText(QStringLiteral(
        "SELECT coalesce(sum(r.valor_liquido) FILTER (WHERE r.moeda IS NULL"
        "                                                 OR (r.moeda IS DISTINCT FROM cfg.moeda_estrangeira1"
        "                                                     AND r.moeda IS DISTINCT FROM cfg.moeda_estrangeira2)), 0)"
        "         AS valor_liquido_n,"
        "       coalesce(sum(r.valor_liquido) FILTER (WHERE r.moeda = cfg.moeda_estrangeira1), 0) AS valor_liquido_e1,"
        "       coalesce(sum(r.valor_liquido) FILTER (WHERE r.moeda = cfg.moeda_estrangeira2), 0) AS valor_liquido_e2,"
        "       coalesce(sum(round(r.valor_liquido / r.valor_cotacao, 2)) FILTER (WHERE r.valor_cotacao > 0), 0)"
        "         AS valor_liquido_dolar"
        "  FROM (SELECT f.valor_liquido, %1 AS moeda, f.valor_cotacao"
        "          FROM erp_fin.recebimento_fatura f"
        "          JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = f.sequencial_titulo_receber"
        "          CROSS JOIN (SELECT * FROM erp.config_erp LIMIT 1) cfg"
        "         WHERE f.sequencial_titulo_receber = :sequencial"
        "        UNION ALL SELECT b.valor_liquido, b.moeda_recebimento, NULL FROM erp_fin.recebimento_titulo b"
        "                   WHERE b.sequencial_titulo_receber = :sequencial"
        "        UNION ALL SELECT c.valor_liquido, NULL, NULL FROM erp_fin.recebimento_titulo_cheque c"
        "                   WHERE c.sequencial_titulo_receber = :sequencial) r"
        "  LEFT JOIN LATERAL (SELECT * FROM erp.config_erp LIMIT 1) cfg ON true").arg(moedaFatura));
    Q_Resumo->AfterOpen = [](TDataSet *d) {
        Formata(static_cast<TQuery *>(d), {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR"},
                QStringLiteral(",0.00"));
    };
    DS_Resumo = new TDataSource(Q_Resumo);
    Grid_Resumo = Grade(TabSheet2, "Grid_Resumo", DS_Resumo,
                        Colunas{{"VALOR_LIQUIDO_N", "Liquidado Moeda Nacional"},
                                {"VALOR_LIQUIDO_E1", "Liquidado Moeda Estrangeira 1"},
                                {"VALOR_LIQUIDO_E2", "Liquidado Moeda Estrangeira 2"},
                                {"VALOR_LIQUIDO_DOLAR", "Liquidado em Dólar"}});
    vh->addWidget(Grid_Resumo);
    Q_Bordero = new TQuery(QStringLiteral("Q_Bordero"));
    Q_Bordero->SQL.SetText(QStringLiteral(
        "SELECT b.* FROM erp_fin.bordero b WHERE b.sequencial_bordero = :sequencial_bordero"
        " AND EXISTS (SELECT 1 FROM erp_fin.titulo_receber t WHERE t.sequencial_titulo_receber = :chave)"));

    // Conversions: those where the title is an origin and those where it is a destination.
    auto *vc = new QVBoxLayout(TabConversao);
    Q_Conversao = new TQuery(QStringLiteral("Q_Conversao"));
    Q_Conversao->SQL.SetText(QStringLiteral(
        "SELECT sequencial_conversao FROM erp_fin.item_conversao_receber"
        " WHERE sequencial_titulo_origem = :sequencial AND sequencial_conversao IS NOT NULL"
        " UNION SELECT sequencial_conversao FROM erp_fin.item_conversao_receber"
        " WHERE sequencial_titulo_destino = :sequencial AND sequencial_conversao IS NOT NULL"
        " ORDER BY 1"));
    Q_Origem = new TQuery(QStringLiteral("Q_Origem"));
    Q_Origem->SQL.SetText(QStringLiteral(
        "SELECT i.sequencial_conversao, i.sequencial_titulo_origem AS chave, t.codigo_empresa, e.codigo_especie,"
        "       t.numero_titulo, t.data_vencimento, i.valor, t.codigo_empenho, ix.descricao AS indice, ix.mascara,"
        "       t.codigo_representante, ec.descricao AS especie_cobranca, t.codigo_banco"
        "  FROM erp_fin.item_conversao_receber i"
        "  JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = i.sequencial_titulo_origem"
        "  LEFT JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo"
        "  LEFT JOIN erp_fin.indice ix ON ix.codigo_indice = t.codigo_indice"
        "  LEFT JOIN erp_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca"
        " WHERE i.sequencial_conversao IN (SELECT numero FROM erp.clausula_in WHERE chave = 50)"
        " ORDER BY i.sequencial_conversao, t.data_vencimento, i.sequencial_titulo_origem"));
    Q_Origem->AfterOpen = [](TDataSet *d) { Formata(static_cast<TQuery *>(d), {"VALOR"}, QStringLiteral(",0.00")); };
    Q_Destino = new TQuery(QStringLiteral("Q_Destino"));
    Q_Destino->SQL.SetText(QStringLiteral(
        "SELECT i.sequencial_conversao, i.sequencial_titulo_destino AS chave, t.codigo_empresa, e.codigo_especie,"
        "       t.numero_titulo, t.data_emissao, t.data_vencimento, t.valor"
        "  FROM erp_fin.item_conversao_receber i"
        "  JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = i.sequencial_titulo_destino"
        "  LEFT JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo"
        " WHERE i.sequencial_conversao = :sequencial_conversao"
        " ORDER BY t.data_vencimento, i.sequencial_titulo_destino"));
    Q_Destino->AfterOpen = [](TDataSet *d) { Formata(static_cast<TQuery *>(d), {"VALOR"}, QStringLiteral(",0.00")); };
    DS_Origem = new TDataSource(Q_Origem);
    DS_Destino = new TDataSource(Q_Destino);
    vc->addWidget(new TLabel(TabConversao, QStringLiteral("Label_Origem"), QStringLiteral("Origem")));
    Grid_Origem = Grade(TabConversao, "Grid_Origem", DS_Origem,
                        Colunas{{"SEQUENCIAL_CONVERSAO", "Conversão"}, {"CODIGO_EMPRESA", "Empresa"}, {"CHAVE", "Chave"},
                                {"CODIGO_ESPECIE", "Esp"}, {"NUMERO_TITULO", "Número Título"},
                                {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"}, {"INDICE", "Moeda"},
                                {"CODIGO_EMPENHO", "Empenho"}, {"CODIGO_REPRESENTANTE", "Agente"},
                                {"ESPECIE_COBRANCA", "Espécie Cobrança"}, {"CODIGO_BANCO", "Banco"}});
    vc->addWidget(Grid_Origem, 1);
    vc->addWidget(new TLabel(TabConversao, QStringLiteral("Label_Destino"), QStringLiteral("Destino")));
    Grid_Destino = Grade(TabConversao, "Grid_Destino", DS_Destino,
                         Colunas{{"SEQUENCIAL_CONVERSAO", "Conversão"}, {"CODIGO_EMPRESA", "Empresa"}, {"CHAVE", "Chave"},
                                 {"CODIGO_ESPECIE", "Esp"}, {"NUMERO_TITULO", "Número Título"},
                                 {"DATA_EMISSAO", "Emissão"}, {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"}});
    vc->addWidget(Grid_Destino, 1);

    // Commissions of the list's current title, and where a conversion moved them.
    auto *vm = new QVBoxLayout(TabSheet8);
    Q_Comissao = new TQuery(QStringLiteral("Q_Comissao"));
    Q_Comissao->SQL.SetText(QStringLiteral(
        "SELECT * FROM erp_fin.v_titulo_conta_corrente_agente WHERE sequencial_titulo_receber = :chave"
        " ORDER BY data_criacao, id_conta_corrente_agente"));
    Q_Comissao->AfterOpen = [](TDataSet *d) {
        Formata(static_cast<TQuery *>(d), {"VALOR_BASE", "VALOR_COMISSAO"}, QStringLiteral(",0.00"));
    };
    // Opened again at every opening of the list and of the editor: parsed and planned once.
    PrepareOnReuse(*Q_Comissao);
    DS_Comissao = new TDataSource(Q_Comissao);
    Grid_Comissao = Grade(TabSheet8, "Grid_Comissao", DS_Comissao,
                          Colunas{{"ID_CONTA_CORRENTE_AGENTE", "Conta Agente"}, {"CODIGO_EMPRESA", "Empresa"},
                                  {"DATA_CRIACAO", "Criação"}, {"DATA_LIBERACAO", "Liberação"}, {"SITUACAO", "Situação"},
                                  {"ESPECIE_COMISSAO", "Espécie Comissão"}, {"DOCUMENTO", "Documento"},
                                  {"VALOR_BASE", "Valor Base"}, {"ALIQUOTA_COMISSAO", "Alíquota"},
                                  {"VALOR_COMISSAO", "Comissão"}, {"TIPO", "Tipo"}, {"OPERACAO", "Operação"},
                                  {"SEQUENCIAL_PEDIDO", "Pedido"}, {"SEQUENCIAL_TITULO_PAGAR", "Título Pagar"},
                                  {"EMISSAO_TITULO_PAGAR", "Emissão Título"}, {"VENCIMENTO_TITULO_PAGAR", "Vencimento Título"},
                                  {"CODIGO_REPRESENTANTE", "Agente"}, {"NOME_REPRESENTANTE", "Nome Agente"}});
    vm->addWidget(Grid_Comissao, 1);
    Panel_ComissaoTransferida = new TPanel(TabSheet8, QStringLiteral("Panel_ComissaoTransferida"));
    auto *lp = new QVBoxLayout(Panel_ComissaoTransferida);
    lp->addWidget(new TLabel(Panel_ComissaoTransferida, QStringLiteral("Label_TituloComissaoTransferida"),
                             QStringLiteral("Comissão transferida para os títulos:")));
    Label_ComissaoTransferida = new TLabel(Panel_ComissaoTransferida, QStringLiteral("Label_ComissaoTransferida"));
    lp->addWidget(Label_ComissaoTransferida, 1);
    Panel_ComissaoTransferida->SetVisible(false);
    vm->addWidget(Panel_ComissaoTransferida, 1);
    // The destination titles of the conversions of this title whose settlement type moves the
    // commission, other than the title itself.
    Q_Comissao_Transferida = new TQuery(QStringLiteral("Q_Comissao_Transferida"));
    Q_Comissao_Transferida->SQL.SetText(QStringLiteral(
        "SELECT DISTINCT d.numero_titulo, d.sequencial_titulo_receber"
        "  FROM erp_fin.item_conversao_receber o"
        "  JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = o.sequencial_titulo_origem"
        "  JOIN erp_fin.tipo_baixa tb ON tb.codigo_tipo_baixa = t.codigo_tipo_baixa AND tb.gerar_estorno_comissao = 2"
        "  JOIN erp_fin.item_conversao_receber i ON i.sequencial_conversao = o.sequencial_conversao"
        "  JOIN erp_fin.titulo_receber d ON d.sequencial_titulo_receber = i.sequencial_titulo_destino"
        " WHERE o.sequencial_titulo_origem = :sequencial AND d.sequencial_titulo_receber <> :sequencial"
        " ORDER BY d.sequencial_titulo_receber"));

    // Cancelled settlements of the list's current title.
    auto *vk = new QVBoxLayout(TabSheet9);
    Q_HistCancelamentoBaixa = new TQuery(QStringLiteral("Q_HistCancelamentoBaixa"));
    Q_HistCancelamentoBaixa->SQL.SetText(QStringLiteral(
        "SELECT titulo, cancelamento, usuario, baixa, valor FROM erp_fin.v_cancelamento_tit_receber"
        " WHERE sequencial_titulo_receber = :chave ORDER BY cancelamento DESC, id_historico_cancelamento_liquida DESC"));
    Q_HistCancelamentoBaixa->AfterOpen = [](TDataSet *d) {
        Formata(static_cast<TQuery *>(d), {"VALOR"}, QStringLiteral(",0.00"));
    };
    PrepareOnReuse(*Q_HistCancelamentoBaixa);
    DS_HistCancelamentoBaixa = new TDataSource(Q_HistCancelamentoBaixa);
    Grid_HistCancelamentoBaixa = Grade(TabSheet9, "Grid_HistCancelamentoBaixa", DS_HistCancelamentoBaixa,
                                       Colunas{{"TITULO", "Título"}, {"CANCELAMENTO", "Cancelamento"},
                                               {"USUARIO", "Usuário"}, {"BAIXA", "Baixa"}, {"VALOR", "Valor"}});
    vk->addWidget(Grid_HistCancelamentoBaixa, 1);
}

void TF_Titulo_Receber_Novo_Detalhe::LiberaAbasHistorico()
{
    for (TDataSource *d : {DS_Origem, DS_Destino, DS_Comissao, DS_HistCancelamentoBaixa}) {
        d->SetDataSet(nullptr);
        delete d;
    }
    for (TQuery *q : {Q_Conversao, Q_Origem, Q_Destino, Q_Comissao_Transferida})
        delete q;
}

void TF_Titulo_Receber_Novo_Detalhe::AbreConversao()
{
    const QVariant chave = T()->FieldByName(QStringLiteral("CHAVE"))->Value();
    Q_Conversao->Close();
    Q_Conversao->ParamByName(QStringLiteral("sequencial"))->SetAsVariant(chave);
    Q_Conversao->Open();
    LimpaClausulaIn(kChaveConversoes);
    QVariant ultima;
    for (Q_Conversao->First(); !Q_Conversao->Eof(); Q_Conversao->Next()) {
        ultima = Q_Conversao->FieldByName(QStringLiteral("SEQUENCIAL_CONVERSAO"))->Value();
        InsereClausulaIn(kChaveConversoes, ultima.toLongLong());
    }
    Q_Origem->Close();
    Q_Origem->Open();
    Q_Destino->Close();
    Q_Destino->ParamByName(QStringLiteral("sequencial_conversao"))->SetAsVariant(ultima);
    Q_Destino->Open();
}

void TF_Titulo_Receber_Novo_Detalhe::AbreComissaoTransferida()
{
    Q_Comissao_Transferida->Close();
    Q_Comissao_Transferida->ParamByName(QStringLiteral("sequencial"))->SetAsVariant(T()->FieldByName(QStringLiteral("CHAVE"))->Value());
    Q_Comissao_Transferida->Open();
    QString linhas;
    for (Q_Comissao_Transferida->First(); !Q_Comissao_Transferida->Eof(); Q_Comissao_Transferida->Next())
        linhas += Q_Comissao_Transferida->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString() + QStringLiteral(", chave ") +
                  Q_Comissao_Transferida->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsString() + QLatin1Char('\r');
    Label_ComissaoTransferida->SetCaption(linhas);
    Panel_ComissaoTransferida->SetVisible(!Q_Comissao_Transferida->IsEmpty());
}
