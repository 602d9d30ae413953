#include "U_DigitacaoPedido.h"
#include "U_ERP_Periodo.h"

#include "Buttons.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_DigitacaoPedidoDetalhe.h"
#include "U_ClienteInadimplente.h"
#include "U_SEFAZ.h"
#include "U_DigitacaoPedidoChecagens.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Validacoes.h"
#include "U_ERP_ClausulaIn.h"
#include "Dialogs.h"
#include "StdCtrls.h"
#include "U_Login_Confirmacao.h"
#include "U_DigitacaoPedidoCancelamento.h"
#include "U_DigitacaoPedidoParametroRelatorio.h"
#include "U_DigitacaoPedidoConsultaSaldo.h"
#include "U_DigitacaoPedidoDetalhe.h"

#include <QRegularExpression>
#include <memory>
#include <utility>

TF_DigitacaoPedido *F_DigitacaoPedido = nullptr;

namespace {

// The order rows with the columns the editors and the list read. VALOR_TOTAL is the order's
// value computed from its items, never stored. The markers are filled by the search (or by
// PesquisaPedido for one order); the situation and the totals are computed over the filtered rows.
const char *const SqlPedido = R"(SELECT /*PRG# 0263*/ ped.*,
       sum(ped.valor_total) OVER () AS valor_total_geral, sum(ped.peso) OVER () AS total_peso,
       count(*) OVER () AS total_pedido, sum(ped.total_descontos) OVER () AS total_descontos_geral
  FROM (SELECT b.*,
       CASE WHEN b.fechado = 1 AND b.situacao = 'E' AND b.quantia_itens > 0
                 AND (b.valor_total >= b.pedido_minimo OR b.corte_automatico_pedido = 1) THEN 'Pendente'
            WHEN b.situacao NOT IN ('C', 'F', 'R')
                 AND (b.fechado = 0 OR b.quantia_itens = 0
                      OR (b.espcob_cliente <> 1 AND b.valor_total < b.pedido_minimo AND b.corte_automatico_pedido = 0)
                      OR b.situacao_sintegra = 'N') THEN 'Incompleto'
            WHEN b.situacao = 'A' AND b.quantia_itens > 0 AND b.count_expedido = b.quantia_itens THEN 'Expedido'
            WHEN b.situacao = 'A' AND (b.quantidade_expedido <> 0 OR b.quantidade_peso <> 0) THEN 'Em Expedição'
            WHEN b.situacao = 'A' THEN 'Aprovado' WHEN b.situacao = 'C' THEN 'Cancelado'
            WHEN b.situacao = 'F' THEN 'Faturado' WHEN b.situacao = 'R' THEN 'Reprovado'
       END::varchar(20) AS situacao_ped,
       CASE WHEN b.situacao = 'C' THEN 'CA' WHEN b.quantia_itens > 0 AND b.valor_total >= b.pedido_minimo THEN 'C'
            ELSE 'E' END::varchar(2) AS situacao_pedido
  FROM (SELECT
       0 AS seleciona,
       pedido.sequencial_pedido, pedido.numero_pedido, pedido.codigo_empresa, pedido.codigo_cliente, pedido.codigo_entidade_cliente,
       pedido.codigo_representante, pedido.codigo_entidade_representante, pedido.forma_pedido, pedido.codigo_equipe_venda,
       pedido.id_equipe_venda, pedido.id_secao_comercial, pedido.sequencial_regiao_venda, pedido.sequencial_categoria_pedido,
       pedido.sequencial_tabela_preco, pedido.sequencial_condicao_pagamento, pedido.id_especie_cobranca, pedido.situacao,
       coalesce(pedido.fechado, 0) AS fechado, pedido.revalidar_pedido, pedido.data_emissao, pedido.data_entrega, pedido.data_embarque, pedido.data_faturamento,
       pedido.sequencial_romaneio, pedido.modo_embarque, pedido.pedido_refaturado, pedido.sequencial_pedido_origem, pedido.sequencial_setor_venda,
       pedido.distribuicao_rede, pedido.situacao_sintegra, pedido.nota_devolucao, pedido.reentrega, pedido.quantidade_prevista,
       pedido.codigo_modalidade_frete, pedido.cobrar_frete_venda, pedido.valor_frete, pedido.codigo_cliente_remessa,
       pedido.pedido_cliente, pedido.obs_cont, pedido.cartao_situacao, pedido.sequencial_local_entrega, pedido.pedido_plataforma,
       pedido.desconto_especial, pedido.desconto_promocional, pedido.desconto_duplicata, pedido.condicao_desconto_acrescer, pedido.bloqueia_forma_expedicao,
       pedido.observacao_pedido, pedido.observacao_corpo_nota, pedido.observacao, pedido.observacao_nota,
       pedido.data_cancelamento, pedido.ordem_carregamento, pedido.id_link, pedido.order_number_link,
       pedido.usuario_digitacao, pedido.tipo_frete, pedido.numero_reservado_nota, pedido.serie_reservado_nota,
       pedido.data_criacao, pedido.impresso,
       pedido.sequencial_porto, pedido.origem, pedido.condicao_desconto_valor,
       pedido.id_contrato, pedido.data_alteracao, pedido.usuario_alteracao, pedido.usuario_cancelamento,
       par.modelo_impressao_pedido, nf.nr_nf, nf.especie_nf, nf.serie_nf, nf.situacao_nf, nf.modelo_nf,
       (SELECT po.descricao FROM erp_ven.porto po WHERE po.sequencial_porto = pedido.sequencial_porto) AS descricao_porto,
       (SELECT sc.descricao FROM erp_ven.secao_comercial sc WHERE sc.id_secao_comercial = pedido.id_secao_comercial) AS descricao_secao_comercial,
       c.razao_social AS nome_cliente, c.nome_fantazia AS nome_fantasia_cliente, c.cgc AS cgc_cliente, c.uf,
       c.cep AS cep_cliente, c.cidade AS cidade_cliente, c.endereco AS endereco_cliente,
       CASE c.tipo_pessoa WHEN 'F' THEN 'Física' ELSE 'Jurídica' END::varchar(10) AS tipo_pessoa,
       r.fantasia AS nome_fantasia_representante, r.razao_social AS razao_social_representante,
       cat.descricao AS descricao_categoria, cat.utiliza_cota_estoque, cat.informar_qtde_aux_mov_estoque,
       pedido.sequencial_categoria_pedido || ' - ' || cat.descricao AS descricao_categoria_grid,
       t.numero_tabela, t.descricao AS descricao_tabela_preco, t.tipo_preco, t.tipo_qtde_negociada,
       t.variacao_unidade_vendida, cp.codigo_condicao_pagamento,
       cp.descricao AS descricao_condicao_pagamento, e.descricao AS descricao_especie_cobranca,
       e.tipo AS tipo_especie_cobranca, rom.numero_lacre, coalesce(rom.expedido, 0) AS rom_expedido,
       CASE pedido.cartao_situacao WHEN 'P' THEN 'Pendente' WHEN 'A' THEN 'Autorizado' WHEN 'C' THEN 'Capturado'
            WHEN 'N' THEN 'Negado' WHEN 'X' THEN 'Cancelado' END::varchar(30) AS descricao_cartao_situacao,
       CASE pedido.situacao_sintegra WHEN 'N' THEN 'Não foi possível consultar...' WHEN 'H' THEN 'HABILITADO'
            WHEN 'B' THEN 'NÃO HABILITADO - VENDA BLOQUEADA!' WHEN 'F' THEN 'HABILITADO PELO USUÁRIO'
       END::varchar(60) AS descricao_situacao_sintegra,
       (SELECT max(n.sequencial_nota_saida) FROM erp_mat.nota_saida n
         WHERE n.sequencial_pedido = pedido.sequencial_pedido AND coalesce(n.situacao, 'X') <> 'C') AS nota_saida,
       x.valor_total, x.valor_total AS valor_total_grid, x.peso, x.quantia_itens, x.count_expedido,
       x.quantidade_peso, x.quantidade_expedido, 1 AS qtd_pedidos,
       coalesce(pedido.desconto_promocional, 0) + coalesce(pedido.desconto_especial, 0)
         + coalesce(pedido.desconto_duplicata, 0) AS total_descontos,
       coalesce((SELECT er.pedido_minimo FROM erp_fin.especie_cobranca_repres er
                  WHERE er.codigo_representante = pedido.codigo_representante
                    AND er.id_especie_cobranca = pedido.id_especie_cobranca), 0) AS pedido_minimo,
       (SELECT count(*) FROM erp_fin.especie_cobranca_cliente ec
         WHERE ec.codigo_cliente = pedido.codigo_cliente AND ec.id_especie_cobranca = pedido.id_especie_cobranca)::integer
         AS espcob_cliente,
       coalesce(par.corte_automatico_pedido, 0) AS corte_automatico_pedido,
       CASE WHEN pedido.situacao = 'C' THEN 'CANCELADO'
            WHEN EXISTS (SELECT 1 FROM erp_mat.nota_saida n WHERE n.sequencial_pedido = pedido.sequencial_pedido)
            THEN 'FATURADO'
            WHEN pedido.sequencial_romaneio IS NULL THEN 'ABERTO' ELSE 'EXPEDIDO' END::varchar(20) AS condicao_pedido,
       0::numeric AS restante_mix_produto, 0::integer AS qtde_aguardando_liberacao,
       (SELECT rv.nome FROM erp_fin.regiao_venda rv
         WHERE rv.sequencial_regiao_venda = pedido.sequencial_regiao_venda) AS regiao_venda
  FROM erp_ven.pedido pedido
  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = pedido.codigo_cliente
  LEFT JOIN erp_fin.representante r ON r.codigo_representante = pedido.codigo_representante
  LEFT JOIN erp_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = pedido.sequencial_categoria_pedido
  LEFT JOIN erp_ven.tabela_preco t ON t.sequencial_tabela_preco = pedido.sequencial_tabela_preco
  LEFT JOIN erp_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = pedido.sequencial_condicao_pagamento
  LEFT JOIN erp_fin.especie_cobranca e ON e.id_especie_cobranca = pedido.id_especie_cobranca
  LEFT JOIN erp_ven.romaneio rom ON rom.sequencial_romaneio = pedido.sequencial_romaneio
  LEFT JOIN erp_ven.parametros par ON par.codigo_empresa = pedido.codigo_empresa
  LEFT JOIN LATERAL (
       SELECT coalesce(n.numero_nota, n.nota_saida) AS nr_nf, n.especie AS especie_nf, n.serie AS serie_nf,
              CASE n.situacao WHEN 'G' THEN 'Gerada' WHEN 'I' THEN 'Autorizada' WHEN 'C' THEN 'Cancelada'
                   WHEN 'R' THEN 'Denegada' ELSE 'Divergente' END::varchar(20) AS situacao_nf,
              CASE WHEN n.id_nota_fiscal IS NOT NULL THEN '55' END::varchar(2) AS modelo_nf
         FROM erp_mat.nota_saida n WHERE n.sequencial_pedido = pedido.sequencial_pedido
        ORDER BY (coalesce(n.situacao, 'X') = 'C'), n.sequencial_nota_saida DESC LIMIT 1) nf ON true
 CROSS JOIN LATERAL (
       SELECT coalesce(sum(round(erp_ven.valor_item_pedido(i, p), 2))
                         FILTER (WHERE coalesce(i.rotulo, ' ') <> 'CANCELADO'), 0) AS valor_total,
              coalesce(sum(CASE WHEN i.expedido = 1 AND coalesce(i.quantidade_peso, 0) > 0 THEN i.quantidade_peso
                                WHEN i.tipo_unidade_medida = 'U'
                                THEN i.quantidade * coalesce(i.peso_medio_estoque, p.peso_liquido, 0)
                                ELSE i.quantidade END), 0) AS peso,
              count(i.sequencial_item_pedido)::integer AS quantia_itens,
              (count(*) FILTER (WHERE i.expedido = 1))::integer AS count_expedido,
              coalesce(sum(i.quantidade_peso), 0) AS quantidade_peso,
              coalesce(sum(i.quantidade_expedido), 0) AS quantidade_expedido
         FROM erp_ven.item_pedido i
         LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto
        WHERE i.sequencial_pedido = pedido.sequencial_pedido) x
 WHERE pedido.sequencial_pedido > 0 /*FILTRO_EMPRESA*/ /*FILTRO_VISIBILIDADE*/ /*FILTRO_DATA*/ /*FILTRO_PEDIDO*/ /*FILTRO_ROMANEIO*/
       ) b) ped
 WHERE 1 = 1 /*FILTRO*/ /*FILTRO_SITUACAO*/
 ORDER BY ped.numero_pedido DESC)";

// Every stored column a new order starts with.
const char *const ColunasGravadas[] = {
    "numero_pedido", "codigo_empresa", "codigo_cliente", "codigo_entidade_cliente", "codigo_representante",
    "codigo_entidade_representante", "forma_pedido", "codigo_equipe_venda", "id_equipe_venda",
    "id_secao_comercial", "sequencial_regiao_venda", "sequencial_categoria_pedido", "sequencial_tabela_preco",
    "sequencial_condicao_pagamento", "id_especie_cobranca", "situacao", "fechado", "data_emissao",
    "data_entrega", "data_embarque", "sequencial_romaneio", "modo_embarque", "sequencial_pedido_origem",
    "distribuicao_rede", "situacao_sintegra", "nota_devolucao", "quantidade_prevista", "codigo_modalidade_frete",
    "cobrar_frete_venda", "valor_frete", "codigo_cliente_remessa", "sequencial_local_entrega",
    "condicao_desconto_acrescer", "observacao_pedido", "observacao_corpo_nota", "observacao", "observacao_nota",
    "desconto_promocional", "desconto_duplicata", "desconto_especial", "usuario_digitacao", "tipo_frete",
    "numero_reservado_nota", "serie_reservado_nota", "data_criacao", "sequencial_setor_venda",
    "sequencial_porto", "origem", "condicao_desconto_valor", "obs_cont"};

// The columns the editors change in an existing order. The situation, the load list and the
// revalidation flag are the database's (closing, reopening, distribution, re-invoicing write them
// in their own transactions), so saving the order never writes an old value of them back.
const char *const ColunasAlteradas[] = {
    "codigo_cliente", "codigo_entidade_cliente", "codigo_representante", "codigo_entidade_representante",
    "forma_pedido", "codigo_equipe_venda", "id_equipe_venda", "id_secao_comercial", "sequencial_regiao_venda",
    "sequencial_categoria_pedido", "sequencial_tabela_preco", "sequencial_condicao_pagamento", "id_especie_cobranca",
    "fechado", "data_entrega", "distribuicao_rede", "situacao_sintegra", "nota_devolucao", "quantidade_prevista",
    "codigo_modalidade_frete", "cobrar_frete_venda", "valor_frete", "codigo_cliente_remessa",
    "sequencial_local_entrega", "observacao_pedido", "observacao_corpo_nota", "observacao", "observacao_nota",
    "desconto_promocional", "desconto_duplicata", "desconto_especial", "tipo_frete", "numero_reservado_nota",
    "serie_reservado_nota", "sequencial_setor_venda",
    "sequencial_porto", "condicao_desconto_valor", "condicao_desconto_acrescer", "obs_cont"};

}  // namespace

TF_DigitacaoPedido::TF_DigitacaoPedido(QObject *AOwner) : QObject(AOwner)
{
    setObjectName(QStringLiteral("F_DigitacaoPedido"));
    MainTable = new TQuery(QStringLiteral("MainTable"));
    UPD_MainTable = new TUpdateSQL();
    DS_MainTable = new TDataSource(MainTable);
    Q_Parametros = new TQuery(QStringLiteral("Q_Parametros"));
    CriaObservacoes();
    Q_Empresa = new TQuery(QStringLiteral("Q_Empresa"));
    Q_Empresa->SQL.SetText(QStringLiteral(
        "SELECT e.codigo_empresa, '(' || erp.codigo_empresa_texto(e.codigo_empresa) || ') ' || e.razao_social AS razao_social,"
        "       e.razao_social AS nome_empresa, e.cnpj AS cnpj_empresa, par.frete_padrao AS codigo_modalidade_frete,"
        "       par.tipo_nome_cliente, coalesce(par.expedicao_manual_simplificada, 0) AS expedicao_manual_simplificada"
        "  FROM erp_fis.empresa e"
        "  LEFT JOIN erp_ven.parametros par ON par.codigo_empresa = e.codigo_empresa"
        " WHERE e.codigo_empresa IN (SELECT codigo_empresa FROM erp.empresas_permitidas)"
        " ORDER BY 2"));
    // The company the list stands on says whether its expedition is the simplified manual one.
    Q_Empresa->AfterScroll = [this](TDataSet *) {
        ProcessoSimplificadoExpedicaoManual =
            Q_Empresa->FieldByName(QStringLiteral("EXPEDICAO_MANUAL_SIMPLIFICADA"))->AsInteger() == 1;
    };
    Q_VerificaPermissao = new TQuery(QStringLiteral("Q_VerificaPermissao"));
    Q_VerificaPermissao->SQL.SetText(QStringLiteral(
        "SELECT coalesce(max(visualizar_pedidos), 0) AS visualizar_pedidos,"
        "       coalesce(max(visualiza_pedidos_usuario), 0) AS visualiza_pedidos_usuario,"
        "       coalesce(max(alterar_pedidos), 0) AS alterar_pedidos,"
        "       coalesce(max(altera_pedido_aprovado), 0) AS altera_pedido_aprovado,"
        "       coalesce(max(cancelar_pedido), 0) AS cancelar_pedido,"
        "       coalesce(max(visualizar_regioes), 0) AS visualizar_regioes"
        "  FROM erp_rh.funcionario WHERE username = upper(session_user)"));

    MainTable->SQL.SetText(QString::fromUtf8(SqlPedido));
    QStringList colunas, valores, atribuicoes;
    for (const char *c : ColunasGravadas) {
        const QString nome = QString::fromLatin1(c);
        colunas << nome;
        valores << ":" + nome.toUpper();
    }
    for (const char *c : ColunasAlteradas) {
        const QString nome = QString::fromLatin1(c);
        atribuicoes << nome + " = :" + nome.toUpper();
    }
    // The client's order number is stored as "S/N" when none was typed.
    UPD_MainTable->SQL(ukInsert).SetText(
        QStringLiteral("INSERT INTO erp_ven.pedido (sequencial_pedido, %1, pedido_cliente) VALUES (:SEQUENCIAL_PEDIDO, %2,"
                       " coalesce(:PEDIDO_CLIENTE, 'S/N'))")
            .arg(colunas.join(", "), valores.join(", ")));
    UPD_MainTable->SQL(ukModify).SetText(
        QStringLiteral("UPDATE erp_ven.pedido SET %1, pedido_cliente = coalesce(:PEDIDO_CLIENTE, 'S/N')"
                       " WHERE sequencial_pedido = :OLD_SEQUENCIAL_PEDIDO")
            .arg(atribuicoes.join(", ")));
    UPD_MainTable->SQL(ukDelete).SetText(
        QStringLiteral("DELETE FROM erp_ven.pedido WHERE sequencial_pedido = :OLD_SEQUENCIAL_PEDIDO"));
    MainTable->SetCachedUpdates(true);
    MainTable->SetUpdateObject(UPD_MainTable);
    MainTable->OnNewRecord = [this](TDataSet *) {
        // The company's own sequence of order numbers, when it has one. The name is checked
        // against the catalogue and travels as a bound value (ProximoSequencial).
        QString sequencia;
        if (Q_Parametros->Active() && !Q_Parametros->IsEmpty())
            sequencia = Q_Parametros->FieldByName("SQ_PEDIDO")->AsString().trimmed();
        if (sequencia.isEmpty())
            sequencia = QStringLiteral("Erp_Ven.SQ_Pedido");
        vExibirQtdeNegociadaMixProduto = false;
        vQtdeNegociadaPorItem = false;
        const qint64 seq = TiraNumeroPedido(sequencia);
        m_numerosTirados.append({sequencia.toLower(), seq});
        MainTable->FieldByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(seq);
        MainTable->FieldByName("NUMERO_PEDIDO")->SetAsLargeInt(seq);
        MainTable->FieldByName("CODIGO_EMPRESA")->SetAsLargeInt(CodigoEmpresa);
        MainTable->FieldByName("SITUACAO")->SetAsString(QStringLiteral("E"));
        MainTable->FieldByName("FECHADO")->SetAsInteger(0);
        MainTable->FieldByName("DISTRIBUICAO_REDE")->SetAsInteger(0);
        MainTable->FieldByName("CONDICAO_DESCONTO_ACRESCER")->SetAsInteger(0);
        MainTable->FieldByName("PEDIDO_REFATURADO")->SetAsInteger(0);
        MainTable->FieldByName("VALOR_TOTAL")->SetAsFloat(0);
        MainTable->FieldByName("SITUACAO_PED")->SetAsString(QStringLiteral("Incompleto"));
        MainTable->FieldByName("CONDICAO_PEDIDO")->SetAsString(QStringLiteral("ABERTO"));
    };
    MainTable->BeforePost = [this](TDataSet *) { MainTableBeforePost(); };
    MainTable->AfterInsert = [this](TDataSet *) { MainTableAfterInsert(); };
    MainTable->BeforeEdit = [this](TDataSet *) {
        // A normal edit is checked on save; a print mark posted by the list is not.
        if (!m_marcando)
            vSelecao = false;
    };
    MainTable->AfterPost = [this](TDataSet *) { MainTableAfterPost(); };
    // Another focused order makes "Altera" available again after a refusal.
    MainTable->AfterScroll = [this](TDataSet *) { AlteraHabilitado = true; };
    MainTable->BeforeDelete = [this](TDataSet *) {
        // The invoice number reserved for the order goes with it.
        TQuery q;
        q.SQL.SetText(QStringLiteral("DELETE FROM erp_mat.inutilizacao_nfe WHERE sequencial_pedido = :PEDIDO"));
        q.ParamByName(QStringLiteral("PEDIDO"))->SetAsVariant(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
        q.ExecSQL();
    };
    if (!F_DigitacaoPedido)
        F_DigitacaoPedido = this;
    const QVariant empresa = EmpresaAtual();
    CodigoEmpresa = empresa.isNull() ? 1 : empresa.toLongLong();
    AbreParametros();
    Q_Empresa->Open();
    Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa);
    v_controla_numeracao_pedido = RetornaConfiguracao(QStringLiteral("controla_numeracao_pedido")).toInt();
    Data = DataFinal = DateTimeToQDateTime(DataHoraServidor()).date();
    const QVariant gerar = RetornaConfiguracao(QStringLiteral("gerar_romaneio_pedido"));
    vGerarRomaneioPedido = gerar.toInt() != 0;
    vCalculoFaturamento = RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    F_SEFAZ = CreateForm<TF_SEFAZ>(this);
}

TF_DigitacaoPedido::~TF_DigitacaoPedido()
{
    if (F_DigitacaoPedido == this)
        F_DigitacaoPedido = nullptr;
    delete F_SEFAZ.data();
    delete DS_MainTable;
    delete MainTable;
    delete UPD_MainTable;
    delete Q_Parametros;
    DestroiObservacoes();
    delete Q_Empresa;
    delete Q_VerificaPermissao;
}

void TF_DigitacaoPedido::AbreParametros()
{
    Q_Parametros->Close();
    Q_Parametros->SQL.SetText(QStringLiteral("SELECT * FROM erp_ven.parametros WHERE codigo_empresa = :CODIGO_EMPRESA"));
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsLargeInt(CodigoEmpresa);
    Q_Parametros->Open();
    vFiltro_digitacao_pedido = Q_Parametros->IsEmpty()
                                   ? QString()
                                   : Q_Parametros->FieldByName(QStringLiteral("FILTRO_DIGITACAO_PEDIDO"))->AsString();
}

void TF_DigitacaoPedido::PesquisaPedido(qint64 sequencialPedido)
{
    MainTable->Close();
    MainTable->SQL.SetText(QString::fromUtf8(SqlPedido).replace(
        QStringLiteral("/*FILTRO_PEDIDO*/"), QStringLiteral(" AND pedido.sequencial_pedido = :SEQUENCIAL_PEDIDO ")));
    MainTable->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(sequencialPedido);
    MainTable->Open();
}

qint64 TF_DigitacaoPedido::TiraNumeroPedido(const QString &sequencia)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "DELETE FROM erp_ven.pedido_numero_devolvido d WHERE (d.sequencia, d.numero) = "
        "(SELECT x.sequencia, x.numero FROM erp_ven.pedido_numero_devolvido x WHERE x.sequencia = :S "
        "AND NOT EXISTS (SELECT 1 FROM erp_ven.pedido p WHERE p.sequencial_pedido = x.numero) "
        "ORDER BY x.numero LIMIT 1 FOR UPDATE SKIP LOCKED) RETURNING d.numero AS numero"));
    q.ParamByName(QStringLiteral("S"))->SetAsString(sequencia.toLower());
    q.Open();
    if (!q.IsEmpty())
        return q.FieldByName(QStringLiteral("NUMERO"))->AsLargeInt();
    return ProximoSequencial(sequencia);
}

// A number whose order was never stored (the clerk left the new order without saving it) goes
// back to the pool; one an order or its items use stays taken.
void TF_DigitacaoPedido::DevolveNumerosNaoGravados()
{
    const auto tirados = std::exchange(m_numerosTirados, {});
    for (const auto &[sequencia, numero] : tirados) {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "INSERT INTO erp_ven.pedido_numero_devolvido (sequencia, numero) SELECT :S, :N "
            "WHERE NOT EXISTS (SELECT 1 FROM erp_ven.pedido WHERE sequencial_pedido = :N) "
            "AND NOT EXISTS (SELECT 1 FROM erp_ven.item_pedido WHERE sequencial_pedido = :N) "
            "ON CONFLICT DO NOTHING"));
        q.ParamByName(QStringLiteral("S"))->SetAsString(sequencia);
        q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(numero);
        q.ExecSQL();
    }
}

void TF_DigitacaoPedido::B_NovoClick(QObject *)
{
    // Before any search the rows are closed: the new order needs them open (empty).
    if (!MainTable->Active())
        PesquisaPedido(0);
    auto *editor = CreateForm<TF_DigitacaoPedidoDetalhe>(this);
    novo = true;
    altera = false;
    qint64 seq = 0;
    m_numerosTirados.clear();
    try {
        editor->btnHabilitaPedido->SetEnabled(false);
        editor->NovoRegistro(MainTable);
        seq = MainTable->Active() && !MainTable->IsEmpty()
                  ? MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt()
                  : 0;
    } catch (...) {
        editor->Free();
        DevolveNumerosNaoGravados();
        throw;
    }
    editor->Free();
    DevolveNumerosNaoGravados();
    if (seq > 0)
        PesquisaPedido(seq);
}

void TF_DigitacaoPedido::B_AlteraClick(QObject *)
{
    const qint64 seq = MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
    if (!AlteraHabilitado)
        return;
    // Rights: approved orders of a category needing approval, and orders already shipped (on a
    // sent load list or with items shipped by boxes), need their own right.
    AbrePermissao();
    const bool expedido = MainTable->FieldByName("CONDICAO_PEDIDO")->AsString() == QStringLiteral("EXPEDIDO") ||
                          MainTable->FieldByName("MODO_EMBARQUE")->AsInteger() > 0;
    if (!expedido) {
        const QString aprovacao =
            RetornaCampo(QStringLiteral("erp_ven.categoria_pedido"), QStringLiteral("necessita_aprovacao"),
                         QStringLiteral("sequencial_categoria_pedido"),
                         MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->Value())
                .toString();
        if (aprovacao == QStringLiteral("S") && MainTable->FieldByName("SITUACAO")->AsString() == QStringLiteral("A") &&
            MainTable->FieldByName("SITUACAO_PED")->AsString() == QStringLiteral("Aprovado") &&
            Q_VerificaPermissao->FieldByName(QStringLiteral("ALTERA_PEDIDO_APROVADO"))->AsInteger() != 1) {
            MessageDlg(QString::fromUtf8("ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as "
                                         "permissões do funcionário!"),
                       mtWarning, {mbOK});
            AlteraHabilitado = false;
            return;
        }
    } else if (Q_VerificaPermissao->FieldByName(QStringLiteral("ALTERAR_PEDIDOS"))->AsInteger() != 1) {
        MessageDlg(QString::fromUtf8("ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as "
                                     "permissões do funcionário!"),
                   mtWarning, {mbOK});
        AlteraHabilitado = false;
        return;
    }
    auto *editor = CreateForm<TF_DigitacaoPedidoDetalhe>(this);
    try {
        editor->btnHabilitaPedido->SetEnabled(false);
        editor->AlteraRegistro(MainTable);
    } catch (...) {
        editor->Free();
        throw;
    }
    editor->Free();
    PesquisaPedido(seq);
}

QString TF_DigitacaoPedido::SqlListaPedidos() { return QString::fromUtf8(SqlPedido); }

// ---- the list's search ---------------------------------------------------------------------------

const std::array<const char *, 8> TF_DigitacaoPedido::SituacoesLista = {
    "Incompleto", "Pendente", "Expedido", "Em Expedição", "Aprovado", "Cancelado", "Faturado", "Reprovado"};

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// The column each search field compares, the marker it goes into, and whether the comparison
// operators compare it as text.
struct CampoPesquisa {
    const char *campo;
    const char *coluna;
    const char *marcador;
    bool texto;
};
const CampoPesquisa CamposPesquisa[] = {
    {"Número Pedido", "pedido.numero_pedido", "/*FILTRO_PEDIDO*/", true},
    {"Categoria", "ped.sequencial_categoria_pedido", "/*FILTRO*/", false},
    {"Cliente", "ped.codigo_cliente", "/*FILTRO*/", false},
    {"CNPJ/CPF Cliente", "ped.cgc_cliente", "/*FILTRO*/", true},
    {"Equipe de Venda", "ped.codigo_equipe_venda", "/*FILTRO*/", false},
    {"Região de Venda", "ped.sequencial_regiao_venda", "/*FILTRO*/", false},
    {"Romaneio", "pedido.sequencial_romaneio", "/*FILTRO_ROMANEIO*/", false},
};

}  // namespace

std::pair<QDate, QDate> TF_DigitacaoPedido::Periodo(const QString &periodo, const QDate &hoje, const QDate &de,
                                                     const QDate &ate)
{
    return PeriodoPesquisa(periodo, hoje, de, ate);
}

QString TF_DigitacaoPedido::EqpVenda() const
{
    return ComboCampo == QStringLiteral("Equipe de Venda") ? Word_Search.trimmed() : QStringLiteral("0");
}

QString TF_DigitacaoPedido::RegVenda() const
{
    return ComboCampo == U("Região de Venda") ? Word_Search.trimmed() : QStringLiteral("0");
}

QString TF_DigitacaoPedido::NomeEmpresa() const
{
    if (Q_Empresa->Active() && Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa))
        return Q_Empresa->FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString();
    return {};
}

void TF_DigitacaoPedido::AbrePermissao()
{
    Q_VerificaPermissao->Close();
    Q_VerificaPermissao->Open();
}

void TF_DigitacaoPedido::B_LocalizaClick(QObject *)
{
    MainTable->Close();
    QString sql = QString::fromUtf8(SqlPedido);
    const QString texto = Word_Search.trimmed().toUpper();
    const CampoPesquisa *campo = nullptr;
    for (const CampoPesquisa &c : CamposPesquisa)
        if (ComboCampo == U(c.campo))
            campo = &c;
    if (!campo)
        throw Exception(U("Campo de pesquisa inválido: ") + ComboCampo);
    QString valor = texto;
    if (ComboCampo == QStringLiteral("Equipe de Venda"))
        valor.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    bool comValor = !valor.isEmpty();
    QVariant parametro;
    if (comValor) {
        const QString coluna = QString::fromLatin1(campo->coluna);
        QString condicao;
        static const QStringList comparacoes{"=", "<", "<=", ">", ">=", "<>"};
        if (ComboOperador == QStringLiteral("Contendo") || ComboOperador == QStringLiteral("Iniciado") ||
            ComboOperador == QStringLiteral("Finalizado")) {
            condicao = QStringLiteral(" AND CAST(%1 AS varchar) LIKE :VALOR_PESQUISA ").arg(coluna);
            parametro = (ComboOperador == QStringLiteral("Iniciado") ? QString() : QStringLiteral("%")) + valor +
                        (ComboOperador == QStringLiteral("Finalizado") ? QString() : QStringLiteral("%"));
        } else if (comparacoes.contains(ComboOperador)) {
            static const QRegularExpression numero(QStringLiteral("^-?[0-9]+([.,][0-9]+)?$"));
            const bool ehNumero = numero.match(valor).hasMatch();
            // An order number searched with "=" compares as a number, so that the number's index serves.
            if (campo->texto && !(ComboOperador == QStringLiteral("=") && ehNumero &&
                                  coluna == QStringLiteral("pedido.numero_pedido"))) {
                condicao = QStringLiteral(" AND CAST(%1 AS varchar) %2 :VALOR_PESQUISA ").arg(coluna, ComboOperador);
                parametro = valor;
            } else {
                if (!ehNumero) {
                    MessageDlg(U("Valor de pesquisa inválido para o campo ") + ComboCampo + QStringLiteral("!"), mtWarning,
                               {mbOK});
                    Abort();
                }
                condicao = QStringLiteral(" AND %1 %2 :VALOR_PESQUISA ").arg(coluna, ComboOperador);
                // Whole numbers travel as integers, so that the columns' indexes serve.
                bool inteiro = false;
                const qlonglong n = valor.toLongLong(&inteiro);
                parametro = inteiro ? QVariant(n)
                                    : QVariant(QString(valor).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
            }
        } else {
            throw Exception(U("Operador de pesquisa inválido: ") + ComboOperador);
        }
        sql.replace(QString::fromLatin1(campo->marcador), condicao);
    }
    const bool semPeriodo =
        comValor && (ComboCampo == U("Número Pedido") || ComboCampo == QStringLiteral("Romaneio"));
    if (!semPeriodo) {
        const QString coluna = ComboTipoData == 1 ? QStringLiteral("pedido.data_faturamento")
                                                  : QStringLiteral("pedido.data_emissao");
        sql.replace(QStringLiteral("/*FILTRO_DATA*/"),
                    QStringLiteral(" AND %1 >= :DATA AND %1 < :DATA_FINAL ").arg(coluna));
        int marcadas = 0;
        QStringList nomes;
        for (size_t i = 0; i < Situacoes.size(); ++i)
            if (Situacoes[i]) {
                ++marcadas;
                nomes << QStringLiteral(" '%1' ").arg(U(SituacoesLista[i]));
            }
        if (marcadas > 0 && marcadas < 8)
            sql.replace(QStringLiteral("/*FILTRO_SITUACAO*/"),
                        QStringLiteral(" AND (SITUACAO_PED IN ( ") + nomes.join(QLatin1Char(',')) + QStringLiteral(" ) ) "));
    }
    // The items waiting for a price release are counted only while the list is asked for those
    // orders and the user may release prices (the count costs a look at every item); the list then
    // keeps only the orders with a count.
    if (SomenteAguardandoLiberacao) {
        TQuery funcionario;
        funcionario.SQL.SetText(QStringLiteral("SELECT coalesce(max(permite_liberar_preco_venda), 0) AS permite"
                                               "  FROM erp_rh.funcionario WHERE username = upper(session_user)"));
        funcionario.Open();
        if (funcionario.FieldByName(QStringLiteral("PERMITE"))->AsInteger() == 1)
            sql.replace(QStringLiteral("0::integer AS qtde_aguardando_liberacao"),
                        QStringLiteral("erp_ven.pkg_item_pedido__aguardando_liberacao_preco(pedido.sequencial_pedido)"
                                       " AS qtde_aguardando_liberacao"));
        sql.replace(QStringLiteral(" WHERE 1 = 1 "), QStringLiteral(" WHERE ped.qtde_aguardando_liberacao > 0 "));
    }
    sql.replace(QStringLiteral("/*FILTRO_EMPRESA*/"), QStringLiteral(" AND pedido.codigo_empresa = :CODIGO_EMPRESA "));
    // Orders without a sales team: every region for users who see all orders, else the user's
    // regions; only his own when he sees only his own. Orders of a sales team: the team's
    // members, the team's orders or only their own by their membership.
    sql.replace(QStringLiteral("/*FILTRO_VISIBILIDADE*/"), QStringLiteral(R"( AND (
      (pedido.id_equipe_venda IS NULL
       AND (:VISUALIZAR_PEDIDOS = 1 OR EXISTS (SELECT 1 FROM erp_fin.regiao_usuario ru WHERE ru.usuario = upper(session_user)
                                               AND ru.sequencial_regiao_venda = pedido.sequencial_regiao_venda))
       AND (:VISUALIZA_PEDIDOS_USUARIO = 0 OR pedido.usuario_digitacao = upper(session_user)
            OR r.id_entidade IN (SELECT f.id_entidade FROM erp_rh.funcionario f WHERE f.username = upper(session_user))))
   OR (pedido.id_equipe_venda IS NOT NULL
       AND EXISTS (SELECT 1 FROM erp_ven.equipe_venda_usuario evu
                    WHERE evu.codigo_equipe_venda = pedido.codigo_equipe_venda AND evu.username = upper(session_user)
                      AND (evu.visualiza_pedido_equipe = 1 OR pedido.usuario_digitacao = upper(session_user))))) )"));
    MainTable->SQL.SetText(sql);
    AbrePermissao();
    MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(CodigoEmpresa);
    MainTable->ParamByName(QStringLiteral("VISUALIZAR_PEDIDOS"))
        ->SetAsInteger(Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->AsInteger());
    MainTable->ParamByName(QStringLiteral("VISUALIZA_PEDIDOS_USUARIO"))
        ->SetAsInteger(Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZA_PEDIDOS_USUARIO"))->AsInteger());
    if (comValor)
        MainTable->ParamByName(QStringLiteral("VALOR_PESQUISA"))->SetAsVariant(parametro);
    if (!semPeriodo) {
        const auto [de, ate] = Periodo(ComboPeriodo, DateTimeToQDateTime(DataHoraServidor()).date(), Data, DataFinal);
        MainTable->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(QDateToDateTime(de));
        MainTable->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(QDateToDateTime(ate.addDays(1)));
    }
    MainTable->Open();
    MainTable->First();
}

// ---- marks ---------------------------------------------------------------------------------------

void TF_DigitacaoPedido::MarcaPedidosExibidos(int valor)
{
    if (!MainTable->Active())
        return;
    const TBookmark marca = MainTable->GetBookmark();
    m_marcando = true;
    try {
        for (MainTable->First(); !MainTable->Eof(); MainTable->Next()) {
            vSelecao = true;
            MainTable->Edit();
            MainTable->FieldByName(QStringLiteral("SELECIONA"))->SetAsInteger(valor);
            MainTable->Post();
        }
    } catch (...) {
        m_marcando = false;
        throw;
    }
    m_marcando = false;
    // The mark lives only in the cached rows: it is never written.
    MainTable->CommitUpdates();
    if (MainTable->BookmarkValid(marca))
        MainTable->GotoBookmark(marca);
}

void TF_DigitacaoPedido::InverteMarcacaoPedidos()
{
    if (!MainTable->Active())
        return;
    const TBookmark marca = MainTable->GetBookmark();
    m_marcando = true;
    try {
        for (MainTable->First(); !MainTable->Eof(); MainTable->Next()) {
            vSelecao = true;
            const int atual = MainTable->FieldByName(QStringLiteral("SELECIONA"))->AsInteger();
            MainTable->Edit();
            MainTable->FieldByName(QStringLiteral("SELECIONA"))->SetAsInteger(atual == 1 ? 0 : 1);
            MainTable->Post();
        }
    } catch (...) {
        m_marcando = false;
        throw;
    }
    m_marcando = false;
    // The mark lives only in the cached rows: it is never written.
    MainTable->CommitUpdates();
    if (MainTable->BookmarkValid(marca))
        MainTable->GotoBookmark(marca);
}

QString TF_DigitacaoPedido::ConsultaSituacaoClienteSefaz(qint64 codigoCliente, qint64 codigoEmpresa)
{
    if (!F_SEFAZ)
        F_SEFAZ = CreateForm<TF_SEFAZ>(this);
    return pedido::ConsultaSituacaoClienteSefaz(*F_SEFAZ, codigoCliente, codigoEmpresa);
}

// ---- checks of every saved order header ---------------------------------------------------------

namespace {

// The first row of `sql` with `parametros` bound by name (a closed, empty query when none).
std::unique_ptr<TQuery> Consulta(const QString &sql, const QVariantMap &parametros)
{
    auto q = std::make_unique<TQuery>();
    q->SQL.SetText(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        if (sql.contains(QLatin1Char(':') + it.key(), Qt::CaseInsensitive))
            q->ParamByName(it.key())->SetAsVariant(it.value());
    q->Open();
    return q;
}

bool Existe(const QString &sql, const QVariantMap &parametros) { return !Consulta(sql, parametros)->IsEmpty(); }

// Shows the refusal and stops the save silently.
[[noreturn]] void Recusa(const QString &mensagem, TMsgDlgType tipo)
{
    MessageDlg(mensagem, tipo, {mbOK});
    Abort();
}

bool Alterado(TQuery *m, const char *campo)
{
    if (m->State() == dsInsert)
        return true;
    TField *f = m->FieldByName(QString::fromLatin1(campo));
    return f->OldValue() != f->Value();
}

}  // namespace

void TF_DigitacaoPedido::MainTableBeforePost()
{
    if (vSelecao || !validarGravacaoPedido)
        return;
    TQuery *m = MainTable;
    auto F = [m](const char *c) { return m->FieldByName(QString::fromLatin1(c)); };
    const bool insercao = m->State() == dsInsert;
    const QString nl = QStringLiteral("\n");

    // Category active.
    if (Alterado(m, "SEQUENCIAL_CATEGORIA_PEDIDO") &&
        !CategoriaPedidoAtiva(F("SEQUENCIAL_CATEGORIA_PEDIDO")->AsLargeInt()))
        Abort();

    // Freight type from the freight modality.
    const int modalidade = F("CODIGO_MODALIDADE_FRETE")->AsInteger();
    F("TIPO_FRETE")->SetAsString(!F("CODIGO_MODALIDADE_FRETE")->IsNull() &&
                                         (modalidade == 1 || modalidade == 2 || modalidade == 4)
                                     ? QStringLiteral("F")
                                     : QStringLiteral("C"));

    // ICMS group of the items for the new category and the client's destination.
    if (!insercao && !F("SEQUENCIAL_CATEGORIA_PEDIDO")->IsNull() && Alterado(m, "SEQUENCIAL_CATEGORIA_PEDIDO")) {
        auto itens = Consulta(QStringLiteral(
                                  "SELECT p.codigo_produto, p.nome, p.sequencial_grupo_icms, d.destino,"
                                  "       EXISTS (SELECT 1 FROM erp_ven.item_grupo_icms g"
                                  "                WHERE g.sequencial_grupo_icms = p.sequencial_grupo_icms"
                                  "                  AND g.codigo_regiao_uf = d.destino"
                                  "                  AND g.sequencial_categoria_pedido = :CATEGORIA) AS tem_grupo"
                                  "  FROM erp_ven.item_pedido i JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
                                  "  CROSS JOIN (SELECT e.codigo_regiao_uf AS destino FROM erp_fin.cliente c"
                                  "               LEFT JOIN erp_mat.estado e ON e.uf = c.uf WHERE c.codigo_cliente = :CLIENTE) d"
                                  " WHERE i.sequencial_pedido = :PEDIDO AND p.sequencial_grupo_icms IS NOT NULL"
                                  " ORDER BY i.sequencial_item_pedido"),
                              {{QStringLiteral("CATEGORIA"), F("SEQUENCIAL_CATEGORIA_PEDIDO")->Value()},
                               {QStringLiteral("CLIENTE"), F("CODIGO_CLIENTE")->Value()},
                               {QStringLiteral("PEDIDO"), F("SEQUENCIAL_PEDIDO")->Value()}});
        QString faltam, grupo, destino;
        for (itens->First(); !itens->Eof(); itens->Next()) {
            grupo = itens->FieldByName(QStringLiteral("SEQUENCIAL_GRUPO_ICMS"))->AsString();
            destino = itens->FieldByName(QStringLiteral("DESTINO"))->AsString();
            if (!itens->FieldByName(QStringLiteral("TEM_GRUPO"))->AsBoolean())
                faltam += itens->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString() + QLatin1Char(' ') +
                          itens->FieldByName(QStringLiteral("NOME"))->AsString().left(20) + nl;
        }
        if (!faltam.isEmpty()) {
            Application->MessageBox(U("Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a "
                                      "categoria ") +
                                        F("SEQUENCIAL_CATEGORIA_PEDIDO")->AsString() + U(" e destino ") + destino + nl +
                                        U("Grupo ICMS: ") + grupo + nl + U("Produtos: ") + nl + faltam,
                                    U("Digitação Pedido Venda"), MB_OK | MB_ICONWARNING);
            Abort();
        }
    }

    const QVariant cliente = F("CODIGO_CLIENTE")->Value();
    if (!F("CODIGO_CLIENTE")->IsNull()) {
        // Addresses of the client's entity and of the client: postal code, its town, the town's IBGE code.
        auto checaEndereco = [&](const QString &sql, const QString &semCep, const QString &semCidade) {
            auto q = Consulta(sql, {{QStringLiteral("CLIENTE"), cliente}});
            if (q->IsEmpty())
                return;
            q->Last();
            const QString cep = q->FieldByName(QStringLiteral("CEP"))->AsString().trimmed();
            if (cep.isEmpty())
                Recusa(semCep, mtWarning);
            if (q->FieldByName(QStringLiteral("ID_CIDADE"))->IsNull())
                Recusa(semCidade + nl + QStringLiteral("CEP: ") + cep, mtWarning);
            if (q->FieldByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE"))->IsNull())
                Recusa(U("Verifique o cadastro de cidade!") + nl + U("Código do município no IBGE não informado!") + nl +
                           QStringLiteral("Cidade: ") + q->FieldByName(QStringLiteral("ID_CIDADE"))->AsString() +
                           QStringLiteral(" - ") + q->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                       mtWarning);
        };
        checaEndereco(QStringLiteral("SELECT en.cep, ci.id_cidade, ci.descricao, ci.codigo_municipio_ibge"
                                     "  FROM erp_ven.entidade en JOIN erp_fin.cliente c ON c.id_entidade = en.id_entidade"
                                     "  LEFT JOIN erp_fin.cep ce ON ce.cep = en.cep"
                                     "  LEFT JOIN erp_fin.cidade ci ON ci.id_cidade = ce.codigo_cidade"
                                     " WHERE en.codigo_entidade = (SELECT codigo_entidade FROM erp_ven.entidade e2"
                                     "        JOIN erp_fin.cliente c2 ON c2.id_entidade = e2.id_entidade"
                                     "       WHERE c2.codigo_cliente = :CLIENTE LIMIT 1)"
                                     " ORDER BY en.id_entidade"),
                      U("Verifique o cadastro de entidade!") + nl + U("CEP da entidade do cliente não informado!"),
                      U("Verifique o cadastro de CEP!") + nl + U("Cidade não informada para o CEP da entidade do cliente!"));
        checaEndereco(QStringLiteral("SELECT c.cep, ci.id_cidade, ci.descricao, ci.codigo_municipio_ibge"
                                     "  FROM erp_fin.cliente c LEFT JOIN erp_fin.cep ce ON ce.cep = c.cep"
                                     "  LEFT JOIN erp_fin.cidade ci ON ci.id_cidade = ce.codigo_cidade"
                                     " WHERE c.codigo_cliente = :CLIENTE"),
                      U("Verifique o detalhe do cliente no cadastro de entidade!") + nl + U("CEP do cliente não informado!"),
                      U("Verifique o cadastro de CEP!") + nl + U("Cidade não informada para o CEP do cliente!"));
    }

    // Sales region: the client's when none was given.
    if (F("SEQUENCIAL_REGIAO_VENDA")->IsNull() || F("SEQUENCIAL_REGIAO_VENDA")->AsInteger() == 0) {
        const QVariant regiao = RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("sequencial_regiao_venda"),
                                             QStringLiteral("codigo_cliente"), cliente);
        if (regiao.isNull() || regiao.toInt() == 0)
            Recusa(U(" Este cliente não tem uma região de venda cadastrada.") + nl +
                       U(" Cadastre uma região para o cliente ou informe uma região ") + nl +
                       U(" na tela de seleção de pedidos."),
                   mtInformation);
        F("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(regiao.toInt());
    }

    // Reserved invoice number.
    if (F("NUMERO_RESERVADO_NOTA")->AsInteger() > 0 && F("SERIE_RESERVADO_NOTA")->AsString().trimmed().isEmpty())
        Recusa(U("O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor Verifique!"),
               mtWarning);
    geraRegistroNumeroReservado();

    AbrePermissao();
    const int visualizarPedidos = Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->AsInteger();
    const QVariant regiao = F("SEQUENCIAL_REGIAO_VENDA")->Value();
    // Region allowed to the user.
    if (vFiltro_digitacao_pedido == QStringLiteral("R")) {
        const bool permitida =
            visualizarPedidos == 0
                ? Existe(QStringLiteral("SELECT 1 FROM erp_fin.regiao_usuario WHERE usuario = upper(session_user)"
                                        " AND sequencial_regiao_venda = :REGIAO"),
                         {{QStringLiteral("REGIAO"), regiao}})
                : Existe(QStringLiteral("SELECT 1 FROM erp_fin.regiao_venda WHERE sequencial_regiao_venda = :REGIAO"),
                         {{QStringLiteral("REGIAO"), regiao}});
        if (!permitida)
            Recusa(U("Região de Venda não permitida para o usuário! "), mtError);
    }

    // Sales team.
    if (vFiltro_digitacao_pedido != QStringLiteral("E")) {
        F("ID_EQUIPE_VENDA")->Clear();
    } else {
        if (F("CODIGO_EQUIPE_VENDA")->AsString().trimmed().isEmpty())
            Recusa(U("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique."), mtInformation);
        auto equipe = Consulta(QStringLiteral("SELECT coalesce(ev.id_equipe_venda, ev.codigo_equipe_venda) AS id_equipe_venda, ev.descricao"
                                              "  FROM erp_ven.equipe_venda ev"
                                              "  JOIN erp_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = ev.codigo_equipe_venda"
                                              " WHERE ev.codigo_equipe_venda = :EQUIPE AND u.username = upper(session_user)"),
                               {{QStringLiteral("EQUIPE"), F("CODIGO_EQUIPE_VENDA")->Value()}});
        if (equipe->IsEmpty())
            Recusa(QStringLiteral("O usuário \"") + UsuarioAtual() + U("\" não possui permissão de cadastro de pedidos") + nl +
                       U("na Equipe de Venda informada ou a equipe de venda não existe.") + nl + nl +
                       U("Informe uma Equipe de Venda válida!"),
                   mtInformation);
        F("ID_EQUIPE_VENDA")->SetAsVariant(equipe->FieldByName(QStringLiteral("ID_EQUIPE_VENDA"))->Value());
        if (!Existe(QStringLiteral("SELECT 1 FROM erp_ven.equipe_venda_membro m"
                                   "  JOIN erp_fin.representante r ON r.codigo_representante = m.codigo_representante"
                                   " WHERE m.codigo_equipe_venda = :EQUIPE AND r.codigo_entidade = :ENTIDADE"),
                    {{QStringLiteral("EQUIPE"), F("CODIGO_EQUIPE_VENDA")->Value()},
                     {QStringLiteral("ENTIDADE"), F("CODIGO_ENTIDADE_REPRESENTANTE")->Value()}}))
            Recusa(U("Este representante não existe ou não está relacionado") + nl +
                       U("com a Equipe de Venda informada !"),
                   mtWarning);
    }

    codigo_agente = F("CODIGO_REPRESENTANTE")->AsLargeInt();
    const QVariant representante = F("CODIGO_REPRESENTANTE")->Value();

    // Blocked client (card orders are checked by the card service).
    const QString tipoEspecie =
        RetornaCampo(QStringLiteral("erp_fin.especie_cobranca"), QStringLiteral("tipo"),
                     QStringLiteral("id_especie_cobranca"), F("ID_ESPECIE_COBRANCA")->Value())
            .toString();
    if (tipoEspecie != QStringLiteral("CT") &&
        Existe(QStringLiteral("SELECT 1 FROM (SELECT tipo FROM erp_fin.historico_bloqueio_cliente"
                              "  WHERE codigo_cliente = :CLIENTE ORDER BY data DESC, id_historico_bloqueio DESC LIMIT 1) h"
                              " WHERE h.tipo = 'B'"),
               {{QStringLiteral("CLIENTE"), cliente}}))
        Recusa(U("Não é possível realizar esta operação com um Cliente Bloqueado!"), mtError);

    // Client of the representative.
    if (!Existe(QStringLiteral("SELECT 1 FROM erp_fin.cliente_representante"
                               " WHERE codigo_cliente = :CLIENTE AND codigo_representante = :REPRESENTANTE"),
                {{QStringLiteral("CLIENTE"), cliente}, {QStringLiteral("REPRESENTANTE"), representante}}))
        Recusa(U("Esse Cliente não é deste Representante!"), mtError);

    // Price table key from its number; a blocked table is refused.
    const bool descentralizada = !Q_Parametros->IsEmpty() &&
                                 Q_Parametros->FieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))->AsInteger() == 1;
    if (!F("NUMERO_TABELA")->IsNull()) {
        auto tabela = Consulta(QStringLiteral("SELECT sequencial_tabela_preco FROM erp_ven.tabela_preco"
                                              " WHERE numero_tabela = :NUMERO AND (:DESCENTRALIZADA = 0 OR codigo_empresa = :EMPRESA)"
                                              " ORDER BY sequencial_tabela_preco"),
                               {{QStringLiteral("NUMERO"), F("NUMERO_TABELA")->Value()},
                                {QStringLiteral("DESCENTRALIZADA"), descentralizada ? 1 : 0},
                                {QStringLiteral("EMPRESA"), CodigoEmpresa}});
        F("SEQUENCIAL_TABELA_PRECO")->SetAsLargeInt(
            tabela->IsEmpty() ? 0 : tabela->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->AsLargeInt());
    }
    if (Existe(QStringLiteral("SELECT 1 FROM (SELECT situacao FROM erp_ven.ocorrencia_tabela_preco"
                              "  WHERE sequencial_tabela_preco = :TABELA ORDER BY data DESC LIMIT 1) o WHERE o.situacao = 'B'"),
               {{QStringLiteral("TABELA"), F("SEQUENCIAL_TABELA_PRECO")->Value()}}))
        Recusa(U("Não é possível realizar esta operação com uma Tabela Bloqueada!"), mtError);
    pedido::ChecaTabelaPrecoRepresentanteCliente(*this);

    // Payment condition: its key, allowed for the client's situation, with instalments, and offered
    // by the price table.
    if (!F("CODIGO_CONDICAO_PAGAMENTO")->IsNull()) {
        const QVariant condicao =
            RetornaCampo(QStringLiteral("erp_ven.condicao_pagamento"), QStringLiteral("sequencial_condicao_pagamento"),
                         QStringLiteral("codigo_condicao_pagamento"), F("CODIGO_CONDICAO_PAGAMENTO")->Value());
        F("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsVariant(condicao);
    }
    const QVariant condicao = F("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value();
    if (!Existe(QStringLiteral("SELECT 1 FROM erp_fin.condicao_situacao cs JOIN erp_fin.cliente c"
                               "    ON c.codigo_situacao_cliente = cs.codigo_situacao_cliente"
                               " WHERE c.codigo_cliente = :CLIENTE AND cs.sequencial_condicao_pagamento = :CONDICAO"
                               "   AND (cs.codigo_empresa IS NULL OR cs.codigo_empresa = :EMPRESA)"
                               "   AND EXISTS (SELECT 1 FROM erp_ven.parcela_condicao p"
                               "                WHERE p.sequencial_condicao_pagamento = cs.sequencial_condicao_pagamento)"),
                {{QStringLiteral("CLIENTE"), cliente}, {QStringLiteral("CONDICAO"), condicao},
                 {QStringLiteral("EMPRESA"), F("CODIGO_EMPRESA")->Value()}}))
        Recusa(U("Esta Condição de Pagamento não é autorizada para este Cliente!"), mtError);
    if (!Existe(QStringLiteral("SELECT 1 FROM erp_ven.parcela_condicao WHERE sequencial_condicao_pagamento = :CONDICAO"),
                {{QStringLiteral("CONDICAO"), condicao}}))
        Recusa(U("Esta Condição de Pagamento não possui parcelas cadastradas !"), mtError);
    if (!Existe(QStringLiteral("SELECT /*PRG#270*/ 1 FROM erp_ven.tabela_preco t"
                               " WHERE t.numero_tabela = :NUMERO"
                               "   AND ((t.tipo_preco = 'CA' AND EXISTS (SELECT 1 FROM erp_ven.tabela_preco_condicao tc"
                               "          WHERE tc.sequencial_tabela_preco = t.sequencial_tabela_preco"
                               "            AND tc.sequencial_condicao_pagamento = :CONDICAO))"
                               "     OR (t.tipo_preco = 'CO' AND EXISTS (SELECT 1 FROM erp_ven.item_preco ip"
                               "          WHERE ip.sequencial_tabela_preco = t.sequencial_tabela_preco"
                               "            AND ip.sequencial_condicao_pagamento = :CONDICAO))"
                               "     OR t.tipo_preco = 'UN')"),
                {{QStringLiteral("NUMERO"), F("NUMERO_TABELA")->Value()}, {QStringLiteral("CONDICAO"), condicao}}))
        Recusa(U("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"), mtWarning);

    // Collection species of the client (when the editor takes it from the client) or of the agent,
    // allowed with the payment condition.
    if (Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA"))->AsInteger() == 0) {
        const bool doCliente = F_DigitacaoPedidoDetalhe && F_DigitacaoPedidoDetalhe->especie_pagamento_cliente != 0;
        const QVariantMap p{{QStringLiteral("ESPECIE"), F("ID_ESPECIE_COBRANCA")->Value()},
                            {QStringLiteral("CLIENTE"), cliente},
                            {QStringLiteral("REPRESENTANTE"), representante},
                            {QStringLiteral("CONDICAO"), condicao}};
        const QString permitida = QStringLiteral(
            " AND erp_fin.pkg_especie_cobranca__especie_cobranca_permitida(e.id_especie_cobranca, :CONDICAO) = 1");
        if (doCliente) {
            if (!Existe(QStringLiteral("SELECT 1 FROM erp_fin.especie_cobranca_cliente e WHERE e.id_especie_cobranca = :ESPECIE"
                                       " AND e.codigo_cliente = :CLIENTE") + permitida, p))
                Recusa(U("Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a Condição de Pagamento!"),
                       mtError);
        } else if (!Existe(QStringLiteral("SELECT 1 FROM erp_fin.especie_cobranca_repres e WHERE e.id_especie_cobranca = :ESPECIE"
                                          " AND e.codigo_representante = :REPRESENTANTE") + permitida, p)) {
            Recusa(U("Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!"), mtError);
        }
    }

    // Region rules: the region's collection species, its agents and the user's regions.
    if (vFiltro_digitacao_pedido == QStringLiteral("R")) {
        const QVariantMap p{{QStringLiteral("REGIAO"), regiao},
                            {QStringLiteral("ESPECIE"), F("ID_ESPECIE_COBRANCA")->Value()},
                            {QStringLiteral("ENTIDADE"), F("CODIGO_ENTIDADE_REPRESENTANTE")->Value()}};
        if (Existe(QStringLiteral("SELECT 1 FROM erp_fin.regiao_especie_cobranca WHERE sequencial_regiao_venda = :REGIAO"), p) &&
            !Existe(QStringLiteral("SELECT 1 FROM erp_fin.regiao_especie_cobranca"
                                   " WHERE sequencial_regiao_venda = :REGIAO AND id_especie_cobranca = :ESPECIE"),
                    p))
            Recusa(U("Espécie de Cobrança não permitida para esta Região de Venda! "), mtError);
        const QString doUsuario = QStringLiteral("SELECT 1 FROM erp_fin.regiao_usuario WHERE usuario = upper(trim(session_user))"
                                                 " AND sequencial_regiao_venda = :REGIAO");
        const QString doAgenteRegiao = QStringLiteral("SELECT 1 FROM erp_fin.regiao_representante"
                                                      " WHERE sequencial_regiao_venda = :REGIAO AND codigo_entidade = :ENTIDADE");
        if (visualizarPedidos != 0) {
            if (!Existe(doAgenteRegiao, p))
                Recusa(U("Este agente não é permitido para a região do cliente!"), mtInformation);
            if (Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_REGIOES"))->AsInteger() == 0 && !Existe(doUsuario, p))
                Recusa(U("Região de Venda não permitida para o usuário!") + nl +
                           U("Usuário sem permissão de visualizar todas as regiões de venda"),
                       mtInformation);
        } else if (!Existe(QStringLiteral("SELECT 1 WHERE EXISTS (") + doAgenteRegiao + QStringLiteral(") AND EXISTS (") +
                               doUsuario + QStringLiteral(")"),
                           p)) {
            Recusa(U("Este não é um agente válido ou ") + nl + U("Região de Venda não permitida para o usuário! "),
                   mtInformation);
        }
    }

    // Category of the order, linked to the agent, the client or either by the company's parameter.
    const int filtroCategoria = RetornaCampo(QStringLiteral("erp_ven.parametros"), QStringLiteral("filtro_categoria_pedido"),
                                             QStringLiteral("codigo_empresa"), CodigoEmpresa)
                                    .toInt();
    const QString doAgente = QStringLiteral("EXISTS (SELECT 1 FROM erp_ven.categoria_pedido_representante cr"
                                            " WHERE cr.sequencial_categoria_pedido = :CATEGORIA"
                                            "   AND cr.codigo_representante = :REPRESENTANTE)");
    const QString doCliente = QStringLiteral("EXISTS (SELECT 1 FROM erp_ven.categoria_pedido_cliente cc"
                                             " WHERE cc.sequencial_categoria_pedido = :CATEGORIA"
                                             "   AND cc.codigo_cliente = :CLIENTE)");
    if (filtroCategoria >= 0 && filtroCategoria <= 3) {
        const QString condicaoCategoria = filtroCategoria == 0   ? doAgente
                                          : filtroCategoria == 1 ? doCliente
                                                                 : doAgente + QStringLiteral(" OR ") + doCliente;
        if (!Existe(QStringLiteral("SELECT 1 FROM erp_ven.categoria_pedido cp WHERE cp.sequencial_categoria_pedido = :CATEGORIA"
                                   "   AND (coalesce(cp.permissao_empresa, 0) = 0"
                                   "        OR EXISTS (SELECT 1 FROM erp_ven.categoria_pedido_empresa ce"
                                   "                    WHERE ce.sequencial_categoria_pedido = cp.sequencial_categoria_pedido"
                                   "                      AND ce.codigo_empresa = :EMPRESA))"
                                   "   AND (") + condicaoCategoria + QStringLiteral(")"),
                    {{QStringLiteral("CATEGORIA"), F("SEQUENCIAL_CATEGORIA_PEDIDO")->Value()},
                     {QStringLiteral("REPRESENTANTE"), representante},
                     {QStringLiteral("CLIENTE"), cliente},
                     {QStringLiteral("EMPRESA"), F("CODIGO_EMPRESA")->Value()}}))
            Recusa(filtroCategoria == 0
                       ? U("Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!")
                   : filtroCategoria == 1
                       ? U("Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!")
                       : U("Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  Pedido!"),
                   mtInformation);
    }

    // Client entity of the agent.
    if (!Existe(QStringLiteral("SELECT 1 FROM erp_fin.cliente_representante cr JOIN erp_fin.cliente c ON c.codigo_cliente = cr.codigo_cliente"
                               "  JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade"
                               " WHERE e.codigo_entidade = :ENTIDADE AND cr.codigo_representante = :REPRESENTANTE"),
                {{QStringLiteral("ENTIDADE"), F("CODIGO_ENTIDADE_CLIENTE")->Value()},
                 {QStringLiteral("REPRESENTANTE"), representante}}))
        Recusa(U("Este Cliente não pertence ao Agente informado! "), mtInformation);

    // Goods returned to a third party: the company must keep a warehouse of that party's stock.
    if (filtroCategoria >= 0 && filtroCategoria <= 3 &&
        RetornaCampo(QStringLiteral("erp_ven.categoria_pedido"), QStringLiteral("retorno_benef_terceiro"),
                     QStringLiteral("sequencial_categoria_pedido"), F("SEQUENCIAL_CATEGORIA_PEDIDO")->Value())
                .toInt() == 1 &&
        !Existe(QStringLiteral("SELECT 1 FROM erp_mat.v_almoxarifado WHERE id_entidade_relacionada = :ENTIDADE"),
                {{QStringLiteral("ENTIDADE"), F("CODIGO_ENTIDADE_CLIENTE")->Value()}}))
        Recusa(U("Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro ") +
                   F("CODIGO_ENTIDADE_CLIENTE")->AsString() + U(" - ") +
                   RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("razao_social"),
                                QStringLiteral("codigo_cliente"), cliente)
                       .toString(),
               mtError);

    // Category change of an order already (being) shipped: both categories must agree on the
    // entry-consistency setting.
    const QString situacaoPed = m->FindField(QStringLiteral("SITUACAO_PED")) ? F("SITUACAO_PED")->AsString() : QString();
    if (!insercao && (situacaoPed == QStringLiteral("Expedido") || situacaoPed == U("Em Expedição")) &&
        Alterado(m, "SEQUENCIAL_CATEGORIA_PEDIDO")) {
        const QVariant antiga = F("SEQUENCIAL_CATEGORIA_PEDIDO")->OldValue();
        const QVariant nova = F("SEQUENCIAL_CATEGORIA_PEDIDO")->Value();
        auto consistencia = [](const QVariant &categoria) {
            return RetornaCampo(QStringLiteral("erp_ven.categoria_pedido"), QStringLiteral("gera_consistencia_entrada"),
                                QStringLiteral("sequencial_categoria_pedido"), categoria);
        };
        if (consistencia(antiga).toInt() != consistencia(nova).toInt() ||
            consistencia(antiga).isNull() != consistencia(nova).isNull())
            Recusa(U("Não é permitido alterar a Categoria Pedido ") + antiga.toString() + U(" para categoria ") +
                       nova.toString() + U(", pois divergem no parâmetro Gera Consistência Entrada.") + nl +
                       U("Informe uma categoria com o parâmetro Gera Consistência Entrada, parametrizado conforme a "
                         "categoria anterior, ou caso ") + nl +
                       U("seja necessário gere um novo pedido com a categoria desejada, e transfira as caixas expedidas "
                         "pelo programa de \"Exportação Produtos Expedidos\"."),
                   mtInformation);
    }

    // Credit and order limits and the maximum discounts, judged by the open editor.
    if (TF_DigitacaoPedidoDetalhe *editor = F_DigitacaoPedidoDetalhe) {
        const bool valorAlterado = m->FindField(QStringLiteral("VALOR_TOTAL")) != nullptr &&
                                   (insercao ? F("VALOR_TOTAL")->AsFloat() != 0 : Alterado(m, "VALOR_TOTAL"));
        if (valorAlterado || (!insercao && (Alterado(m, "CODIGO_CLIENTE") || Alterado(m, "SEQUENCIAL_CATEGORIA_PEDIDO")))) {
            if (editor->UltrapassouLimiteCredito(0, false)) {
                Application->MessageBox(U("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"),
                                        U(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
                Abort();
            }
        }
        if (editor->UltrapassouLimitePedido(0)) {
            Application->MessageBox(U("Valor do Pedido Ultrapassou o limite por pedido do Cliente !"),
                                    U(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
            Abort();
        }
        if (editor->promocional_ate != 0 && F("DESCONTO_PROMOCIONAL")->AsFloat() > editor->promocional_ate)
            Recusa(U("O desconto promocional informado é maior que o desconto promocional máximo permitido."), mtError);
        if (editor->especial_ate != 0 && F("DESCONTO_ESPECIAL")->AsFloat() > editor->especial_ate)
            Recusa(U("O desconto especial informado é maior que o desconto especial máximo permitido."), mtError);
        if (editor->financeiro_ate != 0 && F("DESCONTO_DUPLICATA")->AsFloat() > editor->financeiro_ate)
            Recusa(U("O desconto financeiro informado é maior que o desconto financeiro máximo permitido."), mtError);
    }

    pedido::CompletaLocalEntregaSecao(*this);

    // SUFRAMA registration still valid when the category validates it.
    {
        auto suframa = Consulta(QStringLiteral("SELECT to_char(c.data_validade_suframa, 'DD/MM/YYYY') AS validade"
                                               "  FROM erp_fin.cliente c, erp_ven.categoria_pedido cp"
                                               " WHERE c.codigo_cliente = :CLIENTE AND cp.sequencial_categoria_pedido = :CATEGORIA"
                                               "   AND coalesce(cp.valida_suframa, 0) = 1"
                                               "   AND trim(coalesce(c.suframa, '')) <> ''"
                                               "   AND (c.data_validade_suframa IS NULL OR current_date > c.data_validade_suframa)"),
                                {{QStringLiteral("CLIENTE"), cliente},
                                 {QStringLiteral("CATEGORIA"), F("SEQUENCIAL_CATEGORIA_PEDIDO")->Value()}});
        if (!suframa->IsEmpty()) {
            if (F_DigitacaoPedidoDetalhe)
                F_DigitacaoPedidoDetalhe->Categoria_OK = false;
            Recusa(U("A data de validade SUFRAMA deste cliente venceu dia ") +
                       suframa->FieldByName(QStringLiteral("VALIDADE"))->AsString() + U("!") + nl +
                       U("Atualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não valide clientes suframa."),
                   mtError);
        }
    }

    pedido::ChecaPedidoPlataformaAgrupado(*this);

    // An invoiced order whose electronic invoice went out cannot change its situation.
    if (!insercao && Alterado(m, "SITUACAO")) {
        auto nota = Consulta(QStringLiteral("SELECT n.situacao AS situacao_nfe FROM erp_mat.nota_saida ns"
                                            "  JOIN erp_nfe.nota_fiscal n ON n.sequencial_nota = ns.sequencial_nota_saida"
                                            "   AND n.id_nota_fiscal = ns.id_nota_fiscal"
                                            " WHERE ns.sequencial_pedido = :PEDIDO ORDER BY ns.sequencial_nota_saida"),
                             {{QStringLiteral("PEDIDO"), F("SEQUENCIAL_PEDIDO")->Value()}});
        if (!nota->IsEmpty() && F("SITUACAO")->AsString() == QStringLiteral("F") &&
            nota->FieldByName(QStringLiteral("SITUACAO_NFE"))->AsString() != QStringLiteral("D"))
            Recusa(U("Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!"), mtError);
    }

    pedido::ChecaPortoExportacao(*this);
    pedido::CompletaSituacaoSintegra(*this);
    pedido::ChecaEquipeOrigem(*this);
    pedido::CompletaAcordoComercial(*this);

    // Return invoice required by the category (the editor shows its box).
    if (F_DigitacaoPedidoDetalhe && F_DigitacaoPedidoDetalhe->pnlNotaDevolucao &&
        F_DigitacaoPedidoDetalhe->pnlNotaDevolucao->Visible() && F("NOTA_DEVOLUCAO")->IsNull())
        Recusa(U("Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor verifique!"), mtError);

    // Sales sector of the region.
    if (!F("SEQUENCIAL_REGIAO_VENDA")->IsNull() && F("SEQUENCIAL_REGIAO_VENDA")->AsInteger() != 0)
        F("SEQUENCIAL_SETOR_VENDA")->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.regiao_venda"),
                                                                 QStringLiteral("sequencial_setor_venda"),
                                                                 QStringLiteral("sequencial_regiao_venda"),
                                                                 F("SEQUENCIAL_REGIAO_VENDA")->Value()));

    // Network distribution switched off: the stores' split of the items goes.
    if (!insercao && F("DISTRIBUICAO_REDE")->OldValue().toInt() == 1 && F("DISTRIBUICAO_REDE")->AsInteger() == 0) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("DELETE FROM erp_ven.pedido_distribuicao_rede WHERE sequencial_item_pedido IN"
                                     " (SELECT sequencial_item_pedido FROM erp_ven.item_pedido WHERE sequencial_pedido = :PEDIDO)"));
        q.ParamByName(QStringLiteral("PEDIDO"))->SetAsVariant(F("SEQUENCIAL_PEDIDO")->Value());
        q.ExecSQL();
    }

    // Delivery date required by the export layouts 3 and 5.
    const int layout = Q_Parametros->IsEmpty()
                           ? 0
                           : Q_Parametros->FieldByName(QStringLiteral("LAYOUT_EXPORTACAO_DADOS"))->AsInteger();
    if ((layout == 3 || layout == 5) && F("DATA_ENTREGA")->IsNull())
        Recusa(U("É necessário informar a data de entrega!"), mtInformation);

    // Active client and agent.
    if (!F("CODIGO_CLIENTE")->IsNull() && F("CODIGO_CLIENTE")->AsInteger() != 0) {
        const QVariant entidade = RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("id_entidade"),
                                               QStringLiteral("codigo_cliente"), cliente);
        if (EntidadeAtiva(entidade.toLongLong()) == 0)
            Recusa(U("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                   mtError);
    }
    if (!F("CODIGO_REPRESENTANTE")->IsNull()) {
        const QVariant entidade = RetornaCampo(QStringLiteral("erp_fin.representante"), QStringLiteral("id_entidade"),
                                               QStringLiteral("codigo_representante"), representante);
        if (EntidadeAtiva(entidade.toLongLong()) == 0)
            Recusa(U("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                   mtError);
    }

    // Freight charged to the client only for the sender's own freight.
    if (F("COBRAR_FRETE_VENDA")->AsInteger() == 1 && modalidade != 0 && modalidade != 3)
        Recusa(U("Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! "), mtError);
}

void TF_DigitacaoPedido::geraRegistroNumeroReservado()
{
    TQuery *m = MainTable;
    const QVariant pedido = m->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    TQuery del;
    del.SQL.SetText(QStringLiteral("DELETE FROM erp_mat.inutilizacao_nfe WHERE sequencial_pedido = :PEDIDO"));
    del.ParamByName(QStringLiteral("PEDIDO"))->SetAsVariant(pedido);
    del.ExecSQL();
    const int numero = m->FieldByName(QStringLiteral("NUMERO_RESERVADO_NOTA"))->AsInteger();
    if (numero == 0)
        return;
    const QString serie = m->FieldByName(QStringLiteral("SERIE_RESERVADO_NOTA"))->AsString();
    auto outro = Consulta(QStringLiteral("SELECT motivo FROM erp_mat.inutilizacao_nfe"
                                         " WHERE serie = :SERIE AND numero_inicial = :NUMERO"
                                         "   AND sequencial_pedido IS DISTINCT FROM :PEDIDO"),
                          {{QStringLiteral("SERIE"), serie}, {QStringLiteral("NUMERO"), numero},
                           {QStringLiteral("PEDIDO"), pedido}});
    if (!outro->IsEmpty())
        Recusa(U("Numeração de Nota Fiscal Reservada não permitida! ") +
                   outro->FieldByName(QStringLiteral("MOTIVO"))->AsString() + U("! Verifique!"),
               mtWarning);
    TQuery ins;
    ins.SQL.SetText(QStringLiteral(
        "INSERT INTO erp_mat.inutilizacao_nfe (id_inutilizacao_nfe, serie, numero_inicial, numero_final, motivo,"
        " usuario_criacao, data_criacao, codigo_empresa, sequencial_pedido)"
        " VALUES (nextval('erp_mat.sq_inutilizacao_nfe'), :SERIE, :NUMERO, :NUMERO,"
        " 'Numeração Reservada para o Pedido ' || :PEDIDO, upper(session_user), localtimestamp(0), :EMPRESA, :PEDIDO)"));
    ins.ParamByName(QStringLiteral("SERIE"))->SetAsString(serie);
    ins.ParamByName(QStringLiteral("NUMERO"))->SetAsInteger(numero);
    ins.ParamByName(QStringLiteral("PEDIDO"))->SetAsVariant(pedido);
    ins.ParamByName(QStringLiteral("EMPRESA"))->SetAsVariant(m->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    ins.ExecSQL();
}

// ---- new order defaults and after-save actions ---------------------------------------------------

void TF_DigitacaoPedido::MainTableAfterInsert()
{
    TQuery *m = MainTable;
    auto F = [m](const char *c) { return m->FieldByName(QString::fromLatin1(c)); };
    F("USUARIO_DIGITACAO")->SetAsString(UsuarioAtual());
    const int regiao = RegVenda().toInt();
    if (regiao != 0)
        F("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(regiao);
    const QString equipe = EqpVenda().trimmed();
    if (vFiltro_digitacao_pedido == QStringLiteral("E") && !equipe.isEmpty() && equipe != QStringLiteral("0")) {
        F("CODIGO_EQUIPE_VENDA")->SetAsString(equipe);
        auto q = Consulta(QStringLiteral("SELECT coalesce(id_equipe_venda, codigo_equipe_venda) AS id FROM erp_ven.equipe_venda"
                                         " WHERE codigo_equipe_venda = :EQUIPE"),
                          {{QStringLiteral("EQUIPE"), equipe.toInt()}});
        if (!q->IsEmpty())
            F("ID_EQUIPE_VENDA")->SetAsVariant(q->FieldByName(QStringLiteral("ID"))->Value());
    }
    const TDateTime agora = DataHoraServidor();
    const QDateTime instante = DateTimeToQDateTime(agora);
    const QDate hoje = instante.date();
    // Dated by the server's clock to the minute, as the order list's periods are (the machine's
    // own day can be another one); a new order started while the list shows a future day is
    // dated that day.
    if (Data.isValid() && Data > hoje)
        F("DATA_EMISSAO")->SetAsDateTime(QDateToDateTime(Data));
    else
        F("DATA_EMISSAO")->SetAsVariant(QDateTime(hoje, QTime(instante.time().hour(), instante.time().minute())));
    F("DATA_CRIACAO")->SetAsDateTime(agora);
    F("TIPO_FRETE")->SetAsString(QStringLiteral("C"));
    F("DESCONTO_PROMOCIONAL")->SetAsFloat(0);
    F("DESCONTO_ESPECIAL")->SetAsFloat(0);
    F("DESCONTO_DUPLICATA")->SetAsFloat(0);
    F("PEDIDO_PLATAFORMA")->SetAsInteger(0);
    F("VALOR_FRETE")->SetAsFloat(0);
    F("COBRAR_FRETE_VENDA")->SetAsInteger(0);
    F("REENTREGA")->SetAsInteger(0);
    F("ORDEM_CARREGAMENTO")->SetAsInteger(0);
    if (Q_Empresa->Active() && Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa) &&
        !Q_Empresa->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->IsNull())
        F("CODIGO_MODALIDADE_FRETE")->SetAsVariant(Q_Empresa->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->Value());
    F("DESCRICAO_CARTAO_SITUACAO")->SetAsString(U("Aguardando geração do link."));
    if (v_controla_numeracao_pedido == 1) {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "INSERT INTO erp_ven.ocorrencia_pedido (id_ocorrencia_pedido, sequencial_pedido, codigo_empresa,"
            " data_ult_alteracao, status_pedido, usuario_ult_alt_pedido, status_faturamento, data_pedido)"
            " VALUES (nextval('erp_ven.sq_ocorrencia_pedido'), :PEDIDO, :EMPRESA, localtimestamp(0), 0,"
            " upper(session_user), 0, localtimestamp(0))"));
        q.ParamByName(QStringLiteral("PEDIDO"))->SetAsVariant(F("SEQUENCIAL_PEDIDO")->Value());
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(CodigoEmpresa);
        q.ExecSQL();
    }
    verificaPedidoPedentes();
    verificaPedidoEntregaFutura();
}

namespace {
// The user's own orders of the company, in "E" or "A", on no load list, issued (or created) before today.
const char *const SqlPedidosDoUsuario = R"(
  FROM erp_ven.pedido p
  JOIN erp_fin.representante r ON r.codigo_representante = p.codigo_representante
  JOIN erp_rh.funcionario f ON f.id_entidade = r.id_entidade AND f.username = upper(session_user)
 WHERE p.codigo_empresa = :EMPRESA AND p.situacao IN ('E', 'A') AND p.sequencial_romaneio IS NULL)";
}  // namespace

void TF_DigitacaoPedido::verificaPedidoPedentes()
{
    if (!Q_Parametros->Active())
        AbreParametros();
    if (Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(QStringLiteral("EMITIR_ALERTA_PEDIDO_PENDENTE"))->AsInteger() != 1)
        return;
    auto q = Consulta(QStringLiteral("SELECT greatest(0, coalesce(p.data_entrega, p.data_emissao)::date"
                                     "   + coalesce((SELECT x.dias_cancelamento FROM erp_ven.parametros_excecao_agente_can x"
                                     "                WHERE x.codigo_empresa = p.codigo_empresa"
                                     "                  AND x.codigo_representante = p.codigo_representante),"
                                     "              (SELECT pa.dias_cancelamento_pedido FROM erp_ven.parametros pa"
                                     "                WHERE pa.codigo_empresa = p.codigo_empresa), 0) - current_date) AS dias") +
                          QString::fromUtf8(SqlPedidosDoUsuario) +
                          QStringLiteral(" AND p.data_emissao < current_date ORDER BY p.sequencial_pedido"),
                      {{QStringLiteral("EMPRESA"), CodigoEmpresa}});
    if (q->IsEmpty())
        return;
    QString texto = U("Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as infromações.");
    if (Q_Parametros->FieldByName(QStringLiteral("CANCELAR_AUT_PEDIDOS"))->AsInteger() == 1)
        texto += U(" Não havendo atualizações o pedido será cancelado em ") +
                 q->FieldByName(QStringLiteral("DIAS"))->AsString() + U(" dias!");
    MessageDlg(texto, mtWarning, {mbOK});
}

void TF_DigitacaoPedido::verificaPedidoEntregaFutura()
{
    if (!Q_Parametros->Active())
        AbreParametros();
    if (Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(QStringLiteral("EMITIR_ALERT_PEDIDO_DT_FUTURA"))->AsInteger() != 1)
        return;
    if (Existe(QStringLiteral("SELECT 1") + QString::fromUtf8(SqlPedidosDoUsuario) +
                   QStringLiteral(" AND coalesce(p.data_criacao, p.data_emissao) < current_date AND p.data_entrega >= current_date + 1"),
               {{QStringLiteral("EMPRESA"), CodigoEmpresa}}))
        MessageDlg(U("Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, verifique os pedidos para "
                     "evitar futuros problemas!"),
                   mtWarning, {mbOK});
}

void TF_DigitacaoPedido::MainTableAfterPost()
{
    if (vSelecao) {
        vSelecao = false;
        return;
    }
    if (!validarGravacaoPedido)
        return;
    TQuery *m = MainTable;
    // A company without a maximum (null) sets no limit.
    const bool semLimite = Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(QStringLiteral("DIAS_MAXIMO_ENTREGA"))->IsNull();
    const int dias = semLimite ? 0 : Q_Parametros->FieldByName(QStringLiteral("DIAS_MAXIMO_ENTREGA"))->AsInteger();
    const bool entregaInformada = F_DigitacaoPedidoDetalhe && F_DigitacaoPedidoDetalhe->CheckBox1->Checked()
                                      ? true
                                      : (!F_DigitacaoPedidoDetalhe && !m->FieldByName(QStringLiteral("DATA_ENTREGA"))->IsNull());
    if (!semLimite && entregaInformada && !m->FieldByName(QStringLiteral("DATA_ENTREGA"))->IsNull() &&
        !m->FieldByName(QStringLiteral("DATA_EMISSAO"))->IsNull()) {
        const bool uteis = !Q_Parametros->IsEmpty() &&
                           Q_Parametros->FieldByName(QStringLiteral("TIPO_DIAS_MAXIMO_ENTREGA"))->AsString() == QStringLiteral("U");
        const QDate emissao = DateTimeToQDateTime(m->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime()).date();
        QDate limite = emissao.addDays(dias);
        if (uteis) {
            limite = emissao;
            for (int i = 0; i < dias; ++i) {
                TQuery q;
                q.SQL.SetText(QStringLiteral("SELECT erp_fin.pkg_financeiro__vencimento_prorrogado(:EMPRESA, :DATA) AS d"));
                q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(CodigoEmpresa);
                q.ParamByName(QStringLiteral("DATA"))->SetAsDateTime(QDateToDateTime(limite.addDays(1)));
                q.Open();
                limite = DateTimeToQDateTime(q.FieldByName(QStringLiteral("D"))->AsDateTime()).date();
            }
        }
        const QDate entrega = DateTimeToQDateTime(m->FieldByName(QStringLiteral("DATA_ENTREGA"))->AsDateTime()).date();
        if (entrega > limite || entrega < emissao) {
            vSelecao = false;
            MessageDlg(U("Data de Entrega ultrapassou o limite permitido de ") + QString::number(dias) + U(" dias") +
                           (uteis ? U(" úteis") : QString()) + U("! Verificar o Parametro \"Dias Máximo Entrega\"") +
                           U(" nos cadastro de Parametro Comercial!"),
                       mtError, {mbOK});
            Abort();
        }
    }
    vSelecao = false;
}

// ---- actions on the current order ---------------------------------------------------------------

void TF_DigitacaoPedido::B_CancelaClick(QObject *)
{
    TQuery *m = MainTable;
    if (!m->Active() || m->IsEmpty())
        return;
    AbrePermissao();
    if (Q_VerificaPermissao->FieldByName(QStringLiteral("CANCELAR_PEDIDO"))->AsInteger() != 1)
        Recusa(U("Atenção! Usuário sem permissão para cancelar pedidos! Verifique as permissões do funcionário!"), mtWarning);
    if (MessageDlg(QStringLiteral("Deseja cancelar o pedido selecionado ?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const qint64 seq = m->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt();
    auto boletim = Consulta(QStringLiteral("SELECT id_boletim_ocorrencia_dev FROM erp_ven.boletim_pedido_refaturado"
                                           " WHERE sequencial_pedido = :PEDIDO"),
                            {{QStringLiteral("PEDIDO"), seq}});
    if (!boletim->IsEmpty())
        Recusa(U("Não é possivel Cancelar o Pedido ") + m->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString() +
                   U(", ele esta vinculado ao Boletim de Ocorrencia ") + boletim->FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->AsString(),
               mtWarning);
    if (m->FieldByName(QStringLiteral("CONDICAO_PEDIDO"))->AsString() == QStringLiteral("FATURADO")) {
        if (Existe(QStringLiteral("SELECT 1 FROM erp_mat.nota_saida WHERE sequencial_pedido = :PEDIDO"
                                  " AND coalesce(situacao, 'X') <> 'C'"),
                   {{QStringLiteral("PEDIDO"), seq}}))
            Recusa(U("É necessário cancelar a(s) nota(s) referente(s) a este pedido! "), mtWarning);
        if (MessageDlg(U("Confirma o cancelamento do pedido?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
            return;
    }
    // An order a planned route already holds is cancelled only on a second word.
    auto rota = Consulta(QStringLiteral("SELECT max(id_retorno_roteirizador) AS id_roteirizador"
                                        " FROM erp_ven.retorno_roteirizador_pedido"
                                        " WHERE codigo_empresa = :EMPRESA AND sequencial_pedido = :PEDIDO"),
                         {{QStringLiteral("EMPRESA"), m->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()},
                          {QStringLiteral("PEDIDO"), seq}});
    if (!rota->IsEmpty() && rota->FieldByName(QStringLiteral("ID_ROTEIRIZADOR"))->AsLargeInt() > 0
        && MessageDlg(U("O pedido que está tentando cancelar está vinculado ao roteirizador ")
                          + rota->FieldByName(QStringLiteral("ID_ROTEIRIZADOR"))->AsString()
                          + U(", deseja realmente cancelar o pedido?"),
                      mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    auto *dialogo = CreateForm<TF_DigitacaoPedidoCancelamento>(nullptr);
    try {
        dialogo->pedido = double(seq);
        dialogo->ShowModal();
    } catch (...) {
        delete dialogo;
        throw;
    }
    delete dialogo;
    PesquisaPedido(seq);
}

void TF_DigitacaoPedido::B_MoverPedidoClick(QObject *)
{
    TQuery *m = MainTable;
    if (!m->Active() || m->IsEmpty())
        return;
    if (!m->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->IsNull())
        Recusa(U("Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio ") +
                   m->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString() + U("! Por favor verifique."),
               mtWarning);
    if (m->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QStringLiteral("C"))
        Recusa(U("Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor verifique."),
               mtWarning);
    if (m->FieldByName(QStringLiteral("FECHADO"))->AsInteger() == 0)
        Recusa(U("Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique."),
               mtWarning);
    auto *dialogo = CreateForm<TF_DigitacaoPedidoMover>(nullptr);
    try {
        dialogo->ShowModal();
    } catch (...) {
        delete dialogo;
        throw;
    }
    delete dialogo;
}

void TF_DigitacaoPedido::B_PrintClick(QObject *)
{
    TQuery *m = MainTable;
    if (!m->Active() || m->IsEmpty())
        return;
    LimpaClausulaIn(2);
    const TBookmark marca = m->GetBookmark();
    bool algum = false;
    for (m->First(); !m->Eof(); m->Next())
        if (m->FieldByName(QStringLiteral("SELECIONA"))->AsInteger() == 1) {
            InsereClausulaIn(2, m->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
            algum = true;
        }
    if (m->BookmarkValid(marca))
        m->GotoBookmark(marca);
    if (!algum)
        InsereClausulaIn(2, m->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
    auto *f = CreateForm<TF_DigitacaoPedidoParametroRelatorio>(nullptr);
    try {
        f->ShowModal();
    } catch (...) {
        delete f;
        throw;
    }
    delete f;
}

void TF_DigitacaoPedido::B_Pesquisa_PrincipalClick(QObject *)
{
    auto *f = CreateForm<TF_DigitacaoPedidoConsultaSaldo>(nullptr);
    try {
        f->ShowModal();
    } catch (...) {
        delete f;
        throw;
    }
    delete f;
}

// ---- checks offered to the load-list screens -----------------------------------------------------

bool TF_DigitacaoPedido::ValidaTipoFretePedidoRomaneio(qint64 pSequencialRomaneio)
{
    if (Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO"))->AsInteger() == 0)
        return true;
    auto q = Consulta(QStringLiteral("SELECT count(DISTINCT coalesce(codigo_modalidade_frete, -1)) AS registros"
                                     "  FROM erp_ven.pedido WHERE sequencial_romaneio = :ROMANEIO"),
                      {{QStringLiteral("ROMANEIO"), pSequencialRomaneio}});
    if (q->FieldByName(QStringLiteral("REGISTROS"))->AsInteger() <= 1)
        return true;
    Application->MessageBox(U("Atenção!\nNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete "
                              "diferentes. Verifique!"),
                            U("Atenção"), MB_OK | MB_ICONWARNING);
    return false;
}

bool TF_DigitacaoPedido::validaClienteInadimplenteRomaneio(qint64 codigoEmpresa, qint64 codigoCliente)
{
    const pedido::TInclusaoCliente r = pedido::ValidaClienteInadimplente(codigoEmpresa, codigoCliente);
    if (r.permitido) {
        usuarioInclusaoRomaneio = r.usuario;
        dataInclusaoRomaneio = r.data;
    }
    return r.permitido;
}
