#include "U_Nota_Faturada.h"
#include "U_NFeArquivoTexto.h"

#include "Buttons.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Menus.h"
#include "PreparedReuse.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TDatabase.h"
#include "TParams.h"
#include "TRDprint.h"
#include "U_ContextoTitulos.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_Faturamento_Mensagem.h"
#include "U_Nota_Faturada_Documento.h"
#include "U_Faturamento_Nota_Saida.h"
#include "U_Exportacoes.h"
#include "U_FaturamentoPublico.h"
#include "U_Nota_Faturada_Operacoes.h"
#include "U_Gera_Nota_Saida.h"
#include "U_AmbienteNFe.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

QPointer<TF_Nota_Faturada> F_Nota_Faturada;

namespace {
notas::AcoesFrete &AcoesFreteDefinidas()
{
    static notas::AcoesFrete acoes;
    return acoes;
}
}  // namespace

void notas::DefineAcoesFrete(const AcoesFrete &acoes) { AcoesFreteDefinidas() = acoes; }

namespace {

const char *const kSelecione = "ATENÇÃO: É necessário selecionar a(s) nota(s) !";

// The invoices of one load list with what the grid and the button rules read. Stand-alone
// invoices (origem 'M') are never listed; only companies the user is permitted are listed. The
// employee rows of the database user only say whether invoices may be changed by hand: one row
// per invoice whether the user has no such row or several (the footer counts the same rows).
const char *const kSqlNotaFiscal =
    "/*PRG#4492*/ SELECT x.*, count(*) OVER () AS linha, max(x.nota_saida) OVER () AS maior_nota FROM ("
    " SELECT n.*, p.numero_pedido, coalesce(p.mercado, 'I') AS tipo_mercado,"
    " left(erp_ven.codigo_natureza(n.sequencial_nota_saida), 20) AS codigo_natureza_operacao,"
    " left(erp_ven.descricao_natureza(n.sequencial_nota_saida), 20) AS descricao_natureza_operacao,"
    " c.descricao AS descricao_categoria, c.operacao AS operacao_pedido, c.serie AS serie_categoria,"
    " c.especie AS especie_categoria, coalesce(c.gera_doc_sem_validade_fiscal, 0) AS gera_doc_sem_validade_fiscal,"
    " cl.razao_social, cl.nome_fantazia, t.razao_social AS razao_social_transportadora,"
    " CASE n.situacao WHEN 'G' THEN 'Gerada' WHEN 'I' THEN 'Impressa' WHEN 'C' THEN 'Cancelada'"
    "   WHEN 'R' THEN 'Denegada' ELSE '' END AS descricao_situacao,"
    " CASE WHEN ec.tipo = 'CO' THEN 'Sim' ELSE 'Não' END AS boleto,"
    " CASE WHEN ec.tipo = 'CA' THEN 'Sim' ELSE 'Não' END AS duplicata,"
    " f.alterar_nota_saida, e.razao_social AS razao_social_empresa, e.sif, regexp_replace(e.cnpj, '[^0-9]', '', 'g') AS cnpj,"
    " e.codigo_pais,"
    " (SELECT count(*) FROM erp_fin.relacionamento_titulo_receber r WHERE r.sequencial_nota_saida = n.sequencial_nota_saida"
    "   AND coalesce(r.sequencial_pedido, 0) = coalesce(n.sequencial_pedido, 0)) AS existe_titulo"
    " FROM erp_mat.nota_saida n"
    " LEFT JOIN LATERAL (SELECT max(fu.alterar_nota_saida) AS alterar_nota_saida FROM erp_rh.funcionario fu"
    "   WHERE fu.username = upper(session_user)) f ON true"
    " LEFT JOIN erp_ven.pedido p ON p.sequencial_pedido = n.sequencial_pedido"
    " LEFT JOIN erp_ven.categoria_pedido c ON c.sequencial_categoria_pedido = n.sequencial_categoria_pedido"
    " LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = n.codigo_cliente"
    " LEFT JOIN erp_ven.transportadora t ON t.sequencial_transportadora = n.sequencial_transportadora"
    " LEFT JOIN erp_fin.especie_cobranca ec ON ec.id_especie_cobranca = p.id_especie_cobranca"
    " LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = n.codigo_empresa"
    " WHERE n.sequencial_romaneio = :romaneio AND :romaneio > 0 AND n.sequencial_nota_saida > 0"
    "   AND coalesce(n.origem, ' ') <> 'M' AND erp.permissao_empresa(n.codigo_empresa) = 1"
    ") x ORDER BY x.nota_saida";

QString Audita(const QString &acao, const QString &sujeito)
{
    return QStringLiteral("(%1)%2 - Usuário: %3 - Data: %4")
        .arg(acao, sujeito, UsuarioAtual(), FormatDateTime(QStringLiteral("dd/mm/yyyy"), DataHoraServidor()));
}

romaneio::Faturamento *Mesa() { return romaneio::F_Faturamento(); }

notas::Romaneio RomaneioDaMesa()
{
    notas::Romaneio r;
    if (auto *m = Mesa(); m && m->Q_Romaneio && m->Q_Romaneio->Active() && !m->Q_Romaneio->IsEmpty()) {
        TQuery *q = m->Q_Romaneio;
        r.sequencial = q->FieldByName(QStringLiteral("sequencial_romaneio"))->AsLargeInt();
        if (TField *f = q->FindField(QStringLiteral("marchant")))
            r.marchant = f->AsInteger();
        if (TField *f = q->FindField(QStringLiteral("distribuir")))
            r.distribuir = f->AsString();
    }
    return r;
}

}  // namespace

TF_Nota_Faturada::TF_Nota_Faturada(QObject *AOwner) : TF_EntryGrid2(AOwner)
{
    SetName(QStringLiteral("F_Nota_Faturada"));
    SetCaption(QStringLiteral("Notas Faturadas"));
    Q_Nota_Fiscal.SetName(QStringLiteral("Q_Nota_Fiscal"));
    Q_Nota_Fiscal.SQL.SetText(QString::fromUtf8(kSqlNotaFiscal));
    Q_Nota_Fiscal.AfterScroll = [this](TDataSet *d) { Q_Nota_FiscalAfterScroll(d); };
    Q_Nota_Fiscal.AfterOpen = [this](TDataSet *) {
        for (const char *c : {"valor_total", "frete", "quantidade_volumes", "peso_bruto", "peso_liquido", "total_produtos"})
            if (TField *f = Q_Nota_Fiscal.FindField(QString::fromLatin1(c)))
                f->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    DS_Nota_Fiscal.SetDataSet(&Q_Nota_Fiscal);
    {
        const QStringList colunas = {"SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "ESPECIE", "SERIE", "DATA_SAIDA", "DATA_EMISSAO",
                                     "TOTAL_PRODUTOS", "VALOR_TOTAL", "QUANTIDADE_VOLUMES", "ESPECIE_VOLUMES", "MARCA", "SITUACAO",
                                     "SEQUENCIAL_ROMANEIO", "PESO_LIQUIDO", "PESO_BRUTO", "CODIGO_CLIENTE",
                                     "SEQUENCIAL_TRANSPORTADORA", "TIPO_FRETE", "FRETE", "OBSERVACOES",
                                     "SEQUENCIAL_CATEGORIA_PEDIDO", "OBSERVACOES_CORPO", "SELO_FISCAL",
                                     "SEQUENCIAL_CONDICAO_PAGAMENTO", "ALIQUOTA_FRETE", "SELO_FISCAL_NUMERO",
                                     "SELO_FISCAL_DIGITO", "SELO_FISCAL_SERIE"};
        QStringList sets, params;
        for (const QString &c : colunas) {
            // Both dates are cut to the day.
            const QString p = c.startsWith(QLatin1String("DATA_")) ? QStringLiteral("date_trunc('day', :%1::timestamp)").arg(c)
                                                                    : QStringLiteral(":%1").arg(c);
            sets << QStringLiteral("%1 = %2").arg(c.toLower(), p);
            params << p;
        }
        Upd_Nota_Fiscal.ModifySQL.SetText(QStringLiteral("/*PRG#4492*/ UPDATE erp_mat.nota_saida SET %1 WHERE "
                                                         "sequencial_nota_saida = :OLD_SEQUENCIAL_NOTA_SAIDA")
                                              .arg(sets.join(QStringLiteral(", "))));
        Upd_Nota_Fiscal.InsertSQL.SetText(QStringLiteral("/*PRG#4492*/ INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, "
                                                         "nota_saida, %1) VALUES (:SEQUENCIAL_NOTA_SAIDA, :NOTA_SAIDA, %2)")
                                              .arg(QStringList(colunas).join(QStringLiteral(", ")).toLower(),
                                                   params.join(QStringLiteral(", "))));
        Upd_Nota_Fiscal.DeleteSQL.SetText(QStringLiteral("/*PRG#4492*/ DELETE FROM erp_mat.nota_saida WHERE "
                                                         "sequencial_nota_saida = :OLD_SEQUENCIAL_NOTA_SAIDA"));
        Q_Nota_Fiscal.SetCachedUpdates(true);
        Q_Nota_Fiscal.SetUpdateObject(&Upd_Nota_Fiscal);
        Q_Nota_Fiscal.BeforeInsert = [this](TDataSet *d) { Q_Nota_FiscalBeforeInsert(d); };
        Q_Nota_Fiscal.AfterInsert = [this](TDataSet *d) { Q_Nota_FiscalAfterInsert(d); };
        Q_Nota_Fiscal.BeforePost = [this](TDataSet *d) { Q_Nota_FiscalBeforePost(d); };
        Q_Nota_Fiscal.AfterPost = [this](TDataSet *d) { Q_Nota_FiscalAfterPost(d); };
    }
    // The footer's total: the grid's own rows (same query, same filters), the live ones summed.
    Q_Total.SQL.SetText(QStringLiteral("/*PRG#4492*/ SELECT coalesce(sum(t.valor_total) FILTER (WHERE t.situacao NOT IN ('C', 'R')), 0)"
                                       " AS valor_total FROM (") + QString::fromUtf8(kSqlNotaFiscal) + QStringLiteral(") t"));
    Q_Parametros.SQL.SetText(QStringLiteral("/*PRG#4492*/ SELECT * FROM erp_ven.parametros WHERE codigo_empresa = :codigo_empresa"));
    PrepareOnReuse(Q_Parametros);  // read for every invoice a layout prints
    Q_Peso_Romaneio.SQL.SetText(QStringLiteral(
        "/*PRG#4492*/ SELECT coalesce(sum(i.peso), 0) AS peso FROM erp_ven.item_saida_produto i JOIN (")
        + QString::fromUtf8(kSqlNotaFiscal) + QStringLiteral(
        ") n ON n.sequencial_nota_saida = i.sequencial_nota_saida WHERE n.situacao NOT IN ('C', 'R')"));
    Q_VerificaBExcluir.SQL.SetText(QStringLiteral(
        "/*PRG#4492*/ SELECT 1 FROM erp_mat.nota_saida WHERE sequencial_pedido = :sequencial_pedido AND situacao IN ('C', 'R')"));
    Q_Romaneio.SQL.SetText(QStringLiteral(
        "/*PRG#4492*/ SELECT e.codigo_empresa FROM erp_ven.romaneio r JOIN erp_ven.transportadora t"
        " ON t.sequencial_transportadora = r.sequencial_transportadora JOIN erp_fis.empresa e ON e.ramo_atividade = 'TRAN'"
        " AND erp.so_numero(e.cnpj) = erp.so_numero(t.cgc) WHERE r.sequencial_romaneio = :SEQUENCIAL_ROMANEIO"));
    Q_VerificaFreteCTRC.SQL.SetText(QStringLiteral(
        "/*PRG#4492*/ SELECT n.sequencial_nota_saida FROM erp_mat.nota_saida n WHERE n.sequencial_romaneio = :SEQUENCIAL_ROMANEIO"
        " AND n.situacao NOT IN ('C', 'R') AND coalesce(n.origem, ' ') <> 'M' AND erp.permissao_empresa(n.codigo_empresa) = 1"
        " AND NOT EXISTS (SELECT 1 FROM erp_pec.frete_ctrc f"
        " WHERE f.sequencial_nota_saida = n.sequencial_nota_saida)"));
    Q_Distribuido.SQL.SetText(QStringLiteral(
        "/*PRG#4492*/ SELECT count(*) AS quantidade FROM erp_ven.item_pedido_lote l JOIN erp_ven.item_pedido i "
        "ON i.sequencial_item_pedido = l.sequencial_item_pedido JOIN erp_ven.pedido p ON p.sequencial_pedido = "
        "i.sequencial_pedido WHERE p.sequencial_romaneio = :romaneio AND l.distribuido = 1 AND l.id_item_saida_produto IS NOT NULL"));
    // One row per invoice with everything a customer layout prints in the header. The client's
    // address, district, phone, city, postal code, state, document and state registration come
    // from its entity when the configuration bills by 'METODO_C' or 'METODO_F', else from the
    // client record; a client abroad ('EX') prints no document, state registration, phone, postal
    // code or state. Tax totals are summed from the invoice's tax lines when there are any. The
    // freight's ICMS is the freight at the invoice's freight rate (null without a rate). Without a
    // carrier the company carries ('O PROPRIO'). The delivery branch is the legal name of the client
    // whose delivery place the order names. The ICMS is highlighted (destaca_icms 1) where the
    // invoice's tax lines debit one; the load list's freight is what it pays its carrier; the vessel
    // is the ship of the sales order the order's first tied item belongs to. The granted discount
    // and the freight switch have no column of their own here: null. The tax totals and the
    // operation natures are read in the statement, once an invoice: a function in a column ran
    // a query of its own for every row (six over the tax lines, two over the items).
    Q_Imprime_Nota.SQL.SetText(QStringLiteral(
        "/*PRG#4492*/ SELECT n.sequencial_nota_saida, n.nota_saida, n.sequencial_pedido, n.codigo_fornecedor,\n"
        " n.especie, n.serie, n.data_saida, to_char(localtimestamp, 'HH24:MI:SS') AS hora_saida, n.data_emissao,\n"
        " n.total_produtos, n.valor_total, n.observacoes, n.desconto, n.frete, n.despesas_acessorias,\n"
        " n.observacoes_livros_fiscais, n.observacoes_corpo, n.observacoes_adicionais, n.quantidade_volumes,\n"
        " n.especie_volumes, n.marca, n.situacao, n.prorrogacao_vencimento, n.desconto_valor,\n"
        " n.sequencial_romaneio, round(n.frete * n.aliquota_frete / 100, 2) AS valor_icms_frete, CASE WHEN n.tipo_frete = 'C' THEN '1' ELSE '2' END AS tipo_frete,\n"
        " n.sequencial_lancamento, n.peso_bruto, n.peso_liquido, cp.descricao AS prazo_pagamento,\n"
        " (SELECT sum(pc.dias) FROM erp_ven.parcela_condicao pc WHERE pc.sequencial_condicao_pagamento = n.sequencial_condicao_pagamento) AS dias,\n"
        " coalesce(en.codigo_entidade || ' - ' || en.nome, cl.razao_social) AS nome_cliente, en.nome AS nome_entidade_cliente, n.codigo_cliente, cl.sequencial_modelo_rotulo,\n"
        " cl.sequencial_regiao_venda, cl.razao_social AS razao_social_cliente, cl.nome_fantazia,\n"
        " CASE WHEN cfg.entidade THEN trim(coalesce(en.endereco, '') || ' ' || coalesce(en.numero, ''))\n"
        "      ELSE trim(coalesce(cl.endereco, '') || ' ' || coalesce(cl.numero, '')) END AS endereco_cliente,\n"
        " CASE WHEN cfg.entidade THEN en.bairro ELSE cl.bairro END AS bairro_cliente,\n"
        " CASE WHEN cfg.entidade THEN CASE WHEN en.uf = 'EX' THEN NULL ELSE regexp_replace(en.cpf_cnpj, '[^0-9]', '', 'g') END\n"
        "      ELSE CASE WHEN cl.uf = 'EX' THEN NULL ELSE regexp_replace(cl.cgc, '[^0-9]', '', 'g') END END AS cgc_cliente,\n"
        " CASE WHEN cfg.entidade THEN CASE WHEN en.uf = 'EX' THEN NULL ELSE en.rg_inscricao END\n"
        "      ELSE CASE WHEN cl.uf = 'EX' THEN NULL ELSE cl.inscricao_estadual END END AS inscricao_estadual_cliente, cl.email AS e_mail,\n"
        " CASE WHEN cfg.entidade THEN CASE WHEN en.uf = 'EX' THEN NULL ELSE en.fone END\n"
        "      ELSE CASE WHEN cl.uf = 'EX' THEN NULL ELSE cl.fone END END AS fone_cliente, cl.fax AS fax_cliente, cl.cep_cobranca,\n"
        " CASE WHEN cfg.entidade THEN en.cidade ELSE cl.cidade END AS cidade_cliente, cl.cidade_cobranca,\n"
        " cl.caixa_postal, trim(coalesce(cl.endereco_cobranca, '') || ' ' || coalesce(cl.numero_cobranca, '')) AS endereco_cobranca,\n"
        " cl.bairro_cobranca, cl.uf_cobranca, en.tipo_entidade,\n"
        " CASE WHEN cfg.entidade THEN CASE WHEN en.uf = 'EX' THEN NULL ELSE en.cep END\n"
        "      ELSE CASE WHEN cl.uf = 'EX' THEN NULL ELSE cl.cep END END AS cep_cliente,\n"
        " cl.e_mail_cobranca, cl.fone_cobranca, cl.fax_cobranca, cl.caixa_postal_cobranca,\n"
        " cl.tipo_pessoa, CASE WHEN cfg.entidade THEN CASE WHEN en.uf = 'EX' THEN NULL ELSE en.uf END\n"
        "      ELSE CASE WHEN cl.uf = 'EX' THEN NULL ELSE cl.uf END END AS uf_cliente, cl.cgc_matriz, cl.codigo_conta_contabil, cl.suframa,\n"
        " cl.data_validade_suframa, cl.limite_credito, cl.ponto_referencia, e.ramo_atividade,\n"
        " et.tipo_entidade AS tipo_pessoa_transp, n.sequencial_transportadora,\n"
        " CASE WHEN tr.sequencial_transportadora IS NULL THEN 'O PROPRIO' ELSE tr.razao_social END AS razao_social_transportadora,\n"
        " nullif(trim(coalesce(tr.endereco, '') || ' ' || coalesce(tr.numero, '')), '') AS endereco_transportadora,\n"
        " tr.bairro AS bairro_transportadora, tr.cidade AS cidade_transportadora,\n"
        " tr.cep AS cep_transportadora, tr.uf AS uf_transportadora, tr.cgc AS cgc_transportadora,\n"
        " tr.inscricao_estadual AS inscricao_estadual_transp, tr.telefone AS fone_transportadora, tr.fax AS fax_transportadora,\n"
        " ro.placa_veiculo, n.codigo_empresa, p.numero_pedido, p.pedido_cliente, p.codigo_representante,\n"
        " p.observacao_nota, p.observacao_corpo_nota, p.desconto_promocional, NULL::numeric AS desconto_concedido,\n"
        " p.sequencial_redespacho, p.valor_frete, p.desconto_duplicata, p.ordem_carregamento,\n"
        " (SELECT min(o.ordem_carregamento) FROM erp_ven.pedido o WHERE o.sequencial_romaneio = n.sequencial_romaneio) AS menor_ordem_carregamento,\n"
        " ro.valor_frete AS frete_romaneio,\n"
        " (SELECT ov.nome_navio FROM erp_ven.item_pedido ip JOIN erp_ven.ordem_venda ov ON ov.id_ordem_venda = ip.id_ordem_venda\n"
        "   WHERE ip.sequencial_pedido = n.sequencial_pedido ORDER BY ip.sequencial_item_pedido LIMIT 1) AS embarcacao, ro.tipo_transporte,\n"
        " r.fantasia AS representante_fantasia, r.fantasia AS nome_fantasia_representante, r.fone AS fone_representante,\n"
        " nat.codigo_natureza_operacao, nat.descricao_natureza_operacao,\n"
        " imp.base_icms, imp.imposto_icms, imp.valor_total_ipi,\n"
        " c.descricao AS descricao_categoria, c.operacao AS tipo,\n"
        " CASE WHEN imp.imposto_icms > 0 THEN 1 ELSE 0 END AS destaca_icms, n.selo_fiscal,\n"
        " cl.sequencial_regiao_venda AS sequencial_regiao_venda_1, p.data_emissao AS data_pedido,\n"
        " n.sequencial_categoria_pedido AS categoria_pedido_nota, NULL::integer AS calcula_frete, c.categoria_serosa,\n"
        " c.calcula_icms_sobre_frete, c.serie AS serie_categoria, c.especie AS especie_categoria,\n"
        " (SELECT lc.razao_social FROM erp_fin.local_entrega le JOIN erp_fin.cliente lc ON lc.codigo_cliente = le.codigo_cliente\n"
        "   WHERE le.sequencial_local_entrega = p.sequencial_local_entrega) AS filial_local_entrega, c.valida_suframa,\n"
        " imp.base_icms_substituicao, imp.imposto_icms_substituicao, c.venda_orgao_publico\n"
        "FROM erp_mat.nota_saida n\n"
        " CROSS JOIN (SELECT coalesce(bool_or(calculo_faturamento IN ('METODO_C', 'METODO_F')), false) AS entidade\n"
        "               FROM erp.config_erp) cfg\n"
        " LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = n.codigo_cliente\n"
        " LEFT JOIN erp_ven.entidade en ON en.id_entidade = cl.id_entidade\n"
        " LEFT JOIN erp_ven.pedido p ON p.sequencial_pedido = n.sequencial_pedido\n"
        " LEFT JOIN erp_fin.representante r ON r.codigo_representante = p.codigo_representante\n"
        " LEFT JOIN erp_ven.categoria_pedido c ON c.sequencial_categoria_pedido = n.sequencial_categoria_pedido\n"
        " LEFT JOIN erp_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = n.sequencial_condicao_pagamento\n"
        " LEFT JOIN erp_ven.transportadora tr ON tr.sequencial_transportadora = n.sequencial_transportadora\n"
        " LEFT JOIN erp_ven.entidade et ON et.id_entidade = tr.id_entidade\n"
        " LEFT JOIN erp_ven.romaneio ro ON ro.sequencial_romaneio = n.sequencial_romaneio\n"
        " LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = n.codigo_empresa\n"
        " CROSS JOIN LATERAL erp_ven.naturezas_nota_saida(n.sequencial_nota_saida) nat\n"
        " CROSS JOIN LATERAL erp_fis.impostos_nota_saida(n.sequencial_nota_saida) imp\n"
        "WHERE 1 = 1"));
    sql_impressao = Q_Imprime_Nota.SQL.Text();
    Q_Impressao_Duplicata.SQL.SetText(QStringLiteral(
        "/*PRG#4492*/ SELECT tit.sequencial_titulo_receber, tit.data_emissao, tit.numero_titulo,\n"
        " CASE WHEN e.impressao_vencimento_fat = 'O' THEN tit.data_vencimento_original ELSE tit.data_vencimento END AS data_vencimento,\n"
        " tit.desconto, tit.valor, tit.data_desconto, nf.sequencial_nota_saida, nf.nota_saida, cli.razao_social,\n"
        " trim(coalesce(cli.endereco, '') || ' ' || coalesce(cli.numero, '')) AS endereco, cli.cep, cli.cgc,\n"
        " cli.inscricao_estadual, cli.cidade AS descricao, cli.uf, cli.bairro\n"
        "FROM erp_fin.relacionamento_titulo_receber r\n"
        "JOIN erp_fin.titulo_receber tit ON tit.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
        "JOIN erp_mat.nota_saida nf ON coalesce(r.sequencial_nota_saida, nf.sequencial_nota_saida) = nf.sequencial_nota_saida\n"
        " AND coalesce(r.sequencial_pedido, 0) = coalesce(nf.sequencial_pedido, 0)\n"
        "LEFT JOIN erp_fin.especie_cobranca e ON e.id_especie_cobranca = tit.id_especie_cobranca\n"
        "JOIN erp_fin.cliente cli ON cli.codigo_cliente = nf.codigo_cliente\n"
        "WHERE 1 = 1"));
    Q_DuplicataSemTitulo.SQL.SetText(QStringLiteral(
        "/*PRG#4492*/ SELECT NULL::bigint AS sequencial_titulo_receber, nf.data_emissao, nf.nota_saida::text AS numero_titulo,\n"
        " nf.data_emissao + coalesce((SELECT sum(pc.dias) FROM erp_ven.parcela_condicao pc\n"
        "   WHERE pc.sequencial_condicao_pagamento = p.sequencial_condicao_pagamento), 0) * interval '1 day' AS data_vencimento,\n"
        " nf.desconto, nf.valor_total AS valor, NULL::timestamp AS data_desconto, nf.sequencial_nota_saida, nf.nota_saida,\n"
        " cli.razao_social, trim(coalesce(cli.endereco, '') || ' ' || coalesce(cli.numero, '')) AS endereco, cli.cep, cli.cgc,\n"
        " cli.inscricao_estadual, cli.cidade AS descricao, cli.uf, cli.bairro, nf.valor_total AS valor_duplicata,\n"
        " NULL::numeric AS mora_diaria, nf.valor_total AS valor_nota_saida, cli.tipo_pessoa,\n"
        " coalesce(cli.endereco_cobranca, cli.endereco) AS endereco_cobranca, coalesce(cli.cidade_cobranca, cli.cidade) AS praca_pagamento,\n"
        " coalesce(cli.uf_cobranca, cli.uf) AS uf_cobranca, coalesce(cli.cep_cobranca, cli.cep) AS cep_cobranca\n"
        "FROM erp_mat.nota_saida nf\n"
        "JOIN erp_fin.cliente cli ON cli.codigo_cliente = nf.codigo_cliente\n"
        "LEFT JOIN erp_ven.pedido p ON p.sequencial_pedido = nf.sequencial_pedido\n"
        "WHERE NOT EXISTS (SELECT 1 FROM erp_fin.relacionamento_titulo_receber re\n"
        " WHERE re.sequencial_nota_saida = nf.sequencial_nota_saida)"));
    Q_VerificaMarchant.SQL.SetText(QStringLiteral(
        "/*PRG#4492*/ SELECT count(*) AS quantidade FROM erp_ven.pedido p JOIN erp_fin.representante r\n"
        " ON r.codigo_representante = p.codigo_representante WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO\n"
        " AND r.id_tipo_comissao = 3"));
    sql_impressao_duplicata = Q_Impressao_Duplicata.SQL.Text();
    Q_Impressao_Duplicata_Casmelo.SQL.SetText(QStringLiteral(
        "/*PRG#4492*/ SELECT tit.sequencial_titulo_receber, tit.data_emissao, tit.numero_titulo,\n"
        " CASE WHEN e.impressao_vencimento_fat = 'O' THEN tit.data_vencimento_original ELSE tit.data_vencimento END AS data_vencimento,\n"
        " tit.desconto, tit.valor AS valor_duplicata, tit.data_desconto, tit.mora_diaria, nf.nota_saida, nf.valor_total AS valor_nota_saida,\n"
        " cli.razao_social, cli.cgc, cli.inscricao_estadual, cli.tipo_pessoa,\n"
        " coalesce(cli.endereco_cobranca, cli.endereco) AS endereco_cobranca, coalesce(cli.cidade_cobranca, cli.cidade) AS praca_pagamento,\n"
        " coalesce(cli.uf_cobranca, cli.uf) AS uf_cobranca, coalesce(cli.cep_cobranca, cli.cep) AS cep_cobranca\n"
        "FROM erp_fin.relacionamento_titulo_receber r\n"
        "JOIN erp_fin.titulo_receber tit ON tit.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
        "JOIN erp_mat.nota_saida nf ON r.sequencial_nota_saida = nf.sequencial_nota_saida\n"
        "LEFT JOIN erp_fin.especie_cobranca e ON e.id_especie_cobranca = tit.id_especie_cobranca\n"
        "JOIN erp_fin.cliente cli ON cli.codigo_cliente = nf.codigo_cliente\n"
        "WHERE nf.sequencial_nota_saida IN (SELECT numero FROM erp.clausula_in WHERE chave = 1)\n"
        "ORDER BY nf.nota_saida, tit.numero_titulo"));

    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(&DS_Nota_Fiscal);
    DBGrid1->SetReadOnly(true);
    const std::pair<const char *, const char *> colunas[] = {
        {"NUMERO_PEDIDO", "Pedido"}, {"DESCRICAO_CATEGORIA", "Categoria"}, {"NOTA_SAIDA", "Nota Fiscal"},
        {"CODIGO_CLIENTE", "Cliente"}, {"RAZAO_SOCIAL", "Razão Social"}, {"NOME_FANTAZIA", "Fantasia"},
        {"VALOR_TOTAL", "Valor"}, {"DESCRICAO_SITUACAO", "Situação"}, {"BOLETO", "Boleto"},
        {"DUPLICATA", "Duplicata"}, {"SELO_FISCAL_NUMERO", "Selo Fiscal"}, {"SELO_FISCAL_DIGITO", "Díg."},
        {"SERIE", "Serie"}, {"DATA_EMISSAO", "Emissão"}, {"DATA_SAIDA", "Saída"}};
    // Only the fiscal seal is ever typed into the grid (when the company uses seals).
    for (const auto &[campo, titulo] : colunas)
        DBGrid1->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo))->ReadOnly =
            !QByteArray(campo).startsWith("SELO_FISCAL_");
    // Selected rows are drawn with a white font; the others by their situation.
    DBGrid1->OnGetCellColors = [this](TObject *, int linha, TColumn *, TColor &fundo, TColor &fonte) {
        if (Selecionada(DBGrid1->ValueAt(linha, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).toLongLong())) {
            fundo = clNavy;
            fonte = clWhite;
            return;
        }
        const QString s = DBGrid1->ValueAt(linha, QStringLiteral("DESCRICAO_SITUACAO")).toString();
        if (s == QLatin1String("Cancelada"))
            fonte = clGray;
        else if (s == QLatin1String("Denegada"))
            fonte = TColor(0xA59E1D);
        else if (s == QLatin1String("Impressa"))
            fonte = clBlack;
        else if (s == QLatin1String("Gerada"))
            fonte = clGreen;
    };
    // A click with Ctrl adds the row to the selection or takes it out; a plain click selects it alone.
    DBGrid1->OnCellClick = [this](TColumn *) {
        if (Q_Nota_Fiscal.IsEmpty())
            return;
        const qint64 chave = Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt();
        if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
            SelecionaNota(chave, !Selecionada(chave));
        } else {
            Selecionadas = {chave};
        }
        DBGrid1->viewport()->update();
    };
    B_Novo->OnClick = [this](TObject *) {
        if (b_Adiciona->Enabled() && b_Adiciona->Visible())
            b_Adiciona->Click();
    };
    DBGrid1->OnDblClick = [this](TObject *s) {
        if (b_modifica->Enabled() && b_modifica->Visible())
            b_modifica->Click();
        (void)s;
    };
    Grid = DBGrid1;
    ClientLayout()->addWidget(DBGrid1, 1);

    // Two rows of buttons, so that the panel fits the screen's width: the invoices and their
    // prints, then the rest with the totals.
    auto *barra = new TPanel(this, QStringLiteral("Panel2"));
    auto *linhas = new QVBoxLayout(barra);
    linhas->setContentsMargins(0, 0, 0, 0);
    auto *h = new QHBoxLayout;
    auto *h2 = new QHBoxLayout;
    linhas->addLayout(h);
    linhas->addLayout(h2);
    auto botao = [&](TSpeedButton *&b, const char *nome, const char *caption, void (TF_Nota_Faturada::*m)(TObject *)) {
        b = new TSpeedButton(barra, QString::fromLatin1(nome), QString::fromUtf8(caption));
        if (m)
            b->OnClick = Handler(this, m);
        h->addWidget(b);
    };
    botao(b_Adiciona, "b_Adiciona", "&Adiciona", &TF_Nota_Faturada::b_AdicionaClick);
    botao(b_modifica, "b_modifica", "&Modifica", &TF_Nota_Faturada::b_modificaClick);
    botao(b_excluir, "b_excluir", "&Exclui", &TF_Nota_Faturada::b_excluirClick);
    botao(b_Cancelar, "b_Cancelar", "&Cancela", &TF_Nota_Faturada::b_CancelarClick);
    botao(B_Desfazer, "B_Desfazer", "&Desfazer", &TF_Nota_Faturada::B_DesfazerClick);
    B_Desfazer->setToolTip(QStringLiteral("Exclui as Notas Fiscais geradas e volta a situação do Pedido para Aprovado."));
    botao(b_imprime_nota, "b_imprime_nota", "&Nota Fiscal", &TF_Nota_Faturada::b_imprime_notaClick);
    botao(b_imprime_duplicata, "b_imprime_duplicata", "&Duplicata", &TF_Nota_Faturada::b_imprime_duplicataClick);
    botao(b_imprime_boleto, "b_imprime_boleto", "&Boleto", &TF_Nota_Faturada::b_imprime_boletoClick);
    h->addStretch(1);
    h = h2;
    botao(b_Selecionar, "b_Selecionar", "Selecionar &Todos", &TF_Nota_Faturada::b_SelecionarClick);
    botao(SpeedButton1, "SpeedButton1", "Liberar Notas", &TF_Nota_Faturada::SpeedButton1Click);
    botao(SpeedButton2, "SpeedButton2", "Alterar Obs", &TF_Nota_Faturada::SpeedButton2Click);
    botao(b_volumes, "b_volumes", "&Alterar Volumes", &TF_Nota_Faturada::b_volumesClick);
    botao(b_Exportacao_Frete, "b_Exportacao_Frete", "Gerar CTRC", &TF_Nota_Faturada::b_Exportacao_FreteClick);
    botao(b_receituario, "b_receituario", "&Receituário", &TF_Nota_Faturada::b_receituarioClick);
    botao(b_ordem_entrega, "b_ordem_entrega", "&Ordem Entrega", &TF_Nota_Faturada::b_ordem_entregaClick);
    L_Quantidade = new TLabel(barra, QStringLiteral("L_Quantidade"));
    L_Valor_Total = new TLabel(barra, QStringLiteral("L_Valor_Total"));
    L_Peso_Total = new TLabel(barra, QStringLiteral("L_Peso_Total"));
    h->addWidget(L_Quantidade);
    h->addWidget(L_Valor_Total);
    h->addWidget(L_Peso_Total);
    h->addStretch(1);
    ClientLayout()->addWidget(barra);

    PopupMenu2 = new TPopupMenu(this, QStringLiteral("PopupMenu2"));
    auto espelho = [&](const char *nome, TSpeedButton *b, bool visivelTambem) {
        TMenuItem *m = PopupMenu2->Add(QString::fromLatin1(nome), b->Caption());
        m->OnClick = [b, visivelTambem](TObject *) {
            if (b->Enabled() && (!visivelTambem || b->Visible()))
                b->Click();
        };
        return m;
    };
    Adiciona1 = espelho("Adiciona1", b_Adiciona, true);
    Modifica1 = espelho("Modifica1", b_modifica, true);
    Exclui2 = espelho("Exclui2", b_excluir, true);
    Cancela1 = espelho("Cancela1", b_Cancelar, false);
    NotaFiscal1 = espelho("NotaFiscal1", b_imprime_nota, false);
    Boleto1 = espelho("Boleto1", b_imprime_boleto, false);
    Duplicata1 = espelho("Duplicata1", b_imprime_duplicata, false);
    SelecionarTodos1 = PopupMenu2->Add(QStringLiteral("SelecionarTodos1"), b_Selecionar->Caption());
    SelecionarTodos1->OnClick = Handler(this, &TF_Nota_Faturada::b_SelecionarClick);
    DBGrid1->SetPopupMenu(PopupMenu2);

    RDprint = new TRDprint;
    RDprint_Doc = new TRDprint;
    RDprint_Doc->OpcoesPreview.Preview = true;  // sent to the screen
    RDPrintDup = new TRDprint;
    RDprint1 = new TRDprint;
    RDprint2 = new TRDprint;
    RDprint3 = new TRDprint;
    RDprint4 = new TRDprint;
    PrintDialog1 = new TPrintDialog(this);
    PreparaInterfaceImpressao();
    PreparaReceituarios();
    RDPrintDup->TamanhoQteLinhas = 36;
    RDPrintDup->TamanhoQteColunas = 80;
    RDPrintDup->TamanhoQteLPP = TLPP::Seis;
    RDPrintDup->FonteTamanhoPadrao = TFonteTamanho::S10cpp;
    RDPrintDup->NumerodeCopias = 1;
    MainTable = &Q_Nota_Fiscal;
    F_Faturamento_Nota_Saida = CreateForm<TF_Faturamento_Nota_Saida>(this, this);
    F_Nota_Faturada_Volumes = CreateForm<TF_Nota_Faturada_Volumes>(this, this);
    // Two clerks adding invoices by hand draw the same "highest + 1" number: inside the saving
    // transaction the series is locked and a number already stored is refused.
    // The invoice's total and the items' shares of its freight are written with the header.
    F_Faturamento_Nota_Saida->OnCommit = [this](bool excluindo) {
        if (!excluindo) {
            notas::ConfereNumeroNovaNota(Q_Nota_Fiscal);
            F_Faturamento_Nota_Saida->GravaTotais();
        }
    };
}

TF_Nota_Faturada::~TF_Nota_Faturada()
{
    DBGrid1->SetDataSource(nullptr);
    delete RDprint;
    delete RDprint_Doc;
    delete RDPrintDup;
    delete RDprint1;
    delete RDReceituario;
    delete RDprint2;
    delete RDprint3;
    delete RDprint4;
    if (F_Nota_Faturada == this) {
        receivables::Contexto().notaFaturadaAtual = nullptr;
        receivables::Contexto().faturamentoNotaSaidaAberto = nullptr;
    }
}

qint64 TF_Nota_Faturada::RomaneioAtual() const { return RomaneioDaMesa().sequencial; }

QString TF_Nota_Faturada::RamoLinha() const
{
    if (!Q_Nota_Fiscal.Active() || Q_Nota_Fiscal.IsEmpty())
        return {};
    return RamoAtividadeEmpresa(Q_Nota_Fiscal.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
}

void TF_Nota_Faturada::SelecionaNota(qint64 chave, bool selecionada)
{
    Selecionadas.removeAll(chave);
    if (selecionada)
        Selecionadas << chave;
}

void TF_Nota_Faturada::Ativa_Query(double Sequencial_Romaneio)
{
    QVariant atual;
    if (Q_Nota_Fiscal.Active() && !Q_Nota_Fiscal.IsEmpty())
        atual = Q_Nota_Fiscal.FieldByName(QStringLiteral("sequencial_nota_saida"))->AsVariant();
    Q_Nota_Fiscal.Close();
    Q_Nota_Fiscal.ParamByName(QStringLiteral("romaneio"))->SetAsLargeInt(qint64(Sequencial_Romaneio));
    Q_Nota_Fiscal.Open();
    if (!atual.isNull())
        Q_Nota_Fiscal.Locate(QStringLiteral("sequencial_nota_saida"), atual);
    // Rows gone from the list leave the selection.
    QList<qint64> vivas;
    for (int r = 0; r < Q_Nota_Fiscal.RecordCount(); ++r)
        vivas << DBGrid1->ValueAt(r, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).toLongLong();
    Selecionadas.removeIf([&](qint64 k) { return !vivas.contains(k); });
    Q_Total.Close();
    Q_Total.ParamByName(QStringLiteral("romaneio"))->SetAsLargeInt(qint64(Sequencial_Romaneio));
    Q_Total.Open();
    Q_Nota_FiscalAfterScroll(&Q_Nota_Fiscal);
}

void TF_Nota_Faturada::AtualizaTotais()
{
    L_Quantidade->SetCaption(Q_Nota_Fiscal.IsEmpty() ? QStringLiteral("0")
                                                     : Q_Nota_Fiscal.FieldByName(QStringLiteral("linha"))->AsString());
    L_Valor_Total->SetCaption(
        FormatFloat(QStringLiteral("###,###,##0.00"), Q_Total.FieldByName(QStringLiteral("valor_total"))->AsFloat()));
}

void TF_Nota_Faturada::CalculaPeso()
{
    Q_Peso_Romaneio.Close();
    Q_Peso_Romaneio.ParamByName(QStringLiteral("romaneio"))->SetAsLargeInt(RomaneioAtual());
    Q_Peso_Romaneio.Open();
    L_Peso_Total->SetCaption(
        FormatFloat(QStringLiteral(",0.000"), Q_Peso_Romaneio.FieldByName(QStringLiteral("peso"))->AsFloat()));
}

void TF_Nota_Faturada::FormShow(TObject *Sender)
{
    Q_Nota_Fiscal.ParamByName(QStringLiteral("romaneio"))->SetAsLargeInt(RomaneioAtual());
    TF_EntryGrid2::FormShow(Sender);
    const AmbienteNFe ambiente = LeAmbienteNFe(EmpresaAtual().toLongLong());
    utiliza_nfe = ambiente.utilizaNFe;
    tipo_ambiente = ambiente.ambiente;
    tipo_emissor = ambiente.tipoEmissor;
    novo_registro = 0;
    controla_formulario = RetornaConfiguracao(QStringLiteral("controla_formulario")).toDouble();
    forma_faturamento = RetornaConfiguracao(QStringLiteral("forma_faturamento")).toString();

    SetCaption(QStringLiteral("Notas Faturadas  -  Romaneio: %1").arg(RomaneioAtual()));
    Q_Parametros.Close();
    auto *mesa = Mesa();
    Q_Parametros.ParamByName(QStringLiteral("codigo_empresa"))
        ->SetAsLargeInt(mesa && mesa->codigoEmpresa ? mesa->codigoEmpresa : EmpresaAtual().toLongLong());
    Q_Parametros.Open();
    const bool selo = Q_Parametros.FieldByName(QStringLiteral("utiliza_selo_fiscal"))->AsInteger() == 1;
    DBGrid1->Columns(10)->SetVisible(selo);
    DBGrid1->Columns(11)->SetVisible(selo);

    B_Desfazer->SetVisible(forma_faturamento == QLatin1String("P"));
    const bool manual = RetornaConfiguracao(QStringLiteral("faturamento_manual")).toInt() == 1;
    b_Adiciona->SetVisible(manual);
    b_modifica->SetVisible(manual);
    b_excluir->SetVisible(manual);

    Ativa_Query(double(RomaneioAtual()));
    AtualizaTotais();
    m_ramoPrimeiraNota = RamoLinha();
    const bool frig = notas::RamoFrigorifico(m_ramoPrimeiraNota);
    b_volumes->SetVisible(m_ramoPrimeiraNota == QLatin1String("OUTR"));
    // Freight bills: by configuration, or when the carrier is one of the group's transport companies.
    Q_Romaneio.Close();
    Q_Romaneio.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(RomaneioAtual());
    Q_Romaneio.Open();
    b_Exportacao_Frete->SetVisible(RetornaConfiguracao(QStringLiteral("exportacao_frete")).toInt() == 1 || !Q_Romaneio.IsEmpty());
    AtualizaBotaoFrete();
    SpeedButton1->SetVisible(frig && controla_formulario == 1 &&
                             !(utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1));
    DBGrid1->Columns(4)->SetVisible(!frig);
    DBGrid1->Columns(5)->SetVisible(frig);
    const notas::Romaneio r = RomaneioDaMesa();
    for (TQuery *q : {&Q_VerificaMarchant, &Q_VerificaDistribuicao}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(r.sequencial);
        q->Open();
    }
    // The duplicata statement: by title; for meat-packing companies by the METODO_C rule, invoices
    // without titles on a load list with marchant orders, and the marchant numbering on a load
    // list that distributes.
    sql_impressao_duplicata = Q_Impressao_Duplicata.SQL.Text();
    if (frig && !r.Distribui()) {
        sql_impressao_duplicata = Q_Impressao_Duplicata_MetodoC.SQL.Text();
        if (!Q_Nota_Fiscal.IsEmpty() && Q_VerificaMarchant.FieldByName(QStringLiteral("quantidade"))->AsInteger() > 0)
            sql_impressao_duplicata = Q_DuplicataSemTitulo.SQL.Text();
    }
    if (frig && r.Distribui()) {
        sql_impressao_duplicata = Q_Duplicata_Marchant.SQL.Text();
        Q_Distribuido.Close();
        Q_Distribuido.ParamByName(QStringLiteral("romaneio"))->SetAsLargeInt(r.sequencial);
        Q_Distribuido.Open();
        // Nothing distributed yet: the clerk's right decides adding and deleting by hand; with
        // distributed batches only the manual generation dialog may delete.
        if (Q_Distribuido.FieldByName(QStringLiteral("quantidade"))->AsInteger() == 0) {
            const bool altera = !Q_Nota_Fiscal.IsEmpty() && Q_Nota_Fiscal.FieldByName(QStringLiteral("alterar_nota_saida"))->AsInteger() == 1;
            b_Adiciona->SetEnabled(altera);
            b_excluir->SetEnabled(altera);
        } else if (F_Gera_Nota_Saida) {
            b_excluir->SetEnabled(true);
        }
    } else {
        Q_Distribuido.Close();
    }
    CalculaPeso();
    Permite_Cancelar = RetornaCampo(QStringLiteral("erp_rh.funcionario"), QStringLiteral("cancelar_pedido"),
                                    QStringLiteral("username"), UsuarioAtual().trimmed())
                           .toInt() == 1;
    Q_Nota_FiscalAfterScroll(&Q_Nota_Fiscal);
}

void TF_Nota_Faturada::Q_Nota_FiscalAfterScroll(TDataSet *)
{
    if (!Q_Nota_Fiscal.Active())
        return;
    const bool vazio = Q_Nota_Fiscal.IsEmpty();
    auto campo = [&](const char *c) { return Q_Nota_Fiscal.FieldByName(QString::fromLatin1(c)); };
    const QString situacao = vazio ? QString() : campo("situacao")->AsString();
    const QString descricao = vazio ? QString() : campo("descricao_situacao")->AsString();
    const bool altera = !vazio && campo("alterar_nota_saida")->AsInteger() == 1;
    const bool frig = notas::RamoFrigorifico(RamoLinha());

    SpeedButton2->SetEnabled(situacao == QLatin1String("G"));
    DBGrid1->SetReadOnly(vazio || situacao == QLatin1String("I") || !Q_Parametros.Active() ||
                         Q_Parametros.FieldByName(QStringLiteral("utiliza_selo_fiscal"))->AsInteger() != 1);
    if (b_Exportacao_Frete->Visible()) {
        AtualizaBotaoFrete();
        b_Exportacao_Frete->SetEnabled(!situacao.startsWith(QLatin1Char('C')) && !situacao.startsWith(QLatin1Char('R')));
    }
    B_Desfazer->SetEnabled(!vazio && situacao != QLatin1String("I") &&
                           campo("nota_saida")->AsFloat() == campo("maior_nota")->AsFloat());
    b_Adiciona->SetEnabled(altera);
    if (frig) {
        SpeedButton1->SetEnabled(situacao == QLatin1String("I"));
        if (Mesa() && Mesa()->distribuido)
            b_Adiciona->SetEnabled(false);
    }
    if (descricao == QLatin1String("Cancelada") || descricao == QLatin1String("Denegada")) {
        for (TSpeedButton *b : {b_Cancelar, b_modifica, b_excluir, b_imprime_nota})
            b->SetEnabled(false);
    } else if (descricao == QLatin1String("Impressa")) {
        b_modifica->SetEnabled(false);
        b_excluir->SetEnabled(false);
        b_Cancelar->SetEnabled(Permite_Cancelar);
        b_imprime_nota->SetEnabled(controla_formulario == 0);
    } else if (descricao == QLatin1String("Gerada")) {
        b_imprime_nota->SetEnabled(true);
        b_Cancelar->SetEnabled(false);
        b_modifica->SetEnabled(altera);
        bool semCancelada = true;
        if (altera) {
            Q_VerificaBExcluir.Close();
            Q_VerificaBExcluir.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsLargeInt(campo("sequencial_pedido")->AsLargeInt());
            Q_VerificaBExcluir.Open();
            semCancelada = Q_VerificaBExcluir.IsEmpty();
        }
        b_excluir->SetEnabled(altera && semCancelada);
        if (altera && RomaneioDaMesa().Distribui() && Q_Distribuido.Active() &&
            Q_Distribuido.FieldByName(QStringLiteral("quantidade"))->AsInteger() == 0)
            b_Adiciona->SetEnabled(true);
    }
    if (!frig)
        b_imprime_duplicata->SetEnabled(!vazio && campo("duplicata")->AsString() == QLatin1String("Sim"));
    if (vazio)
        b_imprime_nota->SetEnabled(false);
    AtualizaBotoesAgricolas();
    EspelhaBotoesBase();
}

// The tool bar's Novo, Altera and Exclui are the panel's Adiciona, Modifica and Exclui: shown,
// enabled and pressed as those are, so that none of them is a button that does nothing.
void TF_Nota_Faturada::EspelhaBotoesBase()
{
    const std::pair<TSpeedButton *, TSpeedButton *> pares[] = {
        {B_Novo, b_Adiciona}, {B_Altera, b_modifica}, {B_Exclui, b_excluir}};
    for (const auto &[base, proprio] : pares) {
        base->SetVisible(proprio->Visible());
        base->SetEnabled(proprio->Enabled());
    }
    Novo1->SetEnabled(B_Novo->Enabled() && B_Novo->Visible());
    Altera1->SetEnabled(B_Altera->Enabled() && B_Altera->Visible());
    Exclui1->SetEnabled(B_Exclui->Enabled() && B_Exclui->Visible());
}

void TF_Nota_Faturada::B_AlteraClick(TObject *)
{
    if (b_modifica->Enabled() && b_modifica->Visible())
        b_modifica->Click();
}

void TF_Nota_Faturada::B_ExcluiClick(TObject *)
{
    if (b_excluir->Enabled() && b_excluir->Visible())
        b_excluir->Click();
}

// "Gerar CTRC" while a live invoice of the load list has no freight bill, else "CTRC".
void TF_Nota_Faturada::AtualizaBotaoFrete()
{
    Q_VerificaFreteCTRC.Close();
    Q_VerificaFreteCTRC.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(RomaneioAtual());
    Q_VerificaFreteCTRC.Open();
    b_Exportacao_Frete->SetCaption(Q_VerificaFreteCTRC.IsEmpty() ? QStringLiteral("CTRC") : QStringLiteral("Gerar CTRC"));
}

void TF_Nota_Faturada::b_SelecionarClick(TObject *)
{
    Q_Nota_Fiscal.DisableControls();
    Selecionadas.clear();
    for (int r = 0; r < Q_Nota_Fiscal.RecordCount(); ++r)
        Selecionadas << DBGrid1->ValueAt(r, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).toLongLong();
    Q_Nota_Fiscal.First();
    Q_Nota_Fiscal.EnableControls();
    DBGrid1->viewport()->update();
}

void TF_Nota_Faturada::ExigeSelecao(const QString &mensagem)
{
    const bool atualSelecionada = !Q_Nota_Fiscal.IsEmpty() &&
        Selecionada(Q_Nota_Fiscal.FieldByName(QStringLiteral("sequencial_nota_saida"))->AsLargeInt());
    if (Selecionadas.isEmpty() || !atualSelecionada) {
        MessageDlg(mensagem, mtInformation, {mbOK});
        DBGrid1->setFocus();
        Abort();
    }
}

void TF_Nota_Faturada::SpeedButton1Click(TObject *)
{
    Log_Erp = Audita(QStringLiteral("Liberação"), QStringLiteral(" - Nota Saída: %1")
                                                       .arg(Q_Nota_Fiscal.IsEmpty() ? QString()
                                                                                    : Q_Nota_Fiscal.FieldByName(QStringLiteral("nota_saida"))->AsString()));
    ExigeSelecao(QString::fromUtf8(kSelecione));
    // An invoice under an NF-e is refused before the clerk is asked anything.
    for (qint64 n : std::as_const(Selecionadas))
        notas::AvisaNFeImpedeAlteracao(n);
    if (MessageDlg(QStringLiteral("Deseja liberar as Notas Selecionadas para uma nova impressão? "), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    notas::LiberaNotas(Selecionadas);
    MessageDlg(QStringLiteral("Processo concluído com sucesso!"), mtInformation, {mbOK});
    Ativa_Query(double(RomaneioAtual()));
}

void TF_Nota_Faturada::b_CancelarClick(TObject *)
{
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1) {
        MessageDlg(QStringLiteral("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor ERP."), mtInformation, {mbOK});
        return;
    }
    // Refused before the reason is asked.
    if (!Q_Nota_Fiscal.IsEmpty())
        notas::AvisaNFeImpedeAlteracao(Q_Nota_Fiscal.FieldByName(QStringLiteral("sequencial_nota_saida"))->AsLargeInt());
    GravaLogAuditoria(Audita(QStringLiteral("Cancelamento"),
                             QStringLiteral(" - Nota Saída: %1").arg(Q_Nota_Fiscal.FieldByName(QStringLiteral("nota_saida"))->AsString())),
                      QStringLiteral("update"), QStringLiteral("F_Nota_Faturada"));
    auto *dialogo = CreateForm<TF_Nota_Fiscal_Cancela>(Application);
    dialogo->Painel = this;
    try {
        dialogo->ShowModal();
    } catch (...) {
        dialogo->Free();
        Ativa_Query(double(RomaneioAtual()));
        CalculaPeso();
        throw;
    }
    dialogo->Free();
    Ativa_Query(double(RomaneioAtual()));
    CalculaPeso();
}

void TF_Nota_Faturada::b_excluirClick(TObject *)
{
    if (Q_Nota_Fiscal.IsEmpty())
        return;
    GravaLogAuditoria(Audita(QStringLiteral("Exclusão"),
                             QStringLiteral(" - Nota Saída: %1").arg(Q_Nota_Fiscal.FieldByName(QStringLiteral("nota_saida"))->AsString())),
                      QStringLiteral("delete"), QStringLiteral("F_Nota_Faturada"));
    numero_nota = Q_Nota_Fiscal.FieldByName(QStringLiteral("sequencial_nota_saida"))->AsFloat();
    notas::AvisaNFeImpedeAlteracao(qint64(numero_nota));
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const QString ramo = RamoLinha();
    try {
        notas::ExcluiNotaSaida(qint64(numero_nota), ramo, RomaneioDaMesa());
    } catch (...) {
        Ativa_Query(double(RomaneioAtual()));
        throw;
    }
    Ativa_Query(double(RomaneioAtual()));
    if (notas::RamoFrigorifico(ramo) && Mesa() && Mesa()->distribuido)
        b_Adiciona->SetEnabled(false);
    CalculaPeso();
}

void TF_Nota_Faturada::B_DesfazerClick(TObject *)
{
    const qint64 pedido = Q_Nota_Fiscal.FieldByName(QStringLiteral("sequencial_pedido"))->AsLargeInt();
    notas::AvisaNFeImpedeDesfazer(RomaneioAtual(), pedido);
    if (MessageDlg(QStringLiteral("Deseja desfazer faturamento?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        Abort();
    notas::DesfazFaturamento(RomaneioAtual(), pedido);
    MessageDlg(QStringLiteral("Processamento Concluído!"), mtInformation, {mbOK});
    Ativa_Query(double(RomaneioAtual()));
    Q_Nota_Fiscal.Last();
    AtualizaTotais();
}

// ---- manual invoices --------------------------------------------------------------------------

void TF_Nota_Faturada::b_AdicionaClick(TObject *)
{
    GravaLogAuditoria(Audita(QStringLiteral("Inclusão"), QString()), QStringLiteral("insert"), QStringLiteral("F_Nota_Faturada"));
    novo_registro = 1;
    try {
        F_Faturamento_Nota_Saida->NovoRegistro(&Q_Nota_Fiscal);
    } catch (...) {
        novo_registro = 0;
        throw;
    }
    novo_registro = 0;
    Ativa_Query(double(RomaneioAtual()));
    CalculaPeso();
}

void TF_Nota_Faturada::b_modificaClick(TObject *)
{
    // An invoice under an NF-e the authority holds, or may hold, stays as it was sent: not even
    // its editor opens (a correction the authority allows goes through a correction letter).
    notas::AvisaNFeImpedeAlteracao(Q_Nota_Fiscal.FieldByName(QStringLiteral("sequencial_nota_saida"))->AsLargeInt());
    GravaLogAuditoria(Audita(QStringLiteral("Alteração"),
                             QStringLiteral(" - Nota Saída: %1 - Valor Total: %2")
                                 .arg(Q_Nota_Fiscal.FieldByName(QStringLiteral("nota_saida"))->AsString(),
                                      Q_Nota_Fiscal.FieldByName(QStringLiteral("valor_total"))->AsString())),
                      QStringLiteral("update"), QStringLiteral("F_Nota_Faturada"));
    F_Faturamento_Nota_Saida->AlteraRegistro(&Q_Nota_Fiscal);
    Ativa_Query(double(RomaneioAtual()));
    if (notas::RamoFrigorifico(RamoLinha()) && Mesa() && Mesa()->distribuido)
        b_Adiciona->SetEnabled(false);
    CalculaPeso();
}

// Only "&Adiciona" inserts invoices by hand; any other insert is refused without a message.
void TF_Nota_Faturada::Q_Nota_FiscalBeforeInsert(TDataSet *)
{
    if (novo_registro != 1)
        Abort();
}

void TF_Nota_Faturada::Q_Nota_FiscalAfterInsert(TDataSet *)
{
    auto campo = [&](const char *c) { return Q_Nota_Fiscal.FieldByName(QString::fromLatin1(c)); };
    auto *mesa = Mesa();
    const qint64 empresa = mesa && mesa->codigoEmpresa ? mesa->codigoEmpresa : EmpresaAtual().toLongLong();
    campo("sequencial_nota_saida")->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_nota_saida")));
    campo("sequencial_romaneio")->SetAsLargeInt(RomaneioAtual());
    campo("codigo_empresa")->SetAsLargeInt(empresa);
    campo("tipo_frete")->SetAsString(QStringLiteral("C"));
    campo("especie")->SetAsString(QStringLiteral("NF"));
    campo("serie")->SetAsString(Q_Parametros.Active() ? Q_Parametros.FieldByName(QStringLiteral("serie"))->AsString() : QString());
    campo("frete")->SetAsFloat(0);
    campo("aliquota_frete")->SetAsFloat(0);
    campo("situacao")->SetAsString(QStringLiteral("G"));
    campo("boleto")->SetAsString(QStringLiteral("Não"));
    campo("duplicata")->SetAsString(QStringLiteral("Não"));
    campo("data_emissao")->SetAsDateTime(Date());
    campo("data_saida")->SetAsDateTime(Date());
    if (notas::RamoFrigorifico(RamoAtividadeEmpresa(empresa))) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT coalesce(max(nota_saida), 0) + 1 AS n FROM erp_mat.nota_saida WHERE serie = :SERIE"));
        q.ParamByName(QStringLiteral("SERIE"))->SetAsString(campo("serie")->AsString());
        q.Open();
        campo("nota_saida")->SetAsLargeInt(q.FieldByName(QStringLiteral("n"))->AsLargeInt());
        campo("sequencial_transportadora")->SetValue(
            RetornaCampo(QStringLiteral("erp_ven.parametros"), QStringLiteral("sequencial_transportadora"),
                         QStringLiteral("codigo_empresa"), empresa));
        campo("sequencial_pedido")->SetAsLargeInt(0);
        campo("especie_volumes")->SetAsString(QStringLiteral("CARNE BOVINA"));
    }
}

void TF_Nota_Faturada::Q_Nota_FiscalBeforePost(TDataSet *)
{
    auto campo = [&](const char *c) { return Q_Nota_Fiscal.FieldByName(QString::fromLatin1(c)); };
    // Whatever road changed the row (the editor, the volumes grid, the seal typed in the list), an
    // invoice whose NF-e is authorised or awaits its answer is not written.
    if (Q_Nota_Fiscal.State() == dsEdit)
        notas::AvisaNFeImpedeAlteracao(campo("sequencial_nota_saida")->AsLargeInt());
    const QVariant tipo = campo("sequencial_pedido")->IsNull()
                              ? QVariant()
                              : RetornaCampo(QStringLiteral("erp_ven.pedido p, erp_fin.especie_cobranca e"), QStringLiteral("e.tipo"),
                                             QStringLiteral("p.sequencial_pedido"), campo("sequencial_pedido")->AsLargeInt(),
                                             QStringLiteral("e.id_especie_cobranca = p.id_especie_cobranca"));
    campo("boleto")->SetAsString(tipo.toString() == QLatin1String("CO") ? QStringLiteral("Sim") : QStringLiteral("Não"));
    campo("duplicata")->SetAsString(tipo.toString() == QLatin1String("CA") ? QStringLiteral("Sim") : QStringLiteral("Não"));
    // A seal already printed on another invoice, typed in the detail (whole seal) or in the grid
    // (number and digit), is refused.
    if (Q_Parametros.Active() && Q_Parametros.FieldByName(QStringLiteral("utiliza_selo_fiscal"))->AsInteger() == 1 &&
        Q_Nota_Fiscal.State() == dsEdit &&
        (!campo("selo_fiscal")->AsString().isEmpty() || !campo("selo_fiscal_numero")->AsString().trimmed().isEmpty())) {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT 1 FROM erp_mat.nota_saida WHERE situacao = 'I' AND sequencial_nota_saida <> :NOTA "
            "AND ((:SELO <> '' AND selo_fiscal = :SELO) OR (:NUMERO <> '' AND trim(selo_fiscal_numero) = :NUMERO "
            "AND coalesce(trim(selo_fiscal_digito), '') = :DIGITO))"));
        q.ParamByName(QStringLiteral("SELO"))->SetAsString(campo("selo_fiscal")->AsString());
        q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(campo("selo_fiscal_numero")->AsString().trimmed());
        q.ParamByName(QStringLiteral("DIGITO"))->SetAsString(campo("selo_fiscal_digito")->AsString().trimmed());
        q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(campo("sequencial_nota_saida")->AsLargeInt());
        q.Open();
        if (!q.IsEmpty()) {
            MessageDlg(QStringLiteral("Este número de Selo Fiscal já foi impresso em outra nota! Informe o número correto! "),
                       mtInformation, {mbOK});
            Abort();
        }
    }
    // A marchant order (its agent is the client himself, commission composed by the agent) takes the
    // payment condition typed on the titles tab when the invoice has none.
    if (F_Faturamento_Nota_Saida && campo("sequencial_condicao_pagamento")->AsLargeInt() == 0 &&
        F_Faturamento_Nota_Saida->Edit_Condicao->Text().trimmed() != QLatin1String("0") &&
        !F_Faturamento_Nota_Saida->Edit_Condicao->Text().trimmed().isEmpty() && !campo("sequencial_pedido")->IsNull()) {
        TQuery m;
        m.SQL.SetText(QStringLiteral(
            "SELECT 1 FROM erp_ven.pedido p JOIN erp_fin.representante r ON r.codigo_representante = p.codigo_representante"
            " JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente"
            " JOIN erp_fin.tipo_comissao t ON t.id_tipo_comissao = r.id_tipo_comissao"
            " WHERE p.sequencial_pedido = :PEDIDO AND r.id_entidade = c.id_entidade AND t.composicao = 'R'"));
        m.ParamByName(QStringLiteral("PEDIDO"))->SetAsLargeInt(campo("sequencial_pedido")->AsLargeInt());
        m.Open();
        if (!m.IsEmpty())
            campo("sequencial_condicao_pagamento")
                ->SetAsVariant(RetornaCampo(QStringLiteral("erp_ven.condicao_pagamento"), QStringLiteral("sequencial_condicao_pagamento"),
                                            QStringLiteral("codigo_condicao_pagamento"),
                                            F_Faturamento_Nota_Saida->Edit_Condicao->Text().trimmed()));
    }
    if (!campo("sequencial_pedido")->IsNull()) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_ven.pedido WHERE sequencial_pedido = :PEDIDO AND sequencial_romaneio = :ROMANEIO"));
        q.ParamByName(QStringLiteral("PEDIDO"))->SetAsLargeInt(campo("sequencial_pedido")->AsLargeInt());
        q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsLargeInt(RomaneioAtual());
        q.Open();
        if (q.IsEmpty()) {
            MessageDlg(QStringLiteral("O Pedido digitado não consta no Romaneio a ser Faturado !"), mtInformation, {mbOK});
            Abort();
        }
    }
}

void TF_Nota_Faturada::Q_Nota_FiscalAfterPost(TDataSet *)
{
    GravaLogAuditoria(Audita(QStringLiteral("Gravação"),
                             QStringLiteral(" -  Nota Saída: %1 - Valor Total: %2")
                                 .arg(Q_Nota_Fiscal.FieldByName(QStringLiteral("nota_saida"))->AsString(),
                                      Q_Nota_Fiscal.FieldByName(QStringLiteral("valor_total"))->AsString())),
                      QStringLiteral("update"), QStringLiteral("F_Nota_Faturada"));
    // A new invoice without a number is dropped before it reaches the database.
    if (Q_Nota_Fiscal.FieldByName(QStringLiteral("nota_saida"))->IsNull())
        Q_Nota_Fiscal.Delete();
    // A seal typed into the grid is posted outside the detail's save: it is written here in a
    // transaction of its own (the detail applies its own posts inside its transaction).
    TDatabase *db = Q_Nota_Fiscal.Database();
    if (db && !db->InTransaction() && Q_Nota_Fiscal.UpdatesPending()) {
        TTransactionScope transacao(db);
        try {
            Q_Nota_Fiscal.ApplyUpdates();
            transacao.Commit();
        } catch (...) {
            transacao.Rollback();
            Q_Nota_Fiscal.CancelUpdates();
            throw;
        }
        Q_Nota_Fiscal.CommitUpdates();
    }
}

// ---- printing -------------------------------------------------------------------------------

void TF_Nota_Faturada::b_imprime_notaClick(TObject *)
{
    ExigeSelecao(QString::fromUtf8(kSelecione));
    // A company that issues NF-e without its environment would have its invoices neither sent
    // to the emitter nor printed by the layout: nothing would happen and nothing be said.
    if (utiliza_nfe == 1 && tipo_ambiente != 1 && tipo_ambiente != 2) {
        MessageDlg(MensagemAmbienteNFeAusente(EmpresaAtual().toLongLong()), mtWarning, {mbOK});
        Abort();
    }
    ChavesNFe.clear();
    bool semValidade = false;
    clausula_in.clear();
    LimpaClausulaIn(0);
    const TBookmark marca = Q_Nota_Fiscal.GetBookmark();
    Q_Nota_Fiscal.DisableControls();
    try {
        for (qint64 chave : Selecionadas) {
            if (!Q_Nota_Fiscal.Locate(QStringLiteral("sequencial_nota_saida"), chave))
                continue;
            const QString d = Q_Nota_Fiscal.FieldByName(QStringLiteral("descricao_situacao"))->AsString();
            if (d == QLatin1String("Cancelada") || d == QLatin1String("Denegada"))
                continue;
            if (notas::RamoFrigorifico(RamoLinha())) {
                InsereClausulaIn(0, QVariant(chave));
            } else {
                clausula_in += (clausula_in.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(chave);
            }
            const int semValidadeFiscal = Q_Nota_Fiscal.FieldByName(QStringLiteral("gera_doc_sem_validade_fiscal"))->AsInteger();
            if (utiliza_nfe == 1 && (tipo_ambiente == 2 || (tipo_ambiente == 1 && semValidadeFiscal == 0)))
                ChavesNFe << chave;
            if (utiliza_nfe == 1 && tipo_ambiente == 1 && semValidadeFiscal == 1)
                semValidade = true;
            if (notas::RamoFrigorifico(RamoLinha()) &&
                Q_Nota_Fiscal.FieldByName(QStringLiteral("codigo_pais"))->AsString().trimmed() == QLatin1String("55") &&
                Q_Nota_Fiscal.FieldByName(QStringLiteral("operacao_pedido"))->AsString() != QLatin1String("B") &&
                Q_Nota_Fiscal.FieldByName(QStringLiteral("existe_titulo"))->AsInteger() != 0)
                ConfereValorPedido();
        }
    } catch (...) {
        Q_Nota_Fiscal.GotoBookmark(marca);
        Q_Nota_Fiscal.EnableControls();
        throw;
    }
    Q_Nota_Fiscal.GotoBookmark(marca);
    Q_Nota_Fiscal.EnableControls();

    bool imprime = controla_formulario == 0;
    const bool semNFeOuHomologacao = utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2);
    if (controla_formulario > 0) {
        const qint64 empresa = Mesa() && Mesa()->codigoEmpresa ? Mesa()->codigoEmpresa : EmpresaAtual().toLongLong();
        const bool frig = notas::RamoFrigorifico(RamoLinha());
        TQuery q;
        if (semNFeOuHomologacao && frig) {
            q.SQL.SetText(QStringLiteral("SELECT coalesce(max(nota_saida), 0) + 1 AS n FROM erp_mat.nota_saida "
                                         "WHERE codigo_empresa = :EMPRESA AND serie = :SERIE AND especie = :ESPECIE"));
            q.ParamByName(QStringLiteral("SERIE"))->SetAsString(Q_Nota_Fiscal.FieldByName(QStringLiteral("serie_categoria"))->AsString());
            q.ParamByName(QStringLiteral("ESPECIE"))->SetAsString(Q_Nota_Fiscal.FieldByName(QStringLiteral("especie_categoria"))->AsString());
        } else if (semNFeOuHomologacao) {
            // The last number the layouts printed for the company.
            q.SQL.SetText(QStringLiteral("SELECT coalesce(max(sequencia_nota), 0) + 1 AS n FROM erp_mat.nota_saida_sequencia "
                                         "WHERE codigo_empresa = :EMPRESA"));
        } else {
            // Production NF-e: the number is drawn from the company's NF-e counter.
            q.SQL.SetText(QStringLiteral("SELECT coalesce(erp_mat.gerar_numero_nfe(:EMPRESA, 'NS'), 0) AS n"));
        }
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresa);
        q.Open();
        v_numero_aux = q.FieldByName(QStringLiteral("n"))->AsFloat();
        auto *numeroNota = CreateForm<TF_Numero_Nota>(this);
        numeroNota->Painel = this;
        numeroNota->ShowModal();
        const bool ok = numeroNota->ok;
        numeroNota->Free();
        bool numero = false;
        numero_nota_inicial = v_aux.trimmed().toDouble(&numero);
        if (!numero) {
            MessageDlg(QStringLiteral("Número Inválido!"), mtWarning, {mbOK});
            Abort();
        }
        if (semNFeOuHomologacao) {
            if (numero_nota_inicial != v_numero_aux &&
                MessageDlg(QStringLiteral("A última Nota de Saída impressa foi a %1\nConfirma a Impressão da Nota de número: %2?")
                               .arg(FormatFloat(QStringLiteral("0"), v_numero_aux), FormatFloat(QStringLiteral("0"), numero_nota_inicial)),
                           mtInformation, {mbYes, mbNo}) != mrYes)
                Abort();
            if (frig) {
                TQuery existe;
                existe.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_mat.nota_saida WHERE codigo_empresa = :EMPRESA AND "
                                                  "nota_saida = :NOTA AND serie = :SERIE AND especie = :ESPECIE"));
                existe.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresa);
                existe.ParamByName(QStringLiteral("NOTA"))->SetAsFloat(numero_nota_inicial);
                existe.ParamByName(QStringLiteral("SERIE"))->SetAsString(Q_Nota_Fiscal.FieldByName(QStringLiteral("serie_categoria"))->AsString());
                existe.ParamByName(QStringLiteral("ESPECIE"))->SetAsString(Q_Nota_Fiscal.FieldByName(QStringLiteral("especie_categoria"))->AsString());
                existe.Open();
                if (!existe.IsEmpty()) {
                    MessageDlg(QStringLiteral(" Já existe uma Nota impressa com este mesmo número!"), mtError, {mbOK});
                    Abort();
                }
            }
        }
        imprime = ok;
    }
    if (!imprime) {
        Ativa_Query(double(RomaneioAtual()));
        return;
    }
    if (utiliza_nfe == 1 && (tipo_ambiente == 1 || tipo_ambiente == 2)) {
        // The NF-e emitter of the company (web emitter or text file) takes the invoices, at most
        // 200 a call: a larger selection goes in several calls, the form numbers running on.
        for (qsizetype inicio = 0; inicio < ChavesNFe.size(); inicio += 200) {
            TNronf nronf{};
            const int count = int(std::min<qsizetype>(ChavesNFe.size() - inicio, 200));
            for (int i = 0; i < count; ++i)
                nronf[i + 1] = ChavesNFe.at(inicio + i);
            auto *nfe = CreateForm<TF_NFe>(this);
            struct Libera {
                TF_NFe *f;
                ~Libera() { f->Free(); }
            } libera{nfe};
            nfe->Show();
            nfe->gerarNFe(nronf, count, QStringLiteral("F"),
                          controla_formulario > 0 ? numero_nota_inicial + double(inicio) : -1, 1);
        }
        // Invoices of categories without fiscal validity are shown as plain documents instead.
        if (semValidade)
            notas::ImprimeDocumentosSemValidade(*RDprint_Doc);
    }
    if (semNFeOuHomologacao) {
        try {
            TF_Nota_Faturada *painel = this;
            erp::shell::ChamaExportacao(RetornaConfiguracao(QStringLiteral("imprime_nota_saida")).toString().trimmed(), &painel);
        } catch (const ErroCarregandoDll &) {
            MessageDlg(QStringLiteral("Não foi possível executar a impressão da(s) nota(s)!"), mtError, {mbOK});
        }
    }
    Ativa_Query(double(RomaneioAtual()));
}

void TF_Nota_Faturada::b_imprime_duplicataClick(TObject *)
{
    if (Selecionadas.isEmpty()) {
        MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) duplicata(s) !"), mtInformation, {mbOK});
        Abort();
    }
    LimpaClausulaIn(1);
    LimpaClausulaIn(0);
    clausula_in.clear();
    for (qint64 chave : Selecionadas) {
        InsereClausulaIn(1, QVariant(chave));
        const QString ramo = RamoAtividadeEmpresa(
            RetornaCampo(QStringLiteral("erp_mat.nota_saida"), QStringLiteral("codigo_empresa"),
                         QStringLiteral("sequencial_nota_saida"), chave)
                .toLongLong());
        if (notas::RamoFrigorifico(ramo))
            InsereClausulaIn(0, QVariant(chave));
        else
            clausula_in += (clausula_in.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(chave);
    }
    VerificouCondEspeciais = false;
    try {
        TF_Nota_Faturada *painel = this;
        erp::shell::ChamaExportacao(RetornaConfiguracao(QStringLiteral("imprime_duplicata")).toString().trimmed(), &painel);
    } catch (const ErroCarregandoDll &) {
        MessageDlg(QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"), mtError, {mbOK});
    }
}

namespace {
notas::AbreImpressaoBoletos g_impressaoBoletos = nullptr;
}  // namespace

void notas::DefineImpressaoBoletos(AbreImpressaoBoletos abre) { g_impressaoBoletos = abre; }

void TF_Nota_Faturada::b_imprime_boletoClick(TObject *)
{
    clausula_in.clear();
    if (!g_impressaoBoletos) {
        MessageDlg(QStringLiteral("A impressão de boletos do romaneio não está disponível nesta versão."), mtWarning, {mbOK});
        return;
    }
    const notas::Romaneio r = RomaneioDaMesa();
    g_impressaoBoletos(Q_Nota_Fiscal.Active() && !Q_Nota_Fiscal.IsEmpty()
                           ? Q_Nota_Fiscal.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                           : 0,
                       r.sequencial, r.marchant > 0 || r.distribuir == QLatin1String("C"));
}

// ---- text helpers of the print interface -----------------------------------------------------

QString TF_Nota_Faturada::RetRec(const QString &Rec, int QUANT)
{
    return Rec.size() >= QUANT ? Rec : QString(QUANT - Rec.size(), QLatin1Char(' ')) + Rec;
}

QString TF_Nota_Faturada::RetZero(const QString &ZEROS, int QUANT)
{
    return ZEROS.size() >= QUANT ? ZEROS : QString(QUANT - ZEROS.size(), QLatin1Char('0')) + ZEROS;
}

QString TF_Nota_Faturada::RetSpace(const QString &Space, int QUANT)
{
    return Space.leftJustified(QUANT, QLatin1Char(' '), true);
}

void TF_Nota_Faturada::pula_linha(TObject *)
{
    QTextStream s(&F);
    for (int i = 0; i < num; ++i)
        s << "\r\n";
}

// ---- volumes and freight bills -------------------------------------------------------------------

void TF_Nota_Faturada::b_volumesClick(TObject *)
{
    // The volumes are part of the NF-e: under an authorised or pending one they change only
    // through a correction letter from the eDoc console.
    notas::AvisaNFeImpedeAlteracao(Q_Nota_Fiscal.FieldByName(QStringLiteral("sequencial_nota_saida"))->AsLargeInt());
    F_Nota_Faturada_Volumes->AlteraRegistro(&Q_Nota_Fiscal);
    Ativa_Query(double(RomaneioAtual()));
}

void TF_Nota_Faturada::b_Exportacao_FreteClick(TObject *)
{
    if (Selecionadas.isEmpty()) {
        MessageDlg(QString::fromUtf8(kSelecione), mtInformation, {mbOK});
        return;
    }
    const notas::AcoesFrete &acoes = AcoesFreteDefinidas();
    const auto &abre = b_Exportacao_Frete->Caption() == QLatin1String("Gerar CTRC") ? acoes.GerarFrete : acoes.OpcoesCTRC;
    if (!abre) {
        MessageDlg(QStringLiteral("Os conhecimentos de frete (CTRC) não estão disponíveis nesta instalação."), mtWarning, {mbOK});
        return;
    }
    // The selected invoices with their orders, read from the panel's rows; the company is that of
    // the current invoice.
    QList<notas::NotaFrete> notasFrete;
    for (qint64 chave : Selecionadas)
        for (int r = 0; r < Q_Nota_Fiscal.RecordCount(); ++r)
            if (DBGrid1->ValueAt(r, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).toLongLong() == chave)
                notasFrete.append({chave, DBGrid1->ValueAt(r, QStringLiteral("SEQUENCIAL_PEDIDO")).toLongLong()});
    const int empresa = Q_Nota_Fiscal.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    const qint64 romaneio = RomaneioAtual();
    struct Atualiza {
        TF_Nota_Faturada *p;
        ~Atualiza()
        {
            try {
                p->AtualizaBotaoFrete();
            } catch (const std::exception &) {
            }
        }
    } atualiza{this};
    abre(romaneio, empresa, notasFrete);
}

TF_Nota_Faturada_Volumes::TF_Nota_Faturada_Volumes(QObject *AOwner, TF_Nota_Faturada *painel) : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_Nota_Faturada_Volumes"));
    SetCaption(QStringLiteral("Alterar Volumes Nota Fiscal Saída"));
    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(&painel->DS_Nota_Fiscal);
    DBGrid1->AddColumn(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("No. Pedido"));
    DBGrid1->AddColumn(QStringLiteral("NOTA_SAIDA"), QStringLiteral("No. Nota"));
    DBGrid1->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social Cliente"));
    DBGrid1->AddColumn(QStringLiteral("QUANTIDADE_VOLUMES"), QStringLiteral("Volume"));
    ClientLayout()->addWidget(DBGrid1, 1);
    FirstTabField = DBGrid1;
}

// ---- body observation of the selected invoices ---------------------------------------------------

void TF_Nota_Faturada::SpeedButton2Click(TObject *)
{
    auto *dialogo = CreateForm<TF_AtualizaObservacaoNota>(Application);
    dialogo->Painel = this;
    if (!Q_Nota_Fiscal.IsEmpty() && !Q_Nota_Fiscal.FieldByName(QStringLiteral("observacoes_corpo"))->AsString().isEmpty())
        dialogo->Memo1->SetText(Q_Nota_Fiscal.FieldByName(QStringLiteral("observacoes_corpo"))->AsString());
    try {
        dialogo->ShowModal();
    } catch (...) {
        dialogo->Free();
        throw;
    }
    dialogo->Free();
}

TF_AtualizaObservacaoNota::TF_AtualizaObservacaoNota(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_AtualizaObservacaoNota"));
    SetCaption(QStringLiteral("Atualizar Observação das Notas "));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *v = new QVBoxLayout(painel);
    v->addWidget(new TLabel(painel, QStringLiteral("Label1"), QStringLiteral("Opção")));
    Sobrepor = new QRadioButton(QStringLiteral("Sobrepor"), painel);
    Acrescentar = new QRadioButton(QStringLiteral("Acrescentar"), painel);
    Sobrepor->setChecked(true);
    v->addWidget(Sobrepor);
    v->addWidget(Acrescentar);
    v->addWidget(new TLabel(painel, QStringLiteral("Label2"), QStringLiteral("Observação Corpo")));
    Memo1 = new TMemo(painel, QStringLiteral("Memo1"));
    v->addWidget(Memo1);
    ClientLayout()->addWidget(painel, 1);
}

// Every selected invoice, in selection order, gets the memo's text (or its own text, a blank
// and the memo's text); only generated invoices are written. The panel is not re-read.
void TF_AtualizaObservacaoNota::B_OKClick(TObject *Sender)
{
    TQuery &n = Painel->Q_Nota_Fiscal;
    // The body observation is part of the NF-e: none is written while a selected invoice's NF-e
    // is authorised or awaits its answer.
    for (qint64 chave : Painel->Selecionadas)
        notas::AvisaNFeImpedeAlteracao(chave);
    for (qint64 chave : Painel->Selecionadas) {
        if (!n.Locate(QStringLiteral("sequencial_nota_saida"), chave))
            continue;
        const QString texto = Sobrepor->isChecked()
                                  ? Memo1->Text()
                                  : n.FieldByName(QStringLiteral("observacoes_corpo"))->AsString() + QLatin1Char(' ') + Memo1->Text();
        TQuery u;
        u.SQL.SetText(QStringLiteral("/*PRG#4492*/ UPDATE erp_mat.nota_saida SET observacoes_corpo = :OBS "
                                     "WHERE sequencial_nota_saida = :NOTA AND situacao = 'G'"));
        u.ParamByName(QStringLiteral("OBS"))->SetAsString(texto);
        u.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(chave);
        u.ExecSQL();
    }
    TFilter::B_OKClick(Sender);
}

// ---- first form number ----------------------------------------------------------------------

TF_Numero_Nota::TF_Numero_Nota(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Numero_Nota"));
    SetCaption(QStringLiteral("Formulário Inicial"));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *f = new QFormLayout(painel);
    CurrencyEdit1 = new TEdit(painel, QStringLiteral("CurrencyEdit1"));
    f->addRow(new TLabel(painel, QStringLiteral("Label1"), QStringLiteral("Número do formulário Inicial:")), CurrencyEdit1);
    ClientLayout()->addWidget(painel, 1);
    OnShow = [this](TObject *) {
        CurrencyEdit1->SetText(FormatFloat(QStringLiteral("0"), Painel ? Painel->v_numero_aux : 0));
        ok = false;
    };
}

void TF_Numero_Nota::B_OKClick(TObject *Sender)
{
    if (Painel)
        Painel->v_aux = CurrencyEdit1->Text();
    ok = true;
    TFilter::B_OKClick(Sender);
}

void TF_Numero_Nota::B_CancelaClick(TObject *Sender)
{
    if (Painel)
        Painel->v_aux = CurrencyEdit1->Text();
    ok = false;
    TFilter::B_CancelaClick(Sender);
}

// ---- cancellation dialog ----------------------------------------------------------------------

TF_Nota_Fiscal_Cancela::TF_Nota_Fiscal_Cancela(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Nota_Fiscal_Cancela"));
    SetCaption(QStringLiteral("Cancelamento de Nota Fiscal de Saída"));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *f = new QFormLayout(painel);
    Edit1 = new TEdit(painel, QStringLiteral("Edit1"));
    f->addRow(new TLabel(painel, QStringLiteral("Label1"), QStringLiteral("Motivo do Cancelamento")), Edit1);
    CheckBox1 = new TCheckBox(painel, QStringLiteral("CheckBox1"), QStringLiteral("Gerar uma nova nota para re-impressão"));
    f->addRow(CheckBox1);
    ClientLayout()->addWidget(painel, 1);
    OnShow = Handler(this, &TF_Nota_Fiscal_Cancela::FormShow);
    OnClose = [this](TObject *s, TCloseAction &a) { FormClose(s, a); };
}

void TF_Nota_Fiscal_Cancela::FormShow(TObject *)
{
    const QString metodo = RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    CheckBox1->SetEnabled(Painel && Painel->Q_Nota_Fiscal.FieldByName(QStringLiteral("situacao"))->AsString() == QLatin1String("I") &&
                          metodo != QLatin1String("METODO_B") && metodo != QLatin1String("METODO_H"));
}

void TF_Nota_Fiscal_Cancela::B_OKClick(TObject *Sender)
{
    TFilter::B_OKClick(Sender);
    if (MessageDlg(QStringLiteral("Confirma o cancelamento da Nota de Saida!"), mtInformation, {mbYes, mbNo}) != mrYes)
        return;
    TQuery &n = Painel->Q_Nota_Fiscal;
    notas::Cancelamento c;
    c.sequencialNotaSaida = n.FieldByName(QStringLiteral("sequencial_nota_saida"))->AsLargeInt();
    c.sequencialPedido = n.FieldByName(QStringLiteral("sequencial_pedido"))->AsLargeInt();
    c.motivo = Edit1->Text();
    c.reimprimir = CheckBox1->Checked();
    c.ramo = RamoAtividadeEmpresa(n.FieldByName(QStringLiteral("codigo_empresa"))->AsLargeInt());
    c.calculoFaturamento = RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    c.romaneioDistribui = RomaneioDaMesa().Distribui();
    notas::CancelaNotaSaida(c);
    MessageDlg(QStringLiteral("Cancelamento Concluído!"), mtInformation, {mbOK});
}

void TF_Nota_Fiscal_Cancela::FormClose(TObject *, TCloseAction &)
{
    if (Painel) {
        Painel->Q_Nota_Fiscal.Close();
        Painel->Q_Nota_Fiscal.Open();
    }
}

// ---- creation --------------------------------------------------------------------------------

namespace notas {

TF_Nota_Faturada *CriaNotaFaturada(QObject *owner)
{
    if (!F_Nota_Faturada)
        F_Nota_Faturada = CreateForm<TF_Nota_Faturada>(owner);
    receivables::Contexto().notaFaturadaAtual = []() -> std::optional<receivables::NotaVinculo> {
        if (!F_Nota_Faturada || !F_Nota_Faturada->Q_Nota_Fiscal.Active() || F_Nota_Faturada->Q_Nota_Fiscal.IsEmpty())
            return std::nullopt;
        TQuery &q = F_Nota_Faturada->Q_Nota_Fiscal;
        return receivables::NotaVinculo{q.FieldByName(QStringLiteral("sequencial_nota_saida"))->AsLargeInt(),
                                        q.FieldByName(QStringLiteral("sequencial_pedido"))->AsLargeInt()};
    };
    // The manual invoice detail lives as long as the panel.
    receivables::Contexto().faturamentoNotaSaidaAberto = [] {
        return F_Nota_Faturada && F_Nota_Faturada->F_Faturamento_Nota_Saida;
    };
    return F_Nota_Faturada;
}

void AbreNotaFaturada(QObject *owner)
{
    CriaNotaFaturada(owner)->ShowModal();
}

}  // namespace notas

// The order of the current row against its titles: a difference is shown and the run stops unless
// the user goes on (never when the parameters lock divergent values).
void TF_Nota_Faturada::ConfereValorPedido()
{
    const qint64 pedido = Q_Nota_Fiscal.FieldByName(QStringLiteral("sequencial_pedido"))->AsLargeInt();
    TQuery confereP;
    confereP.SetName(QStringLiteral("Q_ConferePedido"));
    confereP.SQL.SetText(QStringLiteral("/*PRG#4492*/ SELECT sequencial_pedido, valor_total AS valor_1 FROM erp_mat.nota_saida"
                                        " WHERE sequencial_pedido = :sequencial_pedido AND situacao NOT IN ('C', 'R')"
                                        " ORDER BY sequencial_nota_saida"));
    confereP.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsLargeInt(pedido);
    confereP.Open();
    TQuery confereT;
    confereT.SetName(QStringLiteral("Q_ConfereTitulo"));
    confereT.SQL.SetText(QStringLiteral("/*PRG#4492*/ SELECT trunc(coalesce(sum(t.valor), 0)) AS valor, coalesce(sum(t.valor), 0) AS valor_1"
                                        " FROM erp_fin.titulo_receber t JOIN erp_fin.relacionamento_titulo_receber r"
                                        " ON r.sequencial_titulo_receber = t.sequencial_titulo_receber"
                                        " WHERE r.sequencial_pedido = :sequencial_pedido"));
    confereT.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsLargeInt(pedido);
    confereT.Open();
    const double nota = confereP.IsEmpty() ? 0 : confereP.FieldByName(QStringLiteral("valor_1"))->AsFloat();
    const double titulos = confereT.FieldByName(QStringLiteral("valor_1"))->AsFloat();
    if (qRound64(nota * 100) == qRound64(titulos * 100))
        return;
    const QString formato = QStringLiteral("###,###,##0.00");
    auto *m = CreateForm<TF_Faturamento_Mensagem>(this);
    m->Label1->SetCaption(QStringLiteral("O Valor do Pedido %1 (R$ %2) não confere ").arg(pedido).arg(FormatFloat(formato, nota)));
    if (Q_Parametros.Active() && Q_Parametros.FieldByName(QStringLiteral("travar_fat_valor_divergente"))->AsInteger() == 1) {
        m->Label2->SetCaption(QStringLiteral("com o valor do Título (R$ %1)!").arg(FormatFloat(formato, titulos)));
        m->Trava();
    } else {
        m->Label2->SetCaption(QStringLiteral("com o valor do Título (R$ %1)! Deseja continuar?").arg(FormatFloat(formato, titulos)));
    }
    m->ShowModal();
    const bool confirma = m->confirma;
    m->Free();
    if (!confirma)
        Abort();
}
