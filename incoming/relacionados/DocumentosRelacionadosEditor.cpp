/*
 * Runs the related-documents tab of an incoming invoice: it builds the controls, lists the
 * invoice's rows of erp_mat.nota_entrada_documentos through one UNION query, and adds, changes and
 * deletes them. The kind of document, the manual apportionment flag and the status live in the
 * header dataset of the owning form and decide which controls, columns and checks apply. Adding or
 * changing saves the header first, then hands the cached dataset to a dialog; the BeforePost
 * handler validates and completes the row, and the commit handler removes rows that must not stay.
 * The list is read again after each of these operations.
 */
#include "DocumentosRelacionadosEditor.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "DocumentosRelacionados.h"
#include "Exceptions.h"
#include "Format.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

#include <QBoxLayout>
#include <QFormLayout>

using namespace notaentrada;

namespace {

// The kinds of related document: code, description, the row's TIPO.
struct TipoDocumento {
    // The code is what the header keeps in TIPO_DOCUMENTOS_RELACIONADOS and what the handlers
    // compare with; the description is UTF-8 text and is only displayed.
    const char *codigo, *descricao, *tipo;
};
// The position in this table is also the item index in dbcomboTipo: the constructor adds the
// descriptions in this order, AtualizaTipo turns a code into an index and dbcomboTipoCloseUp turns
// an index back into a code. NS, for example, is item 1. A combo that sorted its items would make
// the handler store the code of another kind.
const TipoDocumento kTipos[] = {{"NE", "Nota Entrada", "E"}, {"NS", "Nota Saída", "S"}, {"RG", "Recebimento de Gado", "R"},
                       {"NP", "Nota Fiscal Produtor", "P"}, {"CT", "CT-e", "C"}};

// Asked of the form at each use; nothing here keeps a copy of the key that could go stale.
qint64 Nota(TF_Nota_Entrada_Detalhe_Novo *ed) { return ed->Chave(); }

// Fields accept values only while the dataset is in edit or insert state, so the handlers that
// write to the header call this before their first assignment. A header already being edited or
// inserted is left as it is.
void EditaCabecalho(TF_Nota_Entrada_Detalhe_Novo *ed)
{
    TQuery &h = ed->Lista->Q_Nota_Entrada;
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
}

// Saves the header through the form and leaves it editable again: the first call gives Grava a
// dataset in edit or insert state, the second resumes editing afterwards. It has to come before
// the dialog because ValorPendenteRelacionados works from the stored total, not from what is still
// being typed. If Grava throws, the caller never reaches the dialog.
void GravaCabecalho(TF_Nota_Entrada_Detalhe_Novo *ed)
{
    EditaCabecalho(ed);
    ed->Grava();
    EditaCabecalho(ed);
}

// The rows of the invoice, each read from the document it names. Columns in every branch:
// label, species, series, number, issue and entry dates, partner, value, key of the row, partner's
// CNPJ (or supplier code), producer code, supplier text, producer-invoice text, receipt, producer
// invoice, owner, outgoing invoice, both relations, load list, freight, access key, share, the
// typed producer invoice's model, property, property text and entity, CT-e and the row's TIPO.
const char *kLista =
    "SELECT * FROM (\n"
    // an incoming invoice of a customer
    "SELECT CASE WHEN d.tipo = 'I' THEN 'Inconsistência' ELSE 'Entrada' END::varchar(30) AS tipo_documento,\n"
    "       n.especie::varchar(5) AS especie, n.serie::varchar(5) AS serie, n.nota_entrada::varchar(20) AS numero_documento,\n"
    "       n.data_emissao::date AS data_emissao, n.data_entrada::date AS data_entrada,\n"
    "       c.razao_social::varchar(100) AS cliente_fornecedor, n.valor_total::numeric(15,2) AS valor_total,\n"
    "       d.id_nota_entrada_documentos, c.cgc::varchar(20) AS codigo_fornecedor, NULL::integer AS codigo_entidade,\n"
    "       NULL::varchar(100) AS descricao_fornecedor, NULL::varchar(100) AS descricao_nota, d.id_recebimento_gado,\n"
    "       d.id_nota_fiscal_produtor, d.sequencial_nota_entrada, NULL::bigint AS sequencial_nota_saida,\n"
    "       d.nota_entrada_relacionada, d.nota_saida_relacionada, d.sequencial_romaneio, 0::numeric(15,2) AS valor_frete,\n"
    "       n.chave_acesso::varchar(44) AS chave_acesso, coalesce(d.valor_rateio, 0)::numeric(15,2) AS valor_rateio,\n"
    "       d.np_modelo_documento_fiscal, d.np_id_propriedade_rural, NULL::varchar(100) AS desc_propriedade_rural,\n"
    "       d.np_id_entidade, d.id_cte, d.tipo\n"
    "  FROM erp_mat.nota_entrada_documentos d\n"
    "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = d.nota_entrada_relacionada\n"
    "  JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente\n"
    " WHERE d.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA AND coalesce(d.tipo, '') <> 'C'\n"
    "   AND d.np_numero_nota_fiscal_produtor IS NULL AND n.codigo_fornecedor IS NULL\n"
    "UNION ALL\n"
    // an incoming invoice of a supplier, with the freight of the purchase orders it delivered
    "SELECT CASE WHEN d.tipo = 'I' THEN 'Inconsistência' ELSE 'Entrada' END, n.especie, n.serie, n.nota_entrada::varchar(20),\n"
    "       n.data_emissao::date, n.data_entrada::date, f.razao_social, n.valor_total, d.id_nota_entrada_documentos, f.cgc,\n"
    "       NULL, NULL, NULL, d.id_recebimento_gado, d.id_nota_fiscal_produtor, d.sequencial_nota_entrada, NULL,\n"
    "       d.nota_entrada_relacionada, d.nota_saida_relacionada, d.sequencial_romaneio,\n"
    "       (SELECT coalesce(sum(o.frete), 0) FROM erp_mat.ordem_compra o\n"
    "         WHERE (o.numero_ordem_compra, o.ano_ordem_compra) IN (SELECT e.numero_ordem_compra, e.ano_ordem_compra\n"
    "                 FROM erp_mat.ordem_compra_entregue e WHERE e.sequencial_nota_entrada = n.sequencial_nota_entrada)),\n"
    "       n.chave_acesso, coalesce(d.valor_rateio, 0), d.np_modelo_documento_fiscal, d.np_id_propriedade_rural, NULL,\n"
    "       d.np_id_entidade, d.id_cte, d.tipo\n"
    "  FROM erp_mat.nota_entrada_documentos d\n"
    "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = d.nota_entrada_relacionada\n"
    "  JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
    " WHERE d.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA AND coalesce(d.tipo, '') <> 'C'\n"
    "   AND d.np_numero_nota_fiscal_produtor IS NULL\n"
    "UNION ALL\n"
    // an outgoing invoice, with its order's freight to pay
    "SELECT CASE WHEN d.tipo = 'I' THEN 'Inconsistência' ELSE 'Saída' END, s.especie, s.serie, s.nota_saida::varchar(20),\n"
    "       s.data_emissao::date, s.data_emissao::date, c.razao_social, s.valor_total, d.id_nota_entrada_documentos, c.cgc,\n"
    "       NULL, NULL, NULL, d.id_recebimento_gado, d.id_nota_fiscal_produtor, d.sequencial_nota_entrada,\n"
    "       s.sequencial_nota_saida, d.nota_entrada_relacionada, d.nota_saida_relacionada,\n"
    "       coalesce(d.sequencial_romaneio, s.sequencial_romaneio), coalesce(p.valor_frete_pagar, 0), s.chave_acesso_nfe,\n"
    "       0, d.np_modelo_documento_fiscal, d.np_id_propriedade_rural, NULL, d.np_id_entidade, d.id_cte, d.tipo\n"
    "  FROM erp_mat.nota_entrada_documentos d\n"
    "  JOIN erp_mat.nota_saida s ON s.sequencial_nota_saida = d.nota_saida_relacionada\n"
    "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = s.codigo_cliente\n"
    "  LEFT JOIN erp_ven.pedido p ON p.sequencial_pedido = s.sequencial_pedido\n"
    " WHERE d.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA AND coalesce(d.tipo, '') <> 'C'\n"
    "   AND d.np_numero_nota_fiscal_produtor IS NULL\n"
    "UNION ALL\n"
    // the producer invoice of a cattle receipt: the row's receipt, else the first of its order
    "SELECT CASE WHEN d.tipo = 'I' THEN 'Inconsistência' ELSE 'Recebimento' END, pn.especie, pn.serie,\n"
    "       pn.numero_nota_fiscal_produtor::varchar(20), pn.data_emissao::date, NULL::date, fp.razao_social,\n"
    "       coalesce(g.valor_frete, 0), d.id_nota_entrada_documentos, fp.codigo_fornecedor::varchar(20), NULL,\n"
    "       fp.razao_social, concat(pn.numero_nota_fiscal_produtor, ' - ', to_char(pn.data_emissao, 'DD/MM/YYYY')),\n"
    "       g.id_recebimento_gado, d.id_nota_fiscal_produtor, d.sequencial_nota_entrada, NULL, d.nota_entrada_relacionada,\n"
    "       d.nota_saida_relacionada, d.sequencial_romaneio, coalesce(g.valor_frete, 0), pn.chave_acesso,\n"
    "       coalesce(d.valor_rateio, 0), d.np_modelo_documento_fiscal, d.np_id_propriedade_rural, NULL, d.np_id_entidade,\n"
    "       d.id_cte, d.tipo\n"
    "  FROM erp_mat.nota_entrada_documentos d\n"
    "  JOIN erp_pec.nota_fiscal_produtor pn ON pn.id_nota_fiscal_produtor = d.id_nota_fiscal_produtor\n"
    "  LEFT JOIN LATERAL (SELECT f.codigo_fornecedor, f.razao_social FROM erp_mat.fornecedor f WHERE f.id_entidade = pn.id_entidade\n"
    "                      ORDER BY f.codigo_fornecedor LIMIT 1) fp ON true\n"
    "  LEFT JOIN LATERAL (SELECT r.id_recebimento_gado, r.valor_frete FROM erp_pec.recebimento_gado r\n"
    "                      WHERE (d.id_recebimento_gado IS NOT NULL AND r.id_recebimento_gado = d.id_recebimento_gado)\n"
    "                         OR (d.id_recebimento_gado IS NULL AND r.id_ordem_compra_gado = pn.id_ordem_compra_gado)\n"
    "                      ORDER BY r.id_recebimento_gado LIMIT 1) g ON true\n"
    " WHERE d.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA AND coalesce(d.tipo, '') <> 'C'\n"
    "   AND d.np_numero_nota_fiscal_produtor IS NULL\n"
    "UNION ALL\n"
    // a document an import named and did not find
    "SELECT CASE WHEN d.tipo = 'I' THEN 'Inconsistência' ELSE 'Recebimento' END, d.modelo, d.serie,\n"
    "       d.numero_documento::varchar(20), d.data_emissao, NULL,\n"
    "       CASE WHEN d.modelo = 'NFP' THEN 'NFP não encontrada' ELSE 'nfe não encontrada' END, 0,\n"
    "       d.id_nota_entrada_documentos, NULL, NULL, NULL,\n"
    "       CASE WHEN d.modelo = 'NFP' THEN 'NFP não encontrada' ELSE 'nfe não encontrada' END, d.id_recebimento_gado,\n"
    "       NULL, d.sequencial_nota_entrada, NULL, NULL, NULL, d.sequencial_romaneio, 0, d.chave_acesso,\n"
    "       coalesce(d.valor_rateio, 0), d.np_modelo_documento_fiscal, d.np_id_propriedade_rural, NULL, d.np_id_entidade,\n"
    "       d.id_cte, d.tipo\n"
    "  FROM erp_mat.nota_entrada_documentos d\n"
    " WHERE d.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA AND d.tipo IS NOT NULL AND d.tipo <> 'C'\n"
    "   AND d.nota_entrada_relacionada IS NULL AND d.nota_saida_relacionada IS NULL AND d.id_nota_fiscal_produtor IS NULL\n"
    "   AND d.np_numero_nota_fiscal_produtor IS NULL\n"
    "UNION ALL\n"
    // a producer invoice typed by hand
    "SELECT CASE WHEN d.tipo = 'I' THEN 'Inconsistência' ELSE 'Nota Fiscal Produtor' END, d.np_especie, d.np_serie,\n"
    "       d.np_numero_nota_fiscal_produtor::varchar(20), d.np_data_emissao, NULL, e.nome, coalesce(d.valor_rateio, 0),\n"
    "       d.id_nota_entrada_documentos, e.cpf_cnpj, e.codigo_entidade, NULL, NULL, d.id_recebimento_gado,\n"
    "       d.id_nota_fiscal_produtor, d.sequencial_nota_entrada, NULL, d.nota_entrada_relacionada, d.nota_saida_relacionada,\n"
    "       d.sequencial_romaneio, 0, d.np_chave_acesso, coalesce(d.valor_rateio, 0), d.np_modelo_documento_fiscal,\n"
    "       d.np_id_propriedade_rural, pr.descricao, d.np_id_entidade, d.id_cte, d.tipo\n"
    "  FROM erp_mat.nota_entrada_documentos d\n"
    "  LEFT JOIN erp_ven.entidade e ON e.id_entidade = d.np_id_entidade\n"
    "  LEFT JOIN erp_pec.propriedade_rural pr ON pr.id_propriedade = d.np_id_propriedade_rural\n"
    " WHERE d.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA AND d.tipo IN ('P', 'I')\n"
    "   AND d.np_numero_nota_fiscal_produtor IS NOT NULL\n"
    "UNION ALL\n"
    // a CT-e, with the owning invoice's partner
    "SELECT 'CT-e', ct.especie, ct.serie::varchar(5), ct.numero_documento::varchar(20), ct.data_emissao::date, ct.data_emissao::date,\n"
    "       coalesce(f.razao_social, c.razao_social), ct.valor_prestacao_servico_total, d.id_nota_entrada_documentos,\n"
    "       coalesce(f.cgc, c.cgc), NULL, NULL, NULL, d.id_recebimento_gado, d.id_nota_fiscal_produtor,\n"
    "       d.sequencial_nota_entrada, NULL, d.nota_entrada_relacionada, d.nota_saida_relacionada, d.sequencial_romaneio, 0,\n"
    "       ct.chave_acesso, coalesce(d.valor_rateio, 0), d.np_modelo_documento_fiscal, d.np_id_propriedade_rural, NULL,\n"
    "       d.np_id_entidade, d.id_cte, d.tipo\n"
    "  FROM erp_mat.nota_entrada_documentos d\n"
    "  JOIN erp_fis.cte ct ON ct.id_cte = d.id_cte\n"
    "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = d.sequencial_nota_entrada\n"
    "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
    "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente\n"
    " WHERE d.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA AND d.tipo = 'C') x\n"
    " ORDER BY x.id_nota_entrada_documentos";

}  // namespace

// ---------------------------------------------------------------------------------------------
// The tab.

TDocumentosRelacionadosEditor::TDocumentosRelacionadosEditor(TF_Nota_Entrada_Detalhe_Novo *ed) : QObject(ed), m_ed(ed)
{
    TabSheetDocumentos =
        new TTabSheet(ed->PageControl1, QStringLiteral("TabSheetDocumentos"), QStringLiteral("Documentos Relacionados"));
    auto *v = new QVBoxLayout(TabSheetDocumentos);
    auto *barra = new QHBoxLayout;
    BotaoNaBarra(b_addDocumentosRelacionados, TabSheetDocumentos, barra, "b_addDocumentosRelacionados", "Adiciona",
                 "Adiciona registro ");
    BotaoNaBarra(B_modificaRef, TabSheetDocumentos, barra, "B_modificaRef", "Modifica", "Modifica registro ");
    BotaoNaBarra(b_delDocumentosRelacionados, TabSheetDocumentos, barra, "b_delDocumentosRelacionados", "Exclui",
                 "Exclui registro ");
    barra->addSpacing(12);
    barra->addWidget(new TLabel(TabSheetDocumentos, QString(), QStringLiteral("Tipo")));
    dbcomboTipo = new TComboBox(TabSheetDocumentos, QStringLiteral("dbcomboTipo"));
    for (const TipoDocumento &t : kTipos)
        dbcomboTipo->Items->Add(QString::fromUtf8(t.descricao));
    barra->addWidget(dbcomboTipo);
    checkRateioManual = new TCheckBox(TabSheetDocumentos, QStringLiteral("checkRateioManual"), QStringLiteral("Rateio Manual"));
    barra->addWidget(checkRateioManual);
    barra->addStretch();
    v->addLayout(barra);

    q_DocumentosRelacionados.SetName(QStringLiteral("q_DocumentosRelacionados"));
    q_DocumentosRelacionados.SQL.SetText(QString::fromUtf8(kLista));
    // A post changes only the cache; rows reach the table when the updates are applied, through
    // the statements set below. They are written by hand because the list is a UNION over joined
    // tables, from which no INSERT or UPDATE could be derived. A new column to be stored must be
    // added to both statements as well as to every branch of the list.
    q_DocumentosRelacionados.SetCachedUpdates(true);
    // A producer invoice typed by hand (TIPO P) keeps its NP_ columns; every other row, none.
    Upd_DocumentosRelacionados.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_mat.nota_entrada_documentos (id_nota_entrada_documentos, sequencial_nota_entrada, tipo,\n"
        "       nota_entrada_relacionada, nota_saida_relacionada, id_nota_fiscal_produtor, id_recebimento_gado, valor_rateio,\n"
        "       sequencial_romaneio, id_cte, np_modelo_documento_fiscal, np_especie, np_chave_acesso,\n"
        "       np_numero_nota_fiscal_produtor, np_serie, np_id_propriedade_rural, np_id_entidade, np_data_emissao)\n"
        "SELECT :ID_NOTA_ENTRADA_DOCUMENTOS, :SEQUENCIAL_NOTA_ENTRADA, :TIPO, nullif(:NOTA_ENTRADA_RELACIONADA, 0),\n"
        "       nullif(:NOTA_SAIDA_RELACIONADA, 0), :ID_NOTA_FISCAL_PRODUTOR, :ID_RECEBIMENTO_GADO, :VALOR_RATEIO,\n"
        "       :SEQUENCIAL_ROMANEIO, :ID_CTE, CASE WHEN p THEN :NP_MODELO_DOCUMENTO_FISCAL END, CASE WHEN p THEN :ESPECIE END,\n"
        "       CASE WHEN p THEN :CHAVE_ACESSO END, CASE WHEN p THEN CAST(nullif(:NUMERO_DOCUMENTO, '') AS bigint) END,\n"
        "       CASE WHEN p THEN :SERIE END, CASE WHEN p THEN :NP_ID_PROPRIEDADE_RURAL END, CASE WHEN p THEN :NP_ID_ENTIDADE END,\n"
        "       CASE WHEN p THEN CAST(:DATA_EMISSAO AS date) END\n"
        "  FROM (SELECT coalesce(CAST(:TIPO AS varchar) = 'P', false) AS p) t"));
    // The tipo tested here is the value already in the table, and the statement does not change
    // it, so the np_ columns follow the kind the row was stored with. The empty number becomes
    // NULL before the cast, since an empty text cannot be cast to bigint. The OLD_ parameter finds
    // the row by the key as it was read.
    Upd_DocumentosRelacionados.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_mat.nota_entrada_documentos SET nota_entrada_relacionada = nullif(:NOTA_ENTRADA_RELACIONADA, 0),\n"
        "       nota_saida_relacionada = nullif(:NOTA_SAIDA_RELACIONADA, 0), id_nota_fiscal_produtor = :ID_NOTA_FISCAL_PRODUTOR,\n"
        "       id_recebimento_gado = :ID_RECEBIMENTO_GADO, valor_rateio = :VALOR_RATEIO,\n"
        "       sequencial_romaneio = :SEQUENCIAL_ROMANEIO, id_cte = :ID_CTE,\n"
        "       np_modelo_documento_fiscal = CASE WHEN tipo = 'P' THEN :NP_MODELO_DOCUMENTO_FISCAL END,\n"
        "       np_especie = CASE WHEN tipo = 'P' THEN :ESPECIE END, np_chave_acesso = CASE WHEN tipo = 'P' THEN :CHAVE_ACESSO END,\n"
        "       np_numero_nota_fiscal_produtor = CASE WHEN tipo = 'P' THEN CAST(nullif(:NUMERO_DOCUMENTO, '') AS bigint) END,\n"
        "       np_serie = CASE WHEN tipo = 'P' THEN :SERIE END,\n"
        "       np_id_propriedade_rural = CASE WHEN tipo = 'P' THEN :NP_ID_PROPRIEDADE_RURAL END,\n"
        "       np_id_entidade = CASE WHEN tipo = 'P' THEN :NP_ID_ENTIDADE END,\n"
        "       np_data_emissao = CASE WHEN tipo = 'P' THEN CAST(:DATA_EMISSAO AS date) END\n"
        " WHERE id_nota_entrada_documentos = :OLD_ID_NOTA_ENTRADA_DOCUMENTOS"));
    // Serves only deletions applied through the cached dataset; the tab's delete button runs a
    // statement of its own.
    Upd_DocumentosRelacionados.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_mat.nota_entrada_documentos WHERE id_nota_entrada_documentos = :OLD_ID_NOTA_ENTRADA_DOCUMENTOS"));
    q_DocumentosRelacionados.SetUpdateObject(&Upd_DocumentosRelacionados);
    // Hooked to the open instead of being done once, because the query is not open yet in the
    // constructor and AbreDocumentos closes and reopens it after each change.
    q_DocumentosRelacionados.AfterOpen = [](TDataSet *d) {
        for (const char *c : {"VALOR_TOTAL", "VALOR_FRETE", "VALOR_RATEIO"})
            d->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("0.00"));
    };
    // The key is drawn as soon as the row exists, before any post, because two later steps name
    // the row by it: antesDeGravar passes it to ValidaValorRateio so that the row is told apart
    // from the others, and aposGravar uses it to delete a row that must not stay.
    q_DocumentosRelacionados.AfterInsert = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"))
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_nota_entrada_documentos")));
        // In manual mode the row starts with what is left to apportion. On an invoice of 1000.00
        // whose stored rows hold 300.00 and 450.00 it proposes 250.00. When nothing is left it
        // proposes 0, a value that antesDeGravar refuses in this mode.
        if (m_ed->H("RATEIO_MANUAL")->AsInteger() == 1)
            d->FieldByName(QStringLiteral("VALOR_RATEIO"))->SetAsCurrency(ValorPendenteRelacionados(Nota(m_ed)));
        else
            d->FieldByName(QStringLiteral("VALOR_RATEIO"))->SetAsCurrency(Currency());
        if (Tipo() == QLatin1String("NP"))
            preencheProdutor(d);
    };
    q_DocumentosRelacionados.BeforePost = [this](TDataSet *d) { antesDeGravar(d); };
    DS_DocumentosRelacionados.SetDataSet(&q_DocumentosRelacionados);
    view_Documentos = new TDBGrid(TabSheetDocumentos, QStringLiteral("view_Documentos"));
    view_Documentos->SetDataSource(&DS_DocumentosRelacionados);
    // Changes have to go through the dialog, which brings the saved header before it and the
    // clean-up of aposGravar after it; typing straight into the grid would skip both.
    view_Documentos->SetReadOnly(true);
    // AtualizaTipo finds VALOR_RATEIO, DATA_EMISSAO, DATA_ENTRADA and VALOR_FRETE by field name to
    // show or hide them, so these four columns must stay in the list even when a kind does not
    // display them.
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"VALOR_RATEIO", "Rateio"}, {"TIPO_DOCUMENTO", "Tipo"}, {"ESPECIE", "Espécie"}, {"SERIE", "Série"},
             {"NUMERO_DOCUMENTO", "Documento"}, {"DATA_ENTRADA", "Data Entrada"}, {"DATA_EMISSAO", "Data Emissão"},
             {"CLIENTE_FORNECEDOR", "Cliente/Fornecedor"}, {"VALOR_TOTAL", "Valor Documento"}, {"VALOR_FRETE", "Valor Frete"},
             {"SEQUENCIAL_ROMANEIO", "Romaneio"}})
        view_Documentos->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    m_grade = view_Documentos;
    v->addWidget(view_Documentos, 1);
    // The grid's footer: the shares and the freight of the rows.
    auto *rodape = new QHBoxLayout;
    lbTotalRateio = new TLabel(TabSheetDocumentos, QStringLiteral("lbTotalRateio"), QString());
    lbTotalFrete = new TLabel(TabSheetDocumentos, QStringLiteral("lbTotalFrete"), QString());
    rodape->addWidget(lbTotalRateio);
    rodape->addStretch();
    rodape->addWidget(lbTotalFrete);
    v->addLayout(rodape);
    // Hidden until Abre has looked up whether the invoice's category relates documents.
    TabSheetDocumentos->SetTabVisible(false);

    b_addDocumentosRelacionados->OnClick = [this](TObject *) { b_addDocumentosRelacionadosClick(); };
    B_modificaRef->OnClick = [this](TObject *) { B_modificaRefClick(); };
    b_delDocumentosRelacionados->OnClick = [this](TObject *) { b_delDocumentosRelacionadosClick(); };
    view_Documentos->OnDblClick = [this](TObject *) { B_modificaRefClick(); };
    // The grid's menu: each item clicks its button (which acts only while enabled).
    pmDocumentos = new TPopupMenu(TabSheetDocumentos, QStringLiteral("pmDocumentos"));
    pmDocumentos->Add(QStringLiteral("Adiciona1"), QStringLiteral("Adiciona"), TextToShortCut(QStringLiteral("Ins")))->OnClick =
        [this](TObject *) { b_addDocumentosRelacionadosClick(); };
    pmDocumentos->Add(QStringLiteral("Modifica1"), QStringLiteral("Modifica"), TextToShortCut(QStringLiteral("Alt+Enter")))->OnClick =
        [this](TObject *) { B_modificaRefClick(); };
    pmDocumentos->Add(QStringLiteral("Exclui1"), QStringLiteral("Exclui"), TextToShortCut(QStringLiteral("Ctrl+Del")))->OnClick =
        [this](TObject *) { b_delDocumentosRelacionadosClick(); };
    view_Documentos->SetPopupMenu(pmDocumentos);
    dbcomboTipo->OnSelect = [this](TObject *) { dbcomboTipoCloseUp(); };
    checkRateioManual->OnClick = [this](TObject *) { checkRateioManualClick(); };
}

// The grid is a child of the tab page, while the data source and the query belong to this object.
// Detaching the grid here, before the members are destroyed, keeps a grid that outlives them from
// using a data source that is gone.
TDocumentosRelacionadosEditor::~TDocumentosRelacionadosEditor()
{
    if (m_grade)
        m_grade->SetDataSource(nullptr);
}

// The header's kind in the form the comparisons expect: a stored " ne " reads as NE. A null or
// blank field gives an empty string, which matches no kind, so AtualizaTipo selects nothing and
// disables adding.
QString TDocumentosRelacionadosEditor::Tipo() const
{
    return m_ed->H("TIPO_DOCUMENTOS_RELACIONADOS")->AsString().trimmed().toUpper();
}

// The tab appears only when the category's flag is 1; a null flag converts to 0 and hides it. The
// list is opened in both cases, because AtualizaTipo walks its rows and the handlers expect an
// open dataset even behind a hidden tab.
void TDocumentosRelacionadosEditor::Abre()
{
    const bool relaciona =
        RetornaCampo(QStringLiteral("erp_mat.categoria_nota_entrada"), QStringLiteral("relacionar_documentos"),
                     QStringLiteral("sequencial_categoria_entrada"), m_ed->H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsVariant())
            .toInt() == 1;
    TabSheetDocumentos->SetTabVisible(relaciona);
    AbreDocumentos();
}

// The key is bound between Close and Open because a new parameter value takes effect only when the
// query is run again. Closing also drops cached changes that were not applied, so the grid then
// shows what the table holds. AtualizaTipo comes last since the buttons, the locks and the totals
// depend on the rows just read.
void TDocumentosRelacionadosEditor::AbreDocumentos()
{
    q_DocumentosRelacionados.Close();
    q_DocumentosRelacionados.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(Nota(m_ed));
    q_DocumentosRelacionados.Open();
    AtualizaTipo();
}

// Derives the state of every control from the header fields and the open list and remembers
// nothing itself, so it can be called after any change to either. The query must be open, since
// its rows are counted and summed.
void TDocumentosRelacionadosEditor::AtualizaTipo()
{
    const QString tipo = Tipo();
    // Stays -1 for an empty or unknown code; the combo then shows no choice and adding is disabled
    // below.
    int indice = -1;
    for (int i = 0; i < int(std::size(kTipos)); ++i)
        if (tipo == QLatin1String(kTipos[i].codigo))
            indice = i;
    dbcomboTipo->SetItemIndex(indice);
    checkRateioManual->SetChecked(m_ed->H("RATEIO_MANUAL")->AsInteger() == 1);
    const QString s = m_ed->H("SITUACAO")->AsString();
    // In status F or C the rows can be seen but not changed: the three buttons and both mode
    // controls depend on this flag. Any other status, an empty one included, leaves them
    // available.
    const bool livre = s != QLatin1String("F") && s != QLatin1String("C");
    const bool linhas = !q_DocumentosRelacionados.IsEmpty();
    // Adding needs a known kind, because the kind decides which rules the new row must pass;
    // changing and deleting need a row to act on.
    b_addDocumentosRelacionados->SetEnabled(livre && indice >= 0);
    B_modificaRef->SetEnabled(livre && linhas);
    b_delDocumentosRelacionados->SetEnabled(livre && linhas);
    // The kind and the apportionment mode stay while documents are related.
    dbcomboTipo->setEnabled(livre && !linhas);
    // Apportioning by hand is offered for incoming invoices alone. With NE and an empty list the
    // box can be changed; after the first row is stored it is locked, so rows entered under one
    // mode are not left under the other.
    checkRateioManual->setEnabled(livre && !linhas && tipo == QLatin1String("NE"));
    checkRateioManual->setVisible(tipo == QLatin1String("NE"));
    view_Documentos->ColumnByFieldName(QStringLiteral("VALOR_RATEIO"))->SetVisible(checkRateioManual->Checked());
    // One date column shows at a time. For a CT-e the query fills both columns with the issue
    // date, so here the choice settles the title over the value rather than the value itself.
    view_Documentos->ColumnByFieldName(QStringLiteral("DATA_EMISSAO"))->SetVisible(tipo == QLatin1String("CT"));
    view_Documentos->ColumnByFieldName(QStringLiteral("DATA_ENTRADA"))->SetVisible(tipo != QLatin1String("CT"));
    // Freight is displayed only when all three hold: the kind is NS, the header's EH_FRETE is 1
    // and the company's parameter is 1. The tests run from left to right, so the parameter is
    // looked up only after the first two have passed.
    const bool frete = tipo == QLatin1String("NS") && m_ed->H("EH_FRETE")->AsInteger() == 1 &&
                       RetornaCampo(QStringLiteral("erp_ven.parametros"), QStringLiteral("fechamento_frete_faturamento"),
                                    QStringLiteral("codigo_empresa"), m_ed->H("CODIGO_EMPRESA")->AsVariant())
                               .toInt() == 1;
    view_Documentos->ColumnByFieldName(QStringLiteral("VALOR_FRETE"))->SetVisible(frete);
    Currency rateio, valorFrete;
    {
        // Summing walks the dataset to its end, so the key of the current row is kept first and
        // located again afterwards; otherwise each refresh would move the user's selection. An
        // empty list has no key to return to and leaves both totals at 0. Shares of 300.00, 450.00
        // and 250.00 add up to 1000.00.
        TQuery &q = q_DocumentosRelacionados;
        const QVariant atual = q.IsEmpty() ? QVariant() : q.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"))->AsVariant();
        for (q.First(); !q.Eof(); q.Next()) {
            rateio += q.FieldByName(QStringLiteral("VALOR_RATEIO"))->AsCurrency();
            valorFrete += q.FieldByName(QStringLiteral("VALOR_FRETE"))->AsCurrency();
        }
        if (!atual.isNull())
            q.Locate(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), atual);
    }
    // The blank at the start of the mask is what separates the number from the caption's colon.
    // The part after the semicolon is for negative values and puts the minus sign before that
    // blank.
    const QString mascara = QStringLiteral(" ,0.00;- ,0.00");
    lbTotalRateio->SetCaption(QStringLiteral("Rateio:") + FormatCurr(mascara, rateio));
    lbTotalRateio->setVisible(checkRateioManual->Checked());
    lbTotalFrete->SetCaption(QStringLiteral("Valor Frete:") + FormatCurr(mascara, valorFrete));
    lbTotalFrete->setVisible(frete);
}

// Stores the chosen kind in the header, where the other methods read it; it reaches the table only
// when the header is saved. Leaving NE also clears the manual flag: its check box is hidden for
// the other kinds, so a flag left at 1 would keep making antesDeGravar demand a share that the
// user could no longer switch off.
void TDocumentosRelacionadosEditor::dbcomboTipoCloseUp()
{
    const int i = dbcomboTipo->ItemIndex();
    // With no item selected there is no kind to store, and the index would fall outside kTipos.
    if (i < 0)
        return;
    EditaCabecalho(m_ed);
    m_ed->H("TIPO_DOCUMENTOS_RELACIONADOS")->SetAsString(QString::fromLatin1(kTipos[i].codigo));
    if (QLatin1String(kTipos[i].codigo) != QLatin1String("NE"))
        m_ed->H("RATEIO_MANUAL")->SetAsInteger(0);
    AtualizaTipo();
}

// The flag goes into the header because the AfterInsert handler and antesDeGravar read it there,
// not from the box. AtualizaTipo keeps the box disabled while rows exist, so a click does not
// change the rules for rows already stored.
void TDocumentosRelacionadosEditor::checkRateioManualClick()
{
    EditaCabecalho(m_ed);
    m_ed->H("RATEIO_MANUAL")->SetAsInteger(checkRateioManual->Checked() ? 1 : 0);
    view_Documentos->ColumnByFieldName(QStringLiteral("VALOR_RATEIO"))->SetVisible(checkRateioManual->Checked());
}

// Runs one insertion or change from start to finish. F_Documento is set before the dialog starts
// because antesDeGravar and aposGravar run while it is saving and take the page and the resolved
// keys from it.
void TDocumentosRelacionadosEditor::abreDialogo(bool novo)
{
    F_Documento = CreateForm<TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo>(Application, &DS_DocumentosRelacionados, m_ed);
    // After a deletion there is no saved row left to examine, so the clean-up runs only for
    // insertions and changes.
    F_Documento->OnCommit = [this](bool excluindo) {
        if (!excluindo)
            aposGravar();
    };
    try {
        if (novo)
            F_Documento->NovoRegistro(&q_DocumentosRelacionados);
        else
            F_Documento->AlteraRegistro(&q_DocumentosRelacionados);
    } catch (...) {
        // The clean-up is repeated here because the lines after the block are not reached when an
        // exception passes. The reload throws away what the failed save left in the cache, and the
        // exception then goes on to the caller. A step added to one of the two endings usually
        // belongs in the other as well.
        F_Documento->Free();
        AbreDocumentos();
        throw;
    }
    F_Documento->Free();
    AbreDocumentos();
}

void TDocumentosRelacionadosEditor::b_addDocumentosRelacionadosClick()
{
    // The menu and its Ins shortcut call this method without going through the button, so its
    // disabled state has to be tested here.
    if (!b_addDocumentosRelacionados->isEnabled())
        return;
    GravaCabecalho(m_ed);
    abreDialogo(true);
}

void TDocumentosRelacionadosEditor::B_modificaRefClick()
{
    if (!B_modificaRef->isEnabled() || q_DocumentosRelacionados.IsEmpty())
        return;
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    if (q_DocumentosRelacionados.FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsString() == QStringLiteral("Inconsistência") &&
        (h.State() == dsEdit || h.State() == dsInsert)) {
        MessageDlg(QStringLiteral("Operação Não Permitida! Não é possível alterar este registro pois não foi encontrado no "
                                  "sistema após a importação!Por favor, exclua e lance-o novamente!"),
                   mtWarning, {mbOK});
        return;
    }
    GravaCabecalho(m_ed);
    abreDialogo(false);
}

// Works on the table directly instead of the cached dataset, so a confirmed deletion needs no
// dialog, does not save the header and does not run antesDeGravar. The reload then refreshes the
// totals and, when the last row has gone, lets the kind be chosen again.
void TDocumentosRelacionadosEditor::b_delDocumentosRelacionadosClick()
{
    if (!b_delDocumentosRelacionados->isEnabled() || q_DocumentosRelacionados.IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Confirma exclusão do registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("DELETE FROM erp_mat.nota_entrada_documentos WHERE id_nota_entrada_documentos = :ID"));
    q.ParamByName(QStringLiteral("ID"))
        ->SetAsLargeInt(q_DocumentosRelacionados.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"))->AsLargeInt());
    q.ExecSQL();
    AbreDocumentos();
}

// Starts a typed producer invoice, called from the AfterInsert handler while the row can still be
// filled. TIPO P matters beyond display: the insert statement stores the np_ columns only for that
// value, so without it the typed number, series, key and property would be saved as NULL.
void TDocumentosRelacionadosEditor::preencheProdutor(TDataSet *d)
{
    auto F = [d](const char *c) { return d->FieldByName(QString::fromLatin1(c)); };
    F("ESPECIE")->SetAsString(QStringLiteral("NFP"));
    F("TIPO")->SetAsString(QStringLiteral("P"));
    F("NP_MODELO_DOCUMENTO_FISCAL")->SetAsInteger(4);
    F("DATA_EMISSAO")->SetAsVariant(m_ed->H("DATA_EMISSAO")->AsVariant());
    // The invoice's own producer and property, when it names both.
    if (!m_ed->H("CODIGO_FORNECEDOR")->IsNull() && !m_ed->H("ID_PROPRIEDADE_RURAL")->IsNull()) {
        F("CODIGO_ENTIDADE")->SetAsVariant(m_ed->H("CODIGO_FORNECEDOR")->AsVariant());
        // This name and the property description below are not written by the insert or update
        // statement. They fill the screen until the list is reloaded, when the query joins them
        // again from the stored keys.
        F("CLIENTE_FORNECEDOR")->SetAsVariant(m_ed->H("RAZAO_SOCIAL_FORNECEDOR")->AsVariant());
        F("NP_ID_PROPRIEDADE_RURAL")->SetAsVariant(m_ed->H("ID_PROPRIEDADE_RURAL")->AsVariant());
        F("DESC_PROPRIEDADE_RURAL")->SetAsVariant(m_ed->H("DESC_PROPRIEDADE_RURAL")->AsVariant());
    }
}

// Runs before each post. It checks the row by the dialog's page, turns a typed number into the key
// of the invoice, fills TIPO and the relation columns, then checks the share and, for NP, the
// typed invoice. The order matters: the checks of the share and of the typed invoice run only on a
// row whose document has been accepted.
void TDocumentosRelacionadosEditor::antesDeGravar(TDataSet *d)
{
    auto F = [d](const char *c) { return d->FieldByName(QString::fromLatin1(c)); };
    // Does not return: Abort raises a silent exception that stops the post and leaves the row in
    // edit with its values. The lines after a call rely on this; chave, for example, takes r.chave
    // only when it is not negative.
    auto recusa = [](const QString &m, TMsgDlgType tipo = mtInformation) {
        MessageDlg(m, tipo, {mbOK});
        Abort();
    };
    const qint64 nota = Nota(m_ed);
    const bool novo = d->State() == dsInsert;
    // Kept for aposGravar, which runs after the post, when the dataset's state no longer tells a
    // new row from a changed one.
    m_linhaNova = novo;
    F("SEQUENCIAL_NOTA_ENTRADA")->SetAsLargeInt(nota);
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo *dl = F_Documento;
    // The dialog's page selects the branch below, and the header's kind stands in when there is no
    // dialog. The producer checks at the end go by the header's kind instead.
    const QString pagina = dl ? dl->Pagina : Tipo();
    const QVariant categoria = m_ed->H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsVariant();
    if (pagina == QLatin1String("CT")) {
        // Only the presence of the CT-e is checked. This branch leaves TIPO alone, and aposGravar
        // decides by TIPO whether a new row stays.
        if (F("ID_CTE")->AsString().trimmed().isEmpty())
            recusa(QStringLiteral("Operação não permitida! CTe não informado!"));
    } else if (pagina == QLatin1String("NE")) {
        // A key the dialog already holds takes precedence, and the typed number is looked up only
        // when there is none. With number 1234 and an empty series, for example, the series does
        // not restrict the search. An empty number is refused only when the key is missing too.
        QVariant chave = dl ? dl->nota_entrada_relacionada : F("NOTA_ENTRADA_RELACIONADA")->AsVariant();
        if (F("NUMERO_DOCUMENTO")->AsString().trimmed().isEmpty() && chave.isNull())
            recusa(QStringLiteral("Operação não permitida! Uma nota de entrada deve ser informada!"));
        if (chave.isNull()) {
            const NotaResolvida r = ResolveNotaEntrada(nota, F("NUMERO_DOCUMENTO")->AsString(), F("SERIE")->AsString(),
                                                       F("ESPECIE")->AsString(), F("CODIGO_FORNECEDOR")->AsString());
            if (r.chave < 0)
                recusa(r.recusa);
            chave = r.chave;
            if (dl)
                dl->nota_entrada_relacionada = chave;
        }
        // Asked only for new rows: a row being changed is already stored and would be found as its
        // own duplicate.
        if (novo && DocumentoJaRelacionado(nota, true, chave.toLongLong()))
            recusa(QStringLiteral("Documento já relacionado!"));
        F("TIPO")->SetAsString(QStringLiteral("E"));
        if (novo)
            F("NOTA_ENTRADA_RELACIONADA")->SetAsLargeInt(chave.toLongLong());
        // The 0 means no relation; the insert and update statements turn it into NULL.
        F("NOTA_SAIDA_RELACIONADA")->SetAsInteger(0);
    } else if (pagina == QLatin1String("NS")) {
        QVariant chave = dl ? dl->nota_saida_relacionada : F("NOTA_SAIDA_RELACIONADA")->AsVariant();
        const bool semNumero = F("NUMERO_DOCUMENTO")->AsString().trimmed().isEmpty();
        // An outgoing invoice can be named by key, by number or through its load list; the row is
        // refused only when all three are missing.
        if (semNumero && F("SEQUENCIAL_ROMANEIO")->IsNull() && chave.isNull())
            recusa(QStringLiteral("Operação não permitida! Um romaneio ou uma nota de saída deve ser informada!"));
        if (semNumero && chave.isNull()) {
            // A whole load list: a row per invoice at once; this row, naming none, goes at the end.
            const QString r = RecusaRomaneioRelacionado(nota, categoria, QVariant(), F("SEQUENCIAL_ROMANEIO")->AsVariant());
            if (!r.isEmpty())
                recusa(r);
            // These rows go straight to the table, not through this dataset, and only after the
            // whole load list has passed the check above. If a list holds five available invoices
            // and two are already related here, three rows are inserted. A result of 0 is refused,
            // since the save would otherwise end with no document related.
            if (InsereNotasRomaneio(nota, F("SEQUENCIAL_ROMANEIO")->AsLargeInt()) == 0)
                recusa(QStringLiteral("Não existem notas disponíveis para o romaneio informado!"));
        } else {
            if (chave.isNull()) {
                // A load list given together with the number narrows the search to that list
                // instead of bringing in all its invoices.
                const NotaResolvida r = ResolveNotaSaida(F("NUMERO_DOCUMENTO")->AsString(), F("SEQUENCIAL_ROMANEIO")->AsVariant(),
                                                         F("SERIE")->AsString(), F("ESPECIE")->AsString());
                if (r.chave < 0)
                    recusa(r.recusa);
                chave = r.chave;
                if (dl)
                    dl->nota_saida_relacionada = chave;
            }
            if (novo && DocumentoJaRelacionado(nota, false, chave.toLongLong()))
                recusa(QStringLiteral("Documento já relacionado!"));
            // Asked for changed rows too: it looks at relations held by other incoming invoices,
            // so the row cannot be refused because of itself.
            const QString r = RecusaRomaneioRelacionado(nota, categoria, chave, QVariant());
            if (!r.isEmpty())
                recusa(r);
            F("TIPO")->SetAsString(QStringLiteral("S"));
            F("NOTA_SAIDA_RELACIONADA")->SetAsLargeInt(chave.toLongLong());
            F("NOTA_ENTRADA_RELACIONADA")->SetAsInteger(0);
        }
    } else if (!F("ID_NOTA_FISCAL_PRODUTOR")->IsNull()) {
        // A cattle receipt is recognised by its producer invoice key, not by the page. A row that
        // reaches this point without that key keeps its TIPO and relations untouched, and so a
        // typed producer invoice keeps the P set by preencheProdutor.
        F("TIPO")->SetAsString(QStringLiteral("R"));
        F("NOTA_ENTRADA_RELACIONADA")->SetAsInteger(0);
        F("NOTA_SAIDA_RELACIONADA")->SetAsInteger(0);
    }
    // In manual mode each row needs a share, and a null one reads as 0 and is refused. With a
    // total of 1000.00 and 750.00 in the other rows, 250.00 passes, while 300.00 is refused
    // because the sum would be 1050.00. The row's key is passed along so that a changed row's
    // earlier share is not counted with the others. The total compared is the one in the header
    // dataset.
    if (m_ed->H("RATEIO_MANUAL")->AsInteger() == 1) {
        if (F("VALOR_RATEIO")->AsCurrency() == Currency())
            recusa(QStringLiteral("Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos referenciados é "
                                  "obrigatório preencher o Valor de Rateio!"),
                   mtError);
        const QString excede = ValidaValorRateio(nota, F("ID_NOTA_ENTRADA_DOCUMENTOS")->AsVariant(),
                                                 F("VALOR_RATEIO")->AsCurrency(), m_ed->H("VALOR_TOTAL")->AsCurrency());
        if (!excede.isEmpty())
            recusa(excede, mtError);
    }
    // For every kind but NP the checks end here, and the property and model are emptied so that
    // they do not linger in a row that is not a typed producer invoice.
    if (Tipo() != QLatin1String("NP")) {
        F("NP_ID_PROPRIEDADE_RURAL")->Clear();
        F("NP_MODELO_DOCUMENTO_FISCAL")->Clear();
        return;
    }
    NotaProdutorDigitada n;
    n.modelo = F("NP_MODELO_DOCUMENTO_FISCAL")->AsVariant();
    n.codigoEntidade = F("CODIGO_ENTIDADE")->AsVariant();
    n.propriedade = F("NP_ID_PROPRIEDADE_RURAL")->AsVariant();
    n.especie = F("ESPECIE")->AsString();
    n.numero = F("NUMERO_DOCUMENTO")->AsString();
    n.serie = F("SERIE")->AsString();
    n.chave = F("CHAVE_ACESSO")->AsString();
    // A null date has to become an invalid QDate, because a null field read as a date-time gives
    // zero, which stands for 30 December 1899 and would pass for a typed date.
    n.emissao = F("DATA_EMISSAO")->IsNull() ? QDate() : DateTimeToQDate(F("DATA_EMISSAO")->AsDateTime());
    const VerificacaoNotaProdutor v = VerificaNotaProdutor(n);
    // Must come before the refusal: recusa raises, so anything after it would not run and the
    // rejected property would stay on the screen.
    if (v.limpaPropriedade) {
        F("NP_ID_PROPRIEDADE_RURAL")->Clear();
        F("DESC_PROPRIEDADE_RURAL")->Clear();
    }
    // Either kind of message stops the post; the erro flag changes only how the dialog box looks.
    if (!v.mensagem.isEmpty())
        recusa(v.mensagem, v.erro ? mtError : mtInformation);
    // The producer's entity as the producer code names it.
    F("NP_ID_ENTIDADE")->SetAsVariant(v.idEntidade);
}

// Picks at most one condition and returns without touching the table for the other kinds. The
// condition is tested on the stored columns, so a normal row survives: an NS row that names
// outgoing invoice 5012 does not match, while the one saved for a whole load list holds NULL there
// and is deleted.
void TDocumentosRelacionadosEditor::aposGravar()
{
    // Inside the dialog's transaction: the row saved for a whole load list (it names no outgoing
    // invoice) and a new CT-e row whose CT-e was never found (no TIPO) are not kept.
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo *dl = F_Documento;
    const QString pagina = dl ? dl->Pagina : Tipo();
    QString condicao;
    if (Tipo() == QLatin1String("NS"))
        condicao = QStringLiteral("coalesce(nota_saida_relacionada, 0) = 0");
    else if (pagina == QLatin1String("CT") && m_linhaNova)
        condicao = QStringLiteral("coalesce(tipo, '') = ''");
    else
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("DELETE FROM erp_mat.nota_entrada_documentos WHERE id_nota_entrada_documentos = :ID AND ") +
                  condicao);
    // Relies on the dataset still standing on the row just saved; abreDialogo reloads the list
    // only after the dialog has finished.
    q.ParamByName(QStringLiteral("ID"))
        ->SetAsLargeInt(q_DocumentosRelacionados.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"))->AsLargeInt());
    q.ExecSQL();
}
