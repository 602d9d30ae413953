// The header of a return's order (Q_Pedido of the goods-return wizard): its query and update
// statements, the defaults of a new order and the checks before every post. The return order
// entry (TF_DevolucaoDigitacaoPedido) edits the row; its filter modes and rights are read here.
#include "Buttons.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_DevolucaoDigitacaoPedido.h"
#include "U_DevolucaoMercadoria.h"
#include "U_DevolucaoMercadoriaAssistente.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "DateTime.h"

#include <initializer_list>
#include <utility>

namespace {

// Goes through fromUtf8, so accented message texts show correctly as long as this source file is
// saved as UTF-8.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Loads one order by key; a cancelled order ('C') or a key of zero or less gives no row. The joins
// are LEFT, so an order with a missing region, table or team still appears, with nulls there. A
// line sold by 'U' is priced by weight: 10 units of 2.5 net at 4.00 total 100.00 and weigh 25,
// while other units count quantity times price. A total of 480 against a minimum of 500 gives 'E',
// and with no minimum registered the limit is 0. An invoice puts the order in 'FATURADO' even when
// it has no romaneio.
const char *const kSqlPedido =
    "SELECT /* PRG #5123 */ x.*,\n"
    "       CASE WHEN x.quantia_itens > 0 AND x.valor_total >= x.pedido_minimo THEN 'C' ELSE 'E' END AS situacao_pedido,\n"
    "       CASE WHEN x.nota_saida > 0 THEN 'FATURADO' WHEN x.sequencial_romaneio IS NULL THEN 'ABERTO'\n"
    "            ELSE 'EXPEDIDO' END AS condicao_pedido,\n"
    "       sum(x.valor_total) OVER () AS valor_total_geral, sum(x.peso) OVER () AS total_peso,\n"
    "       count(*) OVER () AS total_pedido\n"
    "  FROM (\n"
    "SELECT p.sequencial_pedido, p.numero_pedido, p.codigo_empresa, p.codigo_cliente,\n"
    "       p.codigo_representante, p.forma_pedido, p.id_equipe_venda, p.id_secao_comercial,\n"
    "       p.sequencial_regiao_venda, p.sequencial_categoria_pedido, p.sequencial_tabela_preco,\n"
    "       p.sequencial_condicao_pagamento, p.id_especie_cobranca, p.situacao, p.data_emissao, p.data_entrega,\n"
    "       p.data_cancelamento, p.data_chegada, p.sequencial_romaneio, p.ordem_carregamento, p.pedido_cliente,\n"
    "       p.observacao, p.observacao_nota, p.desconto_promocional, p.desconto_especial, p.desconto_duplicata,\n"
    "       p.usuario_digitacao, p.mercado, p.valor_frete, p.comissao, p.sequencial_cota, p.sequencial_redespacho,\n"
    "       p.preferencia_faturamento, p.codigo_natureza_operacao, p.codigo_natureza_remessa,\n"
    "       trunc(p.data_emissao) AS emissao, rv.nome AS regiao_venda,\n"
    "       coalesce(ec.codigo_entidade, p.codigo_entidade_cliente) AS codigo_entidade_cliente,\n"
    "       ec.cpf_cnpj AS cgc_cliente, ec.fantasia AS nome_fantasia_cliente, ec.nome AS razao_social_cliente,\n"
    "       c.codigo_situacao_cliente AS sequencial_situacao_cliente, c.sequencial_tabela_preco AS tabela_cliente,\n"
    "       sc.descricao AS descricao_situacao_cliente, tp.numero_tabela, tp.descricao AS descricao_tabela_preco,\n"
    "       cp.codigo_condicao_pagamento, cp.descricao AS descricao_condicao_pagamento,\n"
    "       coalesce(r.codigo_entidade, p.codigo_entidade_representante) AS codigo_entidade_representante,\n"
    "       r.razao_social AS razao_social_representante, r.fantasia AS nome_fantasia_representante,\n"
    "       ek.descricao AS descricao_especie_cobranca, cat.descricao AS descricao_categoria,\n"
    "       sec.descricao AS descricao_secao_comercial,\n"
    "       coalesce((SELECT sum(CASE WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade * pr.peso_liquido * i.valor_unitario\n"
    "                                 ELSE i.quantidade * i.valor_unitario END)\n"
    "                   FROM erp_ven.item_pedido i JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto\n"
    "                  WHERE i.sequencial_pedido = p.sequencial_pedido), 0) AS valor_total,\n"
    "       coalesce((SELECT e.pedido_minimo FROM erp_fin.especie_cobranca_repres e\n"
    "                  WHERE e.codigo_representante = p.codigo_representante\n"
    "                    AND e.id_especie_cobranca = p.id_especie_cobranca), 0) AS pedido_minimo,\n"
    "       (SELECT count(*) FROM erp_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido) AS quantia_itens,\n"
    "       (SELECT count(*) FROM erp_mat.nota_saida n WHERE n.sequencial_pedido = p.sequencial_pedido) AS nota_saida,\n"
    "       coalesce((SELECT sum(CASE WHEN i.tipo_unidade_medida = 'P' THEN i.quantidade\n"
    "                                 ELSE pr.peso_liquido * i.quantidade END)\n"
    "                   FROM erp_ven.item_pedido i JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto\n"
    "                  WHERE i.sequencial_pedido = p.sequencial_pedido), 0) AS peso,\n"
    "       ro.numero_lacre, emp.razao_social, r.percentual_limite_pedido, ev.codigo_equipe_venda,\n"
    "       ev.descricao AS descricao_equipe_venda\n"
    "  FROM erp_ven.pedido p\n"
    "  LEFT JOIN erp_fin.regiao_venda rv ON rv.sequencial_regiao_venda = p.sequencial_regiao_venda\n"
    "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
    "  LEFT JOIN erp_ven.entidade ec ON ec.id_entidade = c.id_entidade\n"
    "  LEFT JOIN erp_fin.situacao_cliente sc ON sc.codigo_situacao_cliente = c.codigo_situacao_cliente\n"
    "  LEFT JOIN erp_ven.tabela_preco tp ON tp.sequencial_tabela_preco = p.sequencial_tabela_preco\n"
    "  LEFT JOIN erp_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = p.sequencial_condicao_pagamento\n"
    "  LEFT JOIN erp_fin.representante r ON r.codigo_representante = p.codigo_representante\n"
    "  LEFT JOIN erp_fin.especie_cobranca ek ON ek.id_especie_cobranca = p.id_especie_cobranca\n"
    "  LEFT JOIN erp_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = p.sequencial_categoria_pedido\n"
    "  LEFT JOIN erp_ven.secao_comercial sec ON sec.id_secao_comercial = p.id_secao_comercial\n"
    "  LEFT JOIN erp_ven.romaneio ro ON ro.sequencial_romaneio = p.sequencial_romaneio\n"
    "  LEFT JOIN erp_fis.empresa emp ON emp.codigo_empresa = p.codigo_empresa\n"
    "  LEFT JOIN erp_ven.equipe_venda ev ON ev.id_equipe_venda = p.id_equipe_venda\n"
    " WHERE p.sequencial_pedido = :SEQUENCIAL_PEDIDO AND p.sequencial_pedido > 0 AND coalesce(p.situacao, ' ') <> 'C'\n"
    ") x";

// Columns the header writes (both statements bind them by name).
const char *const kInsert =
    "INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao,\n"
    "       sequencial_categoria_pedido, codigo_cliente, codigo_entidade_cliente, sequencial_tabela_preco,\n"
    "       sequencial_condicao_pagamento, codigo_representante, codigo_entidade_representante, data_chegada,\n"
    "       desconto_promocional, desconto_duplicata, desconto_especial, pedido_cliente, observacao, observacao_nota,\n"
    "       usuario_digitacao, forma_pedido, id_especie_cobranca, situacao, mercado, ordem_carregamento,\n"
    "       sequencial_regiao_venda, data_cancelamento, data_entrega, id_secao_comercial, id_equipe_venda,\n"
    "       codigo_equipe_venda, data_criacao)\n"
    "VALUES (:SEQUENCIAL_PEDIDO, :NUMERO_PEDIDO, :CODIGO_EMPRESA, :DATA_EMISSAO, :SEQUENCIAL_CATEGORIA_PEDIDO,\n"
    "        :CODIGO_CLIENTE, :CODIGO_ENTIDADE_CLIENTE, :SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
    "        :CODIGO_REPRESENTANTE, :CODIGO_ENTIDADE_REPRESENTANTE, :DATA_CHEGADA,\n"
    "        coalesce(:DESCONTO_PROMOCIONAL, 0), coalesce(:DESCONTO_DUPLICATA, 0), coalesce(:DESCONTO_ESPECIAL, 0),\n"
    "        coalesce(:PEDIDO_CLIENTE, 'S/N'), :OBSERVACAO, :OBSERVACAO_NOTA, :USUARIO_DIGITACAO, :FORMA_PEDIDO,\n"
    "        :ID_ESPECIE_COBRANCA, :SITUACAO, :MERCADO, :ORDEM_CARREGAMENTO, :SEQUENCIAL_REGIAO_VENDA,\n"
    "        :DATA_CANCELAMENTO, :DATA_ENTREGA, :ID_SECAO_COMERCIAL, :ID_EQUIPE_VENDA, :CODIGO_EQUIPE_VENDA,\n"
    "        localtimestamp(0))";

// The key, order number, company, situacao, loading order and creation date are absent here: they
// are written at insert and an edit of them in the row is not saved. Commission, quota,
// redespacho, freight, invoicing preference and the two natureza codes are the reverse case, saved
// by an update but not by the insert. The WHERE uses the OLD_ value, the key as it was read, so
// the same record is hit whatever the row now holds.
const char *const kModify =
    "UPDATE erp_ven.pedido SET data_emissao = :DATA_EMISSAO, sequencial_categoria_pedido = :SEQUENCIAL_CATEGORIA_PEDIDO,\n"
    "       codigo_cliente = :CODIGO_CLIENTE, codigo_entidade_cliente = :CODIGO_ENTIDADE_CLIENTE,\n"
    "       sequencial_tabela_preco = :SEQUENCIAL_TABELA_PRECO,\n"
    "       sequencial_condicao_pagamento = :SEQUENCIAL_CONDICAO_PAGAMENTO, codigo_representante = :CODIGO_REPRESENTANTE,\n"
    "       codigo_entidade_representante = :CODIGO_ENTIDADE_REPRESENTANTE, comissao = coalesce(:COMISSAO, 0),\n"
    "       data_chegada = :DATA_CHEGADA, sequencial_cota = :SEQUENCIAL_COTA,\n"
    "       sequencial_redespacho = :SEQUENCIAL_REDESPACHO, preferencia_faturamento = :PREFERENCIA_FATURAMENTO,\n"
    "       codigo_natureza_operacao = :CODIGO_NATUREZA_OPERACAO, codigo_natureza_remessa = :CODIGO_NATUREZA_REMESSA,\n"
    "       desconto_promocional = coalesce(:DESCONTO_PROMOCIONAL, 0), desconto_duplicata = coalesce(:DESCONTO_DUPLICATA, 0),\n"
    "       desconto_especial = coalesce(:DESCONTO_ESPECIAL, 0), pedido_cliente = coalesce(:PEDIDO_CLIENTE, 'S/N'),\n"
    "       mercado = coalesce(:MERCADO, 'I'), observacao = :OBSERVACAO, observacao_nota = :OBSERVACAO_NOTA,\n"
    "       valor_frete = :VALOR_FRETE, usuario_digitacao = :USUARIO_DIGITACAO, forma_pedido = :FORMA_PEDIDO,\n"
    "       id_especie_cobranca = :ID_ESPECIE_COBRANCA, sequencial_regiao_venda = :SEQUENCIAL_REGIAO_VENDA,\n"
    "       data_cancelamento = :DATA_CANCELAMENTO, data_entrega = :DATA_ENTREGA,\n"
    "       id_secao_comercial = :ID_SECAO_COMERCIAL, id_equipe_venda = :ID_EQUIPE_VENDA,\n"
    "       codigo_equipe_venda = :CODIGO_EQUIPE_VENDA\n"
    " WHERE sequencial_pedido = :OLD_SEQUENCIAL_PEDIDO";

// Column names here are plain ASCII, so Latin-1 conversion loses nothing.
TField *F(TDataSet *d, const char *nome) { return d->FieldByName(QString::fromLatin1(nome)); }

// True when the statement returns at least one row; the columns selected don't matter, hence the
// SELECT 1 in the callers. A null value compared with "=" matches nothing in SQL, so a blank field
// makes the "must exist" checks below fail and the post is refused.
bool Existe(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> parametros)
{
    TQuery q;
    q.SQL.SetText(sql);
    // A name that the statement doesn't contain is skipped instead of failing. The category check
    // relies on this: it passes both representante and cliente although two of its modes use just
    // one of them. A misspelled name is skipped just as silently and leaves its parameter unset.
    for (const auto &[nome, valor] : parametros)
        if (TParam *p = q.Params.FindParam(QString::fromLatin1(nome)))
            p->SetAsVariant(valor);
    q.Open();
    return !q.IsEmpty();
}

// Shows the reason and then abandons the post. The noreturn mark holds because Abort leaves by
// exception, so callers can go on after a refusal as if the condition had passed, without a return
// of their own.
[[noreturn]] void Recusa(const QString &texto, TMsgDlgType tipo)
{
    MessageDlg(texto, tipo, TMsgDlgButtons{mbOK}, 0);
    // Abort raises a silent exception with no text for the user, which is why the message has to
    // come first.
    Abort();
}

// Reads a field keeping null apart from zero or empty text: a null field gives an invalid
// QVariant, for which isNull() is true.
QVariant Valor(TDataSet *d, const char *nome)
{
    TField *f = F(d, nome);
    return f->IsNull() ? QVariant() : f->AsVariant();
}

}  // namespace

// Ties the query to its three write statements. The SELECT brings many joined and computed columns
// that the writes ignore, so a column added to the header has to go into the SELECT and into both
// the INSERT and the UPDATE to be read and saved.
void DefineSqlPedido(TQuery &q, TUpdateSQL &upd)
{
    q.SQL.SetText(QString::fromUtf8(kSqlPedido));
    upd.InsertSQL.SetText(QString::fromUtf8(kInsert));
    upd.ModifySQL.SetText(QString::fromUtf8(kModify));
    // Removes the header row alone; the order's items are not touched by this statement.
    upd.DeleteSQL.SetText(QStringLiteral("DELETE FROM erp_ven.pedido WHERE sequencial_pedido = :OLD_SEQUENCIAL_PEDIDO"));
}

// Fills the defaults of a new order as soon as the row is inserted in memory; nothing of the order
// is written to the table at this point. The key is drawn here, before the post, so the wizard's
// `pedido` and the row agree from the start.
void TF_DevolucaoMercadoriaAssistente::Q_PedidoAfterInsert(TDataSet *DataSet)
{
    // The company comes from the goods-return screen. Without that screen it is 0, and the
    // company-dependent settings are then looked up for company 0.
    const qint64 empresa = F_DevolucaoMercadoria ? F_DevolucaoMercadoria->codigoEmpresa : 0;
    // A company may name its own sequence for order keys; the name is trimmed, so one made of
    // blanks counts as not given and the common sequence below is used.
    QString sequencia = RetornaCampo(QStringLiteral("erp_ven.parametros"), QStringLiteral("sq_pedido"),
                                     QStringLiteral("codigo_empresa"), empresa)
                            .toString()
                            .trimmed();
    if (sequencia.isEmpty())
        sequencia = QStringLiteral("Erp_Ven.SQ_Pedido");
    const qint64 chave = ProximoSequencial(sequencia);
    F(DataSet, "SEQUENCIAL_PEDIDO")->SetAsLargeInt(chave);
    // GravaOcorrenciaPedido later reads the key from this member. A double holds whole numbers
    // exactly up to 2^53, so the conversion doesn't alter a key of ordinary size.
    pedido = double(chave);
    F(DataSet, "CODIGO_EMPRESA")->SetAsLargeInt(empresa);
    F(DataSet, "USUARIO_DIGITACAO")->SetAsString(UsuarioAtual());
    F(DataSet, "MERCADO")->SetAsString(QStringLiteral("I"));
    // This value keeps the new order visible to the SELECT above, which leaves out 'C'. The UPDATE
    // doesn't write the column, so later edits in this row don't change it.
    F(DataSet, "SITUACAO")->SetAsString(QStringLiteral("A"));
    // Dates of business records come from the server.
    const TDateTime hoje = DateOf(DataHoraServidor());
    // DateOf drops the time, so arrival and issue start at midnight of the server's day; the true
    // moment of creation is kept by the INSERT in data_criacao.
    F(DataSet, "DATA_CHEGADA")->SetAsDateTime(hoje);
    F(DataSet, "DATA_EMISSAO")->SetAsDateTime(hoje);
    // The visible number starts equal to the key: key 1234 gives number "1234".
    F(DataSet, "NUMERO_PEDIDO")->SetAsString(QString::number(chave));
    F(DataSet, "ORDEM_CARREGAMENTO")->SetAsInteger(0);
    // A blank or non-numeric setting turns into 0 through toInt, and then no numbering row is
    // written.
    v_controla_numeracao_pedido = RetornaConfiguracao(QStringLiteral("controla_numeracao_pedido")).toInt();
    // The numbering row goes with the order's own insert (GravaOcorrenciaPedido): a cancelled
    // entry leaves none.
    m_ocorrenciaPendente = v_controla_numeracao_pedido == 1;
}

// Has to run after the order's insert is applied and while Q_Pedido still stands on that order,
// because the key comes from `pedido` and the company from the current row. The pending flag makes
// repeated calls harmless: the second one returns at once, and so does a call after a mere edit of
// an existing order.
void TF_DevolucaoMercadoriaAssistente::GravaOcorrenciaPedido()
{
    if (!m_ocorrenciaPendente)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO erp_ven.ocorrencia_pedido (id_ocorrencia_pedido, sequencial_pedido, codigo_empresa,\n"
        "       usuario_ult_alt_pedido, data_ult_alteracao, data_pedido, status_pedido, status_faturamento)\n"
        "VALUES (nextval('erp_ven.sq_ocorrencia_pedido'), :sequencial_pedido, :codigo_empresa, :usuario,\n"
        "        localtimestamp(0), localtimestamp(0), 0, 0)"));
    q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    // Read through Valor, so a null company is handed on as null and not turned into 0.
    q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsVariant(Valor(&Q_Pedido, "CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("usuario"))->SetAsString(UsuarioAtual());
    q.ExecSQL();
    // Cleared after the insert has gone through; if ExecSQL raises, the flag stays set and a later
    // call tries again.
    m_ocorrenciaPendente = false;
}

// Runs the rules in sequence and lets the post go on if none aborts. Several steps also fill
// fields that later ones read: the region (5) is used by 12, the price table key (8) by 9, and the
// payment condition key is set at the start of 10 and checked there, so the order can't be changed
// freely. A refusal halfway leaves the fields already filled in the row being edited; the next
// post goes through all the steps again.
void TF_DevolucaoMercadoriaAssistente::Q_PedidoBeforePost(TDataSet *DataSet)
{
    // The entry form may not exist. The filter is then empty, which matches neither "E" nor "R":
    // the team is cleared, the price table check (9) and the region check (12) are skipped, and
    // the collection species is checked against the representative.
    TF_DevolucaoDigitacaoPedido *entrada = F_DevolucaoDigitacaoPedido;
    const QString filtro = entrada ? entrada->vFiltro_digitacao_pedido : QString();
    const QString usuario = UsuarioAtual();
    // These three keys are read once because no step below changes them; a rule that did would
    // have to refresh the copies.
    const QVariant cliente = Valor(DataSet, "CODIGO_CLIENTE");
    const QVariant representante = Valor(DataSet, "CODIGO_REPRESENTANTE");
    const QVariant empresa = Valor(DataSet, "CODIGO_EMPRESA");

    // 1. The representative's default sale form.
    F(DataSet, "FORMA_PEDIDO")->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.representante"),
                                                          QStringLiteral("venda_padrao"),
                                                          QStringLiteral("codigo_representante"), representante));
    // 2. Another order of the customer issued today (server's day).
    if (DataSet->State() == dsInsert &&
        Existe(QStringLiteral("SELECT 1 FROM erp_ven.pedido WHERE codigo_cliente = :cliente"
                              " AND trunc(data_emissao) = trunc(localtimestamp(0)) AND sequencial_pedido <> :pedido"),
               {{"cliente", cliente}, {"pedido", Valor(DataSet, "SEQUENCIAL_PEDIDO")}}) &&
        MessageDlg(U("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"), mtConfirmation,
                   TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes)
        Abort();
    // 3. Blocked customer (the latest row of the block history).
    if (Existe(QStringLiteral("SELECT 1 FROM (SELECT tipo FROM erp_fin.historico_bloqueio_cliente"
                              "  WHERE codigo_cliente = :cliente ORDER BY data DESC, id_historico_bloqueio DESC LIMIT 1) h"
                              " WHERE h.tipo = 'B'"),
               {{"cliente", cliente}}))
        Recusa(U("Não é possível realizar esta operação com um Cliente Bloqueado!"), mtError);
    // 4. Customer of the representative.
    if (!Existe(QStringLiteral("SELECT 1 FROM erp_fin.cliente_representante"
                               " WHERE codigo_cliente = :cliente AND codigo_representante = :representante"),
                {{"cliente", cliente}, {"representante", representante}}))
        Recusa(QStringLiteral("Esse Cliente não é desse Representante!"), mtError);
    // 5. Sales region.
    if (F(DataSet, "SEQUENCIAL_REGIAO_VENDA")->AsInteger() == 0) {
        // Reached when the row's region is null or 0, as AsInteger gives 0 for both. A region
        // already informed is kept and the customer's own is not consulted.
        const QVariant regiao = RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("sequencial_regiao_venda"),
                                             QStringLiteral("codigo_cliente"), cliente);
        // The message offers both ways out: register a region on the customer, or inform one on
        // the order, which skips this lookup at the next post.
        if (regiao.isNull())
            Recusa(U(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou "
                     "informe uma região \r na tela de seleção de pedidos."),
                   mtInformation);
        F(DataSet, "SEQUENCIAL_REGIAO_VENDA")->SetAsVariant(regiao);
    }
    // 6. Sales team.
    if (filtro != QLatin1String("E")) {
        // Outside team mode the order carries no team key, even if one was there before.
        F(DataSet, "ID_EQUIPE_VENDA")->Clear();
    } else if (F(DataSet, "CODIGO_EQUIPE_VENDA")->AsInteger() != 0) {
        // A typed team code is accepted when the user is linked to that team. One query answers
        // both questions, so a team that doesn't exist and one the user has no right to give the
        // same empty result, as the message says.
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT e.id_equipe_venda, e.descricao FROM erp_ven.equipe_venda e\n"
            "  JOIN erp_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = e.codigo_equipe_venda\n"
            " WHERE e.codigo_equipe_venda = :codigo AND u.username = :usuario LIMIT 1"));
        q.ParamByName(QStringLiteral("codigo"))->SetAsVariant(Valor(DataSet, "CODIGO_EQUIPE_VENDA"));
        q.ParamByName(QStringLiteral("usuario"))->SetAsString(usuario);
        q.Open();
        if (q.IsEmpty()) {
            MessageDlg(U("O usuário \"%1\" não possui permissão de cadastro de pedidos\nna Equipe de Venda informada ou a "
                         "equipe de venda não existe.\n\nInforme uma Equipe de Venda válida!")
                           .arg(usuario),
                       mtInformation, TMsgDlgButtons{mbOK}, 0);
            // The steps of Recusa are spelled out here because the focus has to move between the
            // message and the Abort. It goes to the team field if the form exists and shows it.
            if (entrada && entrada->dbEquipeVenda->isVisible())
                entrada->dbEquipeVenda->SetFocus();
            Abort();
        }
        F(DataSet, "ID_EQUIPE_VENDA")->SetAsVariant(q.FieldByName(QStringLiteral("id_equipe_venda"))->AsVariant());
        // For display: neither write statement binds the description, just the team's key and code
        // are saved.
        F(DataSet, "DESCRICAO_EQUIPE_VENDA")->SetAsString(q.FieldByName(QStringLiteral("descricao"))->AsString());
    } else {
        // With no code typed, the user's own teams decide: none refuses, exactly one is filled in,
        // several ask the user to choose. DISTINCT matters to the count, since a user linked twice
        // to team 10 would otherwise appear to have two teams.
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT DISTINCT e.codigo_equipe_venda, e.id_equipe_venda, e.descricao FROM erp_ven.equipe_venda e\n"
            "  JOIN erp_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = e.codigo_equipe_venda\n"
            " WHERE u.username = :usuario"));
        q.ParamByName(QStringLiteral("usuario"))->SetAsString(usuario);
        q.Open();
        if (q.IsEmpty())
            Recusa(U("O usuário \"%1\" não possui permissão de cadastro de pedidos\nem nenhuma Equipe de Venda. "
                     "Complemente o cadastro de Equipe de Vendas por usuários.")
                       .arg(usuario),
                   mtInformation);
        // Teams 10 and 20, for example, stop the post here, because picking either one would be a
        // guess.
        if (q.RecordCount() > 1) {
            MessageDlg(U("O usuário \"%1\" possui permissão de cadastro de pedidos \nem várias Equipes de Vendas. "
                         "Informe a Equipe de Vendas para continuar.")
                           .arg(usuario),
                       mtInformation, TMsgDlgButtons{mbOK}, 0);
            if (entrada && entrada->dbEquipeVenda->isVisible())
                entrada->dbEquipeVenda->SetFocus();
            Abort();
        }
        F(DataSet, "ID_EQUIPE_VENDA")->SetAsVariant(q.FieldByName(QStringLiteral("id_equipe_venda"))->AsVariant());
        // With the code filled, a later post of this row takes the branch above and checks the
        // user's right to this team again.
        F(DataSet, "CODIGO_EQUIPE_VENDA")->SetAsVariant(q.FieldByName(QStringLiteral("codigo_equipe_venda"))->AsVariant());
        F(DataSet, "DESCRICAO_EQUIPE_VENDA")->SetAsString(q.FieldByName(QStringLiteral("descricao"))->AsString());
    }
    // 7. Order category by the company's filter mode.
    {
        // A null setting becomes 0, so a company without a chosen mode is checked by the
        // representative's categories.
        const int modo = RetornaCampo(QStringLiteral("erp_ven.parametros"), QStringLiteral("filtro_categoria_pedido"),
                                      QStringLiteral("codigo_empresa"), empresa)
                             .toInt();
        // Added to whichever mode applies. A category with permissao_empresa null or 0 is open to
        // all companies, and with 1 it needs a link row for the order's company. Any other value,
        // such as 2, satisfies neither side and the category is refused.
        const QString permitida = QStringLiteral(
            " AND (coalesce(c.permissao_empresa, 0) = 0 OR (c.permissao_empresa = 1 AND EXISTS (SELECT 1 FROM"
            " erp_ven.categoria_pedido_empresa e WHERE e.sequencial_categoria_pedido = c.sequencial_categoria_pedido"
            " AND e.codigo_empresa = :empresa)))");
        // This fragment and the next refer to the outer table as `c` and to the parameters by
        // name, so the final query has to keep that alias and those names.
        const QString doRepresentante = QStringLiteral(
            "EXISTS (SELECT 1 FROM erp_ven.categoria_pedido_representante r WHERE r.sequencial_categoria_pedido ="
            " c.sequencial_categoria_pedido AND r.codigo_representante = :representante)");
        const QString doCliente = QStringLiteral(
            "EXISTS (SELECT 1 FROM erp_ven.categoria_pedido_cliente k WHERE k.sequencial_categoria_pedido ="
            " c.sequencial_categoria_pedido AND k.codigo_cliente = :cliente)");
        // The mode chooses the condition and its message together, so the user reads which list
        // failed. With mode 2, a category linked to the customer but not to the representative
        // passes; with mode 0 the same category is refused.
        QString condicao, recusa;
        switch (modo) {
        case 0:
            condicao = doRepresentante;
            recusa = U("Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!");
            break;
        case 1:
            condicao = doCliente;
            recusa = U("Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!");
            break;
        default:
            // 2 and 3 alike; any other mode is taken as the widest, the customer's and the
            // representative's categories together.
            condicao = QStringLiteral("(%1 OR %2)").arg(doRepresentante, doCliente);
            recusa = U("Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!");
            break;
        }
        // The parentheses put round the OR in the default mode matter here: AND binds tighter, so
        // without them a category linked to the representative would pass without the company
        // test. An empty category matches no row and is refused as well.
        if (!Existe(QStringLiteral("SELECT 1 FROM erp_ven.categoria_pedido c WHERE c.sequencial_categoria_pedido = :categoria"
                                   " AND ") + condicao + permitida,
                    {{"categoria", Valor(DataSet, "SEQUENCIAL_CATEGORIA_PEDIDO")},
                     {"representante", representante},
                     {"cliente", cliente},
                     {"empresa", empresa}}))
            Recusa(recusa, mtInformation);
    }
    // 8. Price table key from its number (per company when tables belong to companies).
    const bool porEmpresa = RetornaCampo(QStringLiteral("erp_ven.parametros"), QStringLiteral("tabela_preco_descentralizada"),
                                         QStringLiteral("codigo_empresa"), empresa)
                                .toInt() == 1;
    {
        // The user types the table number and the order stores the key. When tables are not kept
        // per company the same number may exist in several, and the lowest key wins: number 5
        // under keys 12 and 30 gives 12. When they are, the number is searched in the order's
        // company alone.
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT sequencial_tabela_preco FROM erp_ven.tabela_preco WHERE numero_tabela = :numero"
                                     " AND (CAST(:por_empresa AS integer) = 0 OR codigo_empresa = :empresa)"
                                     " ORDER BY sequencial_tabela_preco LIMIT 1"));
        q.ParamByName(QStringLiteral("numero"))->SetAsVariant(Valor(DataSet, "NUMERO_TABELA"));
        // Sent as 1 or 0 to switch the company condition on or off inside a single statement; the
        // CAST there gives the parameter a definite type.
        q.ParamByName(QStringLiteral("por_empresa"))->SetAsInteger(porEmpresa ? 1 : 0);
        q.ParamByName(QStringLiteral("empresa"))->SetAsVariant(empresa);
        q.Open();
        // The key is rewritten at each post, so a changed number doesn't keep the old table. An
        // unknown or blank number gives null, which step 9 then refuses when the form's price
        // table button is enabled.
        F(DataSet, "SEQUENCIAL_TABELA_PRECO")->SetAsVariant(
            q.IsEmpty() ? QVariant() : q.FieldByName(QStringLiteral("sequencial_tabela_preco"))->AsVariant());
    }
    // 9. The representative's price table.
    if (entrada && entrada->B_TabelaPreco->Enabled() &&
        !Existe(QStringLiteral("SELECT 1 FROM erp_ven.tabela_preco_representante tr"
                               "  JOIN erp_ven.tabela_preco t ON t.sequencial_tabela_preco = tr.sequencial_tabela_preco"
                               " WHERE tr.codigo_representante = :representante AND tr.sequencial_tabela_preco = :tabela"
                               "   AND (CAST(:por_empresa AS integer) = 0 OR t.codigo_empresa = :empresa)"),
                {{"representante", representante},
                 {"tabela", Valor(DataSet, "SEQUENCIAL_TABELA_PRECO")},
                 {"por_empresa", porEmpresa ? 1 : 0},
                 {"empresa", empresa}}))
        Recusa(U("Essa Tabela de Preço não pertence a este Representante!"), mtError);
    // 10. Payment condition allowed by the customer's situation.
    F(DataSet, "SEQUENCIAL_CONDICAO_PAGAMENTO")
        ->SetAsVariant(RetornaCampo(QStringLiteral("erp_ven.condicao_pagamento"), QStringLiteral("sequencial_condicao_pagamento"),
                                    QStringLiteral("codigo_condicao_pagamento"), Valor(DataSet, "CODIGO_CONDICAO_PAGAMENTO")));
    // Both values have to be present and paired in condicao_situacao; an unknown condition code
    // leaves its key null and ends here as not authorized. The customer's situation is taken from
    // the row and not looked up again, so whoever changes the customer has to refresh that field
    // before posting.
    if (!Existe(QStringLiteral("SELECT 1 FROM erp_fin.condicao_situacao WHERE codigo_situacao_cliente = :situacao"
                               " AND sequencial_condicao_pagamento = :condicao"),
                {{"situacao", Valor(DataSet, "SEQUENCIAL_SITUACAO_CLIENTE")},
                 {"condicao", Valor(DataSet, "SEQUENCIAL_CONDICAO_PAGAMENTO")}}))
        Recusa(U("Esta Condição de Pagamento não é autorizada para este Cliente!"), mtError);
    // 11. Collection species of the customer or of the representative.
    if (entrada && entrada->especie_pagamento_cliente) {
        // The form's flag decides whose list counts. With it set, a species allowed to the
        // representative but not to the customer is refused.
        if (!Existe(QStringLiteral("SELECT 1 FROM erp_fin.especie_cobranca_cliente WHERE codigo_cliente = :cliente"
                                   " AND id_especie_cobranca = :especie"),
                    {{"cliente", cliente}, {"especie", Valor(DataSet, "ID_ESPECIE_COBRANCA")}}))
            Recusa(U("Essa Espécie de Pagamento não é autorizada para este Cliente!"), mtError);
    } else if (!Existe(QStringLiteral("SELECT 1 FROM erp_fin.especie_cobranca_repres WHERE codigo_representante = :representante"
                                      " AND id_especie_cobranca = :especie"),
                       {{"representante", representante}, {"especie", Valor(DataSet, "ID_ESPECIE_COBRANCA")}})) {
        // Also the path taken when the entry form doesn't exist.
        Recusa(U("Essa Espécie de Pagamento não é desse Representante!"), mtError);
    }
    // 12. Region mode: the representative serves the order's region (the user's own regions
    // unless he sees every order).
    if (filtro == QLatin1String("R")) {
        // A non-zero result means the user sees all orders, which drops the condition on his own
        // regions but not the one on the representative's.
        const bool todas = entrada && entrada->VisualizarPedidos() != 0;
        // The representative's regions hang on the entity code, hence the join through
        // representante. For example, with the order in region 3 and the representative serving 3
        // and 4, a user assigned just to region 4 is refused, unless `todas` is 1. The region
        // tested is the one step 5 may have filled in.
        if (!Existe(QStringLiteral("SELECT 1 FROM erp_fin.representante r\n"
                                   "  JOIN erp_fin.regiao_representante rr ON rr.codigo_entidade = r.codigo_entidade\n"
                                   " WHERE r.codigo_representante = :representante AND rr.sequencial_regiao_venda = :regiao\n"
                                   "   AND (CAST(:todas AS integer) = 1 OR EXISTS (SELECT 1 FROM erp_fin.regiao_usuario u\n"
                                   "        WHERE u.sequencial_regiao_venda = rr.sequencial_regiao_venda AND u.usuario = :usuario))"),
                    {{"representante", representante},
                     {"regiao", Valor(DataSet, "SEQUENCIAL_REGIAO_VENDA")},
                     {"todas", todas ? 1 : 0},
                     {"usuario", usuario}}))
            Recusa(QStringLiteral("Este não é um agente válido! "), mtInformation);
    }
    // 13. The customer belongs to the representative (keys, whatever entity codes were typed).
    if (!Existe(QStringLiteral("SELECT 1 FROM erp_fin.cliente c JOIN erp_fin.cliente_representante cr"
                               " ON cr.codigo_cliente = c.codigo_cliente"
                               " WHERE c.codigo_cliente = :cliente AND cr.codigo_representante = :representante"),
                {{"cliente", cliente}, {"representante", representante}}))
        Recusa(U("Este Cliente não pertence ao Agente informado! "), mtInformation);
    // 14. The order joins the orders of this entry (key 0).
    InsereClausulaIn(0, Valor(DataSet, "SEQUENCIAL_PEDIDO"));
    // 15. Commercial section.
    const bool temSecoes = Existe(QStringLiteral("SELECT 1 FROM erp_ven.secao_comercial_cliente WHERE codigo_cliente = :cliente"),
                                  {{"cliente", cliente}});
    // The section is tested when the customer has sections and one was informed. A customer with
    // sections and a blank field passes with no section, so the field isn't mandatory.
    if (temSecoes && !F(DataSet, "ID_SECAO_COMERCIAL")->IsNull()) {
        if (!Existe(QStringLiteral("SELECT 1 FROM erp_ven.secao_comercial_cliente WHERE codigo_cliente = :cliente"
                                   " AND id_secao_comercial = :secao"),
                    {{"cliente", cliente}, {"secao", Valor(DataSet, "ID_SECAO_COMERCIAL")}}))
            Recusa(U("Seção inválida para o cliente informado !"), mtError);
    } else {
        // For a customer without sections this drops whatever the row held, for instance a section
        // left from a customer chosen earlier; when the field was already blank it changes
        // nothing.
        F(DataSet, "ID_SECAO_COMERCIAL")->Clear();
    }
}
