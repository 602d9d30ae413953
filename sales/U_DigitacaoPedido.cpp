#include "U_DigitacaoPedido.h"

#include "Buttons.h"
#include "Exceptions.h"
#include "Forms.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_DigitacaoPedidoDetalhe.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"

TF_DigitacaoPedido *F_DigitacaoPedido = nullptr;

namespace {

// The order rows with the columns the editors read and write. VALOR_TOTAL is the order's value
// computed from its items, never stored.
const char *const SqlPedido = R"(SELECT /*PRG# 0263*/
       pd.sequencial_pedido, pd.numero_pedido, pd.codigo_empresa, pd.codigo_cliente, pd.codigo_entidade_cliente,
       pd.codigo_representante, pd.codigo_entidade_representante, pd.forma_pedido, pd.codigo_equipe_venda,
       pd.id_equipe_venda, pd.id_secao_comercial, pd.sequencial_regiao_venda, pd.sequencial_categoria_pedido,
       pd.sequencial_tabela_preco, pd.sequencial_condicao_pagamento, pd.id_especie_cobranca, pd.situacao,
       pd.fechado, pd.revalidar_pedido, pd.data_emissao, pd.data_entrega, pd.data_embarque, pd.data_faturamento,
       pd.sequencial_romaneio, pd.modo_embarque, pd.pedido_refaturado, pd.sequencial_pedido_origem,
       pd.distribuicao_rede, pd.situacao_sintegra, pd.nota_devolucao, pd.reentrega, pd.quantidade_prevista,
       pd.codigo_modalidade_frete, pd.cobrar_frete_venda, pd.valor_frete, pd.codigo_cliente_remessa,
       pd.pedido_cliente, pd.cartao_situacao, pd.sequencial_local_entrega, pd.pedido_plataforma,
       pd.desconto_especial, pd.desconto_promocional, pd.desconto_duplicata, pd.condicao_desconto_acrescer, pd.bloqueia_forma_expedicao,
       pd.observacao_pedido, pd.observacao_corpo_nota, pd.observacao, pd.observacao_nota,
       c.razao_social AS nome_cliente, c.uf, r.fantasia AS nome_fantasia_representante,
       cat.descricao AS descricao_categoria, cat.utiliza_cota_estoque, cat.informar_qtde_aux_mov_estoque,
       t.numero_tabela, t.descricao AS descricao_tabela_preco, t.tipo_preco, t.tipo_qtde_negociada,
       t.variacao_unidade_vendida, cp.codigo_condicao_pagamento,
       cp.descricao AS descricao_condicao_pagamento, e.descricao AS descricao_especie_cobranca,
       e.tipo AS tipo_especie_cobranca, rom.numero_lacre,
       CASE pd.cartao_situacao WHEN 'P' THEN 'Pendente' WHEN 'A' THEN 'Autorizado' WHEN 'C' THEN 'Capturado'
            WHEN 'N' THEN 'Negado' WHEN 'X' THEN 'Cancelado' END::varchar(30) AS descricao_cartao_situacao,
       CASE pd.situacao_sintegra WHEN 'N' THEN 'Não foi possível consultar...' WHEN 'H' THEN 'HABILITADO'
            WHEN 'B' THEN 'NÃO HABILITADO - VENDA BLOQUEADA!' WHEN 'F' THEN 'HABILITADO PELO USUÁRIO'
       END::varchar(60) AS descricao_situacao_sintegra,
       (SELECT max(n.sequencial_nota_saida) FROM erp_mat.nota_saida n
         WHERE n.sequencial_pedido = pd.sequencial_pedido AND coalesce(n.situacao, 'X') <> 'C') AS nota_saida,
       erp_ven.valor_pedido(pd.sequencial_pedido) AS valor_total,
       CASE pd.situacao
            WHEN 'E' THEN CASE WHEN pd.fechado = 1 AND EXISTS (SELECT 1 FROM erp_ven.item_pedido i
                                                               WHERE i.sequencial_pedido = pd.sequencial_pedido)
                               THEN 'Pendente' ELSE 'Incompleto' END
            WHEN 'A' THEN 'Aprovado' WHEN 'C' THEN 'Cancelado' WHEN 'F' THEN 'Faturado' WHEN 'R' THEN 'Reprovado'
       END::varchar(20) AS situacao_ped,
       CASE WHEN pd.situacao = 'C' THEN 'CA' ELSE 'E' END::varchar(2) AS situacao_pedido,
       CASE WHEN pd.situacao = 'C' THEN 'CANCELADO'
            WHEN EXISTS (SELECT 1 FROM erp_mat.nota_saida n WHERE n.sequencial_pedido = pd.sequencial_pedido)
            THEN 'FATURADO'
            WHEN pd.sequencial_romaneio IS NULL THEN 'ABERTO' ELSE 'EXPEDIDO' END::varchar(20) AS condicao_pedido,
       0::numeric AS restante_mix_produto,
       (SELECT rv.nome FROM erp_fin.regiao_venda rv
         WHERE rv.sequencial_regiao_venda = pd.sequencial_regiao_venda) AS regiao_venda
  FROM erp_ven.pedido pd
  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = pd.codigo_cliente
  LEFT JOIN erp_fin.representante r ON r.codigo_representante = pd.codigo_representante
  LEFT JOIN erp_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = pd.sequencial_categoria_pedido
  LEFT JOIN erp_ven.tabela_preco t ON t.sequencial_tabela_preco = pd.sequencial_tabela_preco
  LEFT JOIN erp_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = pd.sequencial_condicao_pagamento
  LEFT JOIN erp_fin.especie_cobranca e ON e.id_especie_cobranca = pd.id_especie_cobranca
  LEFT JOIN erp_ven.romaneio rom ON rom.sequencial_romaneio = pd.sequencial_romaneio
 WHERE pd.sequencial_pedido = :SEQUENCIAL_PEDIDO
 ORDER BY pd.sequencial_pedido)";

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
    "desconto_promocional", "desconto_duplicata", "desconto_especial"};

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
    "desconto_promocional", "desconto_duplicata", "desconto_especial"};

}  // namespace

TF_DigitacaoPedido::TF_DigitacaoPedido(QObject *AOwner) : QObject(AOwner)
{
    setObjectName(QStringLiteral("F_DigitacaoPedido"));
    MainTable = new TQuery(QStringLiteral("MainTable"));
    UPD_MainTable = new TUpdateSQL();
    DS_MainTable = new TDataSource(MainTable);
    Q_Parametros = new TQuery(QStringLiteral("Q_Parametros"));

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
        const qint64 seq = ProximoSequencial(sequencia);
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
        MainTable->FieldByName("DATA_EMISSAO")->SetAsVariant(
            QDateTime(QDate::currentDate(), QTime(QTime::currentTime().hour(), QTime::currentTime().minute())));
    };
    MainTable->BeforePost = [this](TDataSet *) { MainTableBeforePost(); };
    if (!F_DigitacaoPedido)
        F_DigitacaoPedido = this;
    const QVariant empresa = EmpresaAtual();
    CodigoEmpresa = empresa.isNull() ? 1 : empresa.toLongLong();
    AbreParametros();
    const QVariant gerar = RetornaConfiguracao(QStringLiteral("gerar_romaneio_pedido"));
    vGerarRomaneioPedido = gerar.toInt() != 0;
    vCalculoFaturamento = RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString();
}

TF_DigitacaoPedido::~TF_DigitacaoPedido()
{
    if (F_DigitacaoPedido == this)
        F_DigitacaoPedido = nullptr;
    delete DS_MainTable;
    delete MainTable;
    delete UPD_MainTable;
    delete Q_Parametros;
}

void TF_DigitacaoPedido::AbreParametros()
{
    Q_Parametros->Close();
    Q_Parametros->SQL.SetText(QStringLiteral("SELECT * FROM erp_ven.parametros WHERE codigo_empresa = :CODIGO_EMPRESA"));
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsLargeInt(CodigoEmpresa);
    Q_Parametros->Open();
}

void TF_DigitacaoPedido::PesquisaPedido(qint64 sequencialPedido)
{
    MainTable->Close();
    MainTable->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(sequencialPedido);
    MainTable->Open();
}

void TF_DigitacaoPedido::MainTableBeforePost()
{
    // The delivery place is the client's main address unless another was chosen (kept as is).
}

void TF_DigitacaoPedido::B_NovoClick(QObject *)
{
    auto *editor = CreateForm<TF_DigitacaoPedidoDetalhe>(this);
    novo = true;
    altera = false;
    qint64 seq = 0;
    try {
        editor->btnHabilitaPedido->SetEnabled(false);
        editor->NovoRegistro(MainTable);
        seq = MainTable->Active() && !MainTable->IsEmpty()
                  ? MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt()
                  : 0;
    } catch (...) {
        editor->Free();
        throw;
    }
    editor->Free();
    if (seq > 0)
        PesquisaPedido(seq);
}

void TF_DigitacaoPedido::B_AlteraClick(QObject *)
{
    const qint64 seq = MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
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
