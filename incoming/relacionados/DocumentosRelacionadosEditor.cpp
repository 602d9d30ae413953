#include "DocumentosRelacionadosEditor.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "DocumentosRelacionados.h"
#include "Exceptions.h"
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
    const char *codigo, *descricao, *tipo;
};
const TipoDocumento kTipos[] = {{"NE", "Nota Entrada", "E"}, {"NS", "Nota Saída", "S"}, {"RG", "Recebimento de Gado", "R"},
                       {"NP", "Nota Fiscal Produtor", "P"}, {"CT", "CT-e", "C"}};

TField *H(TF_Nota_Entrada_Detalhe_Novo *ed, const char *c)
{
    return ed->Lista->Q_Nota_Entrada.FieldByName(QString::fromLatin1(c));
}

qint64 Nota(TF_Nota_Entrada_Detalhe_Novo *ed) { return H(ed, "SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt(); }

void EditaCabecalho(TF_Nota_Entrada_Detalhe_Novo *ed)
{
    TQuery &h = ed->Lista->Q_Nota_Entrada;
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
}

void GravaCabecalho(TF_Nota_Entrada_Detalhe_Novo *ed)
{
    EditaCabecalho(ed);
    ed->Grava();
    EditaCabecalho(ed);
}

const char *kLista =
    "SELECT * FROM (\n"
    "SELECT CASE WHEN d.tipo = 'I' THEN 'Inconsistência' ELSE 'Entrada' END::varchar(20) AS tipo_documento, n.especie::varchar(5),\n"
    "       n.serie::varchar(5), n.nota_entrada::varchar(20) AS numero_documento, n.data_emissao, n.data_entrada,\n"
    "       coalesce(f.razao_social, c.razao_social)::varchar(100) AS cliente_fornecedor, n.valor_total,\n"
    "       d.id_nota_entrada_documentos, coalesce(f.cgc, c.cgc)::varchar(20) AS codigo_fornecedor, d.sequencial_nota_entrada,\n"
    "       d.nota_entrada_relacionada, d.nota_saida_relacionada, d.sequencial_romaneio, 0::numeric AS valor_frete,\n"
    "       n.chave_acesso::varchar(44) AS chave_acesso, coalesce(d.valor_rateio, 0) AS valor_rateio, d.id_cte, d.tipo\n"
    "  FROM erp_mat.nota_entrada_documentos d\n"
    "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = d.nota_entrada_relacionada\n"
    "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
    "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente\n"
    " WHERE d.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA AND coalesce(d.tipo, '') <> 'C'\n"
    "UNION ALL\n"
    "SELECT CASE WHEN d.tipo = 'I' THEN 'Inconsistência' ELSE 'Saída' END, s.especie, s.serie, s.nota_saida::varchar(20),\n"
    "       s.data_emissao, s.data_emissao, c.razao_social, s.valor_total, d.id_nota_entrada_documentos, c.cgc,\n"
    "       d.sequencial_nota_entrada, d.nota_entrada_relacionada, d.nota_saida_relacionada,\n"
    "       coalesce(d.sequencial_romaneio, s.sequencial_romaneio), coalesce(p.valor_frete_pagar, 0), s.chave_acesso_nfe,\n"
    "       0, d.id_cte, d.tipo\n"
    "  FROM erp_mat.nota_entrada_documentos d\n"
    "  JOIN erp_mat.nota_saida s ON s.sequencial_nota_saida = d.nota_saida_relacionada\n"
    "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = s.codigo_cliente\n"
    "  LEFT JOIN erp_ven.pedido p ON p.sequencial_pedido = s.sequencial_pedido\n"
    " WHERE d.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA AND coalesce(d.tipo, '') <> 'C'\n"
    "UNION ALL\n"
    "SELECT 'CT-e', ct.especie, ct.serie::varchar(5), ct.numero_documento::varchar(20), ct.data_emissao, ct.data_emissao,\n"
    "       coalesce(f.razao_social, c.razao_social), ct.valor_prestacao_servico_total, d.id_nota_entrada_documentos,\n"
    "       coalesce(f.cgc, c.cgc), d.sequencial_nota_entrada, d.nota_entrada_relacionada, d.nota_saida_relacionada,\n"
    "       d.sequencial_romaneio, 0, ct.chave_acesso, coalesce(d.valor_rateio, 0), d.id_cte, d.tipo\n"
    "  FROM erp_mat.nota_entrada_documentos d\n"
    "  JOIN erp_fis.cte ct ON ct.id_cte = d.id_cte\n"
    "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = d.sequencial_nota_entrada\n"
    "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
    "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente\n"
    " WHERE d.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA AND d.tipo = 'C') x\n"
    " ORDER BY x.id_nota_entrada_documentos";

}  // namespace

// ---------------------------------------------------------------------------------------------
// The dialog.

TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(
    QObject *AOwner, TDataSource *ds, TF_Nota_Entrada_Detalhe_Novo *ed)
    : TF_DetailGrid5(AOwner), m_ed(ed), m_ds(ds)
{
    SetName(QStringLiteral("F_Nota_entrada_Detalhe_Documento_Referenciados_Novo"));
    SetCaption(QStringLiteral("Detalhes Documentos Relacionados"));
    auto campo = [&](QWidget *pai, TDBEdit *&e, const char *nome, const char *dado, bool habilitado = true) {
        e = new TDBEdit(pai, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(dado));
        e->setEnabled(habilitado);
        return e;
    };
    auto texto = [&](QWidget *pai, TDBText *&t, const char *dado) {
        t = new TDBText(pai, QString());
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(dado));
        return t;
    };
    pgNotaEntrada = new TGroupBox(this, QStringLiteral("pgNotaEntrada"), QStringLiteral("Nota Entrada"));
    {
        auto *f = new QFormLayout(pgNotaEntrada);
        f->addRow(QStringLiteral("CNPJ/CPF"), campo(pgNotaEntrada, DBEdit_CNPJ, "DBEdit_CNPJ", "CODIGO_FORNECEDOR"));
        f->addRow(QStringLiteral("Cliente/Fornecedor"), texto(pgNotaEntrada, DBText_Parceiro, "CLIENTE_FORNECEDOR"));
        f->addRow(QStringLiteral("Número"), campo(pgNotaEntrada, DBEdit_NumeroEntrada, "DBEdit_NumeroEntrada", "NUMERO_DOCUMENTO"));
        f->addRow(QStringLiteral("Série"), campo(pgNotaEntrada, DBEdit_SerieEntrada, "DBEdit_SerieEntrada", "SERIE", false));
        f->addRow(QStringLiteral("Espécie"), campo(pgNotaEntrada, DBEdit_EspecieEntrada, "DBEdit_EspecieEntrada", "ESPECIE", false));
        f->addRow(QStringLiteral("Chave de Acesso"),
                  campo(pgNotaEntrada, DBEdit_ChaveEntrada, "DBEdit_ChaveEntrada", "CHAVE_ACESSO", false));
        f->addRow(QStringLiteral("Data Entrada"), texto(pgNotaEntrada, DBText_DataEntrada, "DATA_ENTRADA"));
        lbValorRateio = new TLabel(pgNotaEntrada, QStringLiteral("lbValorRateio"), QStringLiteral("Valor Rateio"));
        f->addRow(lbValorRateio, campo(pgNotaEntrada, DBEdit_ValorRateio, "DBEdit_ValorRateio", "VALOR_RATEIO"));
    }
    pgNotaSaida = new TGroupBox(this, QStringLiteral("pgNotaSaida"), QStringLiteral("Nota Saída"));
    {
        auto *f = new QFormLayout(pgNotaSaida);
        f->addRow(QStringLiteral("Romaneio"), campo(pgNotaSaida, DBEdit_Romaneio, "DBEdit_Romaneio", "SEQUENCIAL_ROMANEIO"));
        f->addRow(QStringLiteral("Número"), campo(pgNotaSaida, DBEdit_NumeroSaida, "DBEdit_NumeroSaida", "NUMERO_DOCUMENTO"));
        f->addRow(QStringLiteral("Série"), campo(pgNotaSaida, DBEdit_SerieSaida, "DBEdit_SerieSaida", "SERIE", false));
        f->addRow(QStringLiteral("Espécie"), campo(pgNotaSaida, DBEdit_EspecieSaida, "DBEdit_EspecieSaida", "ESPECIE", false));
        f->addRow(QStringLiteral("Chave de Acesso"), campo(pgNotaSaida, DBEdit_ChaveSaida, "DBEdit_ChaveSaida", "CHAVE_ACESSO", false));
        lbCliente = new TLabel(pgNotaSaida, QStringLiteral("lbCliente"), QString());
        f->addRow(QStringLiteral("Cliente"), lbCliente);
    }
    pgCTe = new TGroupBox(this, QStringLiteral("pgCTe"), QStringLiteral("CT-e"));
    {
        auto *f = new QFormLayout(pgCTe);
        f->addRow(QStringLiteral("CT-e"), campo(pgCTe, DBEdit_CTe, "DBEdit_CTe", "ID_CTE"));
        f->addRow(QStringLiteral("Espécie"), campo(pgCTe, DBEdit_EspecieCTe, "DBEdit_EspecieCTe", "ESPECIE", false));
        f->addRow(QStringLiteral("Série"), campo(pgCTe, DBEdit_SerieCTe, "DBEdit_SerieCTe", "SERIE", false));
        f->addRow(QStringLiteral("Chave de Acesso"), campo(pgCTe, DBEdit_ChaveCTe, "DBEdit_ChaveCTe", "CHAVE_ACESSO", false));
        f->addRow(QStringLiteral("Data Emissão"), texto(pgCTe, DBText_DataEmissaoCTe, "DATA_EMISSAO"));
    }
    for (QWidget *p : {static_cast<QWidget *>(pgNotaEntrada), static_cast<QWidget *>(pgNotaSaida), static_cast<QWidget *>(pgCTe)})
        ClientLayout()->addWidget(p);
    DBEdit_CNPJ->OnExit = [this](TObject *) { DBEdit_CNPJExit(); };
    DBEdit_NumeroEntrada->OnExit = [this](TObject *) { DBEdit_NumeroEntradaExit(); };
    DBEdit_NumeroSaida->OnExit = [this](TObject *) { DBEdit_NumeroSaidaExit(); };
    DBEdit_CTe->OnExit = [this](TObject *) { DBEdit_CTeExit(); };
    resize(560, 300);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::FormShow(TObject *Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    Pagina = m_ed->DocumentosRelacionados ? m_ed->DocumentosRelacionados->Tipo() : QString();
    pgNotaEntrada->setVisible(Pagina == QLatin1String("NE"));
    pgNotaSaida->setVisible(Pagina == QLatin1String("NS"));
    pgCTe->setVisible(Pagina == QLatin1String("CT"));
    // Only the page shown writes into the row (the pages share its columns).
    for (TGroupBox *p : {pgNotaEntrada, pgNotaSaida, pgCTe}) {
        const bool mostrada = !p->isHidden();
        for (TDBEdit *e : p->findChildren<TDBEdit *>())
            e->SetDataSource(mostrada ? m_ds : nullptr);
        for (TDBText *t : p->findChildren<TDBText *>())
            t->SetDataSource(mostrada ? m_ds : nullptr);
    }
    const bool manual = H(m_ed, "RATEIO_MANUAL")->AsInteger() == 1;
    lbValorRateio->setVisible(manual);
    DBEdit_ValorRateio->setVisible(manual);
    const bool alterando = MainTable && MainTable->State() == dsEdit;
    // An existing row changes only its apportioned value.
    DBEdit_CNPJ->setEnabled(!alterando);
    DBEdit_NumeroEntrada->setEnabled(!alterando);
    DBEdit_NumeroSaida->setEnabled(!alterando);
    DBEdit_Romaneio->setEnabled(!alterando);
    DBEdit_CTe->setEnabled(!alterando);
    if (alterando) {
        nota_entrada_relacionada = MainTable->FieldByName(QStringLiteral("NOTA_ENTRADA_RELACIONADA"))->AsVariant();
        nota_saida_relacionada = MainTable->FieldByName(QStringLiteral("NOTA_SAIDA_RELACIONADA"))->AsVariant();
    } else {
        nota_entrada_relacionada = nota_saida_relacionada = QVariant();
    }
    m_cnpjAnterior = MainTable ? MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString().trimmed() : QString();
    m_numeroAnterior = MainTable ? MainTable->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString().trimmed() : QString();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_CNPJExit()
{
    if (!MainTable || MainTable->State() != dsInsert)
        return;
    const QString cnpj = MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString().trimmed();
    // Only a changed partner empties what the row had.
    if (cnpj == m_cnpjAnterior)
        return;
    m_cnpjAnterior = cnpj;
    nota_entrada_relacionada = QVariant();
    for (const char *c : {"NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA", "CLIENTE_FORNECEDOR"})
        MainTable->FieldByName(QString::fromLatin1(c))->Clear();
    m_numeroAnterior.clear();
    if (cnpj.isEmpty())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT razao_social FROM erp_fin.cliente WHERE cgc = :C UNION ALL\n"
                                 "SELECT razao_social FROM erp_mat.fornecedor WHERE cgc = :C LIMIT 1"));
    q.ParamByName(QStringLiteral("C"))->SetAsString(cnpj);
    q.Open();
    if (!q.IsEmpty())
        MainTable->FieldByName(QStringLiteral("CLIENTE_FORNECEDOR"))->SetAsString(q.Fields[0]->AsString());
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_NumeroEntradaExit()
{
    if (!MainTable || MainTable->State() != dsInsert)
        return;
    const QString numero = MainTable->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString().trimmed();
    if (numero == m_numeroAnterior)
        return;
    m_numeroAnterior = numero;
    nota_entrada_relacionada = QVariant();
    if (numero.isEmpty())
        return;
    const NotaResolvida r = ResolveNotaEntrada(Nota(m_ed), numero, QString(), QString(),
                                               MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString());
    if (r.chave < 0)
        return;  // the save tells why
    nota_entrada_relacionada = r.chave;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT coalesce(f.cgc, c.cgc), coalesce(f.razao_social, c.razao_social), n.serie, n.especie,\n"
                                 "       n.chave_acesso, n.data_entrada FROM erp_mat.nota_entrada n\n"
                                 "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
                                 "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente\n"
                                 " WHERE n.sequencial_nota_entrada = :N"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(r.chave);
    q.Open();
    int i = 0;
    for (const char *c : {"CODIGO_FORNECEDOR", "CLIENTE_FORNECEDOR", "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA"})
        MainTable->FieldByName(QString::fromLatin1(c))->SetAsVariant(q.Fields[i++]->AsVariant());
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_NumeroSaidaExit()
{
    if (!MainTable || MainTable->State() != dsInsert)
        return;
    const QString numero = MainTable->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString().trimmed();
    if (numero == m_numeroAnterior)
        return;
    m_numeroAnterior = numero;
    nota_saida_relacionada = QVariant();
    lbCliente->SetCaption(QString());
    if (numero.isEmpty()) {
        MainTable->FieldByName(QStringLiteral("SERIE"))->Clear();
        MainTable->FieldByName(QStringLiteral("ESPECIE"))->Clear();
        return;
    }
    const NotaResolvida r =
        ResolveNotaSaida(numero, MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsVariant(), QString(), QString());
    if (r.chave < 0)
        return;
    nota_saida_relacionada = r.chave;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT s.sequencial_romaneio, s.serie, s.especie, s.chave_acesso_nfe, c.razao_social\n"
                                 "  FROM erp_mat.nota_saida s LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = s.codigo_cliente\n"
                                 " WHERE s.sequencial_nota_saida = :N"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(r.chave);
    q.Open();
    int i = 0;
    for (const char *c : {"SEQUENCIAL_ROMANEIO", "SERIE", "ESPECIE", "CHAVE_ACESSO"})
        MainTable->FieldByName(QString::fromLatin1(c))->SetAsVariant(q.Fields[i++]->AsVariant());
    lbCliente->SetCaption(q.Fields[4]->AsString());
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_CTeExit()
{
    if (!MainTable || MainTable->State() != dsInsert)
        return;
    TField *cte = MainTable->FieldByName(QStringLiteral("ID_CTE"));
    if (cte->IsNull())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT especie, serie, chave_acesso, data_emissao FROM erp_fis.cte WHERE id_cte = :C"));
    q.ParamByName(QStringLiteral("C"))->SetAsVariant(cte->AsVariant());
    q.Open();
    if (q.IsEmpty())
        return;
    int i = 0;
    for (const char *c : {"ESPECIE", "SERIE", "CHAVE_ACESSO", "DATA_EMISSAO"})
        MainTable->FieldByName(QString::fromLatin1(c))->SetAsVariant(q.Fields[i++]->AsVariant());
}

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
    q_DocumentosRelacionados.SetCachedUpdates(true);
    Upd_DocumentosRelacionados.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_mat.nota_entrada_documentos (id_nota_entrada_documentos, sequencial_nota_entrada, tipo,\n"
        "       nota_entrada_relacionada, nota_saida_relacionada, valor_rateio, sequencial_romaneio, id_cte)\n"
        "VALUES (:ID_NOTA_ENTRADA_DOCUMENTOS, :SEQUENCIAL_NOTA_ENTRADA, :TIPO, nullif(:NOTA_ENTRADA_RELACIONADA, 0),\n"
        "        nullif(:NOTA_SAIDA_RELACIONADA, 0), :VALOR_RATEIO, :SEQUENCIAL_ROMANEIO, :ID_CTE)"));
    Upd_DocumentosRelacionados.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_mat.nota_entrada_documentos SET nota_entrada_relacionada = nullif(:NOTA_ENTRADA_RELACIONADA, 0),\n"
        "       nota_saida_relacionada = nullif(:NOTA_SAIDA_RELACIONADA, 0), valor_rateio = :VALOR_RATEIO,\n"
        "       sequencial_romaneio = :SEQUENCIAL_ROMANEIO, id_cte = :ID_CTE\n"
        " WHERE id_nota_entrada_documentos = :OLD_ID_NOTA_ENTRADA_DOCUMENTOS"));
    Upd_DocumentosRelacionados.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_mat.nota_entrada_documentos WHERE id_nota_entrada_documentos = :OLD_ID_NOTA_ENTRADA_DOCUMENTOS"));
    q_DocumentosRelacionados.SetUpdateObject(&Upd_DocumentosRelacionados);
    q_DocumentosRelacionados.AfterOpen = [](TDataSet *d) {
        for (const char *c : {"VALOR_TOTAL", "VALOR_FRETE", "VALOR_RATEIO"})
            d->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("0.00"));
    };
    q_DocumentosRelacionados.AfterInsert = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"))
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_nota_entrada_documentos")));
        if (H(m_ed, "RATEIO_MANUAL")->AsInteger() == 1)
            d->FieldByName(QStringLiteral("VALOR_RATEIO"))->SetAsCurrency(ValorPendenteRelacionados(Nota(m_ed)));
        else
            d->FieldByName(QStringLiteral("VALOR_RATEIO"))->SetAsCurrency(Currency());
    };
    q_DocumentosRelacionados.BeforePost = [this](TDataSet *d) { antesDeGravar(d); };
    DS_DocumentosRelacionados.SetDataSet(&q_DocumentosRelacionados);
    view_Documentos = new TDBGrid(TabSheetDocumentos, QStringLiteral("view_Documentos"));
    view_Documentos->SetDataSource(&DS_DocumentosRelacionados);
    view_Documentos->SetReadOnly(true);
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"VALOR_RATEIO", "Rateio"}, {"TIPO_DOCUMENTO", "Tipo"}, {"ESPECIE", "Espécie"}, {"SERIE", "Série"},
             {"NUMERO_DOCUMENTO", "Documento"}, {"DATA_ENTRADA", "Data Entrada"}, {"DATA_EMISSAO", "Data Emissão"},
             {"CLIENTE_FORNECEDOR", "Cliente/Fornecedor"}, {"VALOR_TOTAL", "Valor Documento"}, {"VALOR_FRETE", "Valor Frete"},
             {"SEQUENCIAL_ROMANEIO", "Romaneio"}})
        view_Documentos->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    m_grade = view_Documentos;
    v->addWidget(view_Documentos, 1);
    TabSheetDocumentos->SetTabVisible(false);

    b_addDocumentosRelacionados->OnClick = [this](TObject *) { b_addDocumentosRelacionadosClick(); };
    B_modificaRef->OnClick = [this](TObject *) { B_modificaRefClick(); };
    b_delDocumentosRelacionados->OnClick = [this](TObject *) { b_delDocumentosRelacionadosClick(); };
    view_Documentos->OnDblClick = [this](TObject *) { B_modificaRefClick(); };
    dbcomboTipo->OnSelect = [this](TObject *) { dbcomboTipoCloseUp(); };
    checkRateioManual->OnClick = [this](TObject *) { checkRateioManualClick(); };
}

TDocumentosRelacionadosEditor::~TDocumentosRelacionadosEditor()
{
    if (m_grade)
        m_grade->SetDataSource(nullptr);
}

QString TDocumentosRelacionadosEditor::Tipo() const
{
    return H(m_ed, "TIPO_DOCUMENTOS_RELACIONADOS")->AsString().trimmed().toUpper();
}

void TDocumentosRelacionadosEditor::Abre()
{
    const bool relaciona =
        RetornaCampo(QStringLiteral("erp_mat.categoria_nota_entrada"), QStringLiteral("relacionar_documentos"),
                     QStringLiteral("sequencial_categoria_entrada"), H(m_ed, "SEQUENCIAL_CATEGORIA_ENTRADA")->AsVariant())
            .toInt() == 1;
    TabSheetDocumentos->SetTabVisible(relaciona);
    AbreDocumentos();
}

void TDocumentosRelacionadosEditor::AbreDocumentos()
{
    q_DocumentosRelacionados.Close();
    q_DocumentosRelacionados.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(Nota(m_ed));
    q_DocumentosRelacionados.Open();
    AtualizaTipo();
}

void TDocumentosRelacionadosEditor::AtualizaTipo()
{
    const QString tipo = Tipo();
    int indice = -1;
    for (int i = 0; i < int(std::size(kTipos)); ++i)
        if (tipo == QLatin1String(kTipos[i].codigo))
            indice = i;
    dbcomboTipo->SetItemIndex(indice);
    checkRateioManual->SetChecked(H(m_ed, "RATEIO_MANUAL")->AsInteger() == 1);
    const QString s = H(m_ed, "SITUACAO")->AsString();
    const bool livre = s != QLatin1String("F") && s != QLatin1String("C");
    const bool linhas = !q_DocumentosRelacionados.IsEmpty();
    b_addDocumentosRelacionados->SetEnabled(livre && indice >= 0);
    B_modificaRef->SetEnabled(livre && linhas);
    b_delDocumentosRelacionados->SetEnabled(livre && linhas);
    // The kind and the apportionment mode stay while documents are related.
    dbcomboTipo->setEnabled(livre && !linhas);
    checkRateioManual->setEnabled(livre && !linhas && tipo == QLatin1String("NE"));
    checkRateioManual->setVisible(tipo == QLatin1String("NE"));
    view_Documentos->ColumnByFieldName(QStringLiteral("VALOR_RATEIO"))->SetVisible(checkRateioManual->Checked());
    view_Documentos->ColumnByFieldName(QStringLiteral("DATA_EMISSAO"))->SetVisible(tipo == QLatin1String("CT"));
    view_Documentos->ColumnByFieldName(QStringLiteral("DATA_ENTRADA"))->SetVisible(tipo != QLatin1String("CT"));
    const bool frete = tipo == QLatin1String("NS") && H(m_ed, "EH_FRETE")->AsInteger() == 1 &&
                       RetornaCampo(QStringLiteral("erp_ven.parametros"), QStringLiteral("fechamento_frete_faturamento"),
                                    QStringLiteral("codigo_empresa"), H(m_ed, "CODIGO_EMPRESA")->AsVariant())
                               .toInt() == 1;
    view_Documentos->ColumnByFieldName(QStringLiteral("VALOR_FRETE"))->SetVisible(frete);
}

void TDocumentosRelacionadosEditor::dbcomboTipoCloseUp()
{
    const int i = dbcomboTipo->ItemIndex();
    if (i < 0)
        return;
    EditaCabecalho(m_ed);
    H(m_ed, "TIPO_DOCUMENTOS_RELACIONADOS")->SetAsString(QString::fromLatin1(kTipos[i].codigo));
    if (QLatin1String(kTipos[i].codigo) != QLatin1String("NE"))
        H(m_ed, "RATEIO_MANUAL")->SetAsInteger(0);
    AtualizaTipo();
}

void TDocumentosRelacionadosEditor::checkRateioManualClick()
{
    EditaCabecalho(m_ed);
    H(m_ed, "RATEIO_MANUAL")->SetAsInteger(checkRateioManual->Checked() ? 1 : 0);
    view_Documentos->ColumnByFieldName(QStringLiteral("VALOR_RATEIO"))->SetVisible(checkRateioManual->Checked());
}

void TDocumentosRelacionadosEditor::abreDialogo(bool novo)
{
    F_Documento = CreateForm<TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo>(Application, &DS_DocumentosRelacionados, m_ed);
    try {
        if (novo)
            F_Documento->NovoRegistro(&q_DocumentosRelacionados);
        else
            F_Documento->AlteraRegistro(&q_DocumentosRelacionados);
    } catch (...) {
        F_Documento->Free();
        AbreDocumentos();
        throw;
    }
    F_Documento->Free();
    AbreDocumentos();
}

void TDocumentosRelacionadosEditor::b_addDocumentosRelacionadosClick()
{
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

void TDocumentosRelacionadosEditor::antesDeGravar(TDataSet *d)
{
    auto F = [d](const char *c) { return d->FieldByName(QString::fromLatin1(c)); };
    auto recusa = [](const QString &m, TMsgDlgType tipo = mtInformation) {
        MessageDlg(m, tipo, {mbOK});
        Abort();
    };
    const qint64 nota = Nota(m_ed);
    const bool novo = d->State() == dsInsert;
    F("SEQUENCIAL_NOTA_ENTRADA")->SetAsLargeInt(nota);
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo *dl = F_Documento;
    const QString pagina = dl ? dl->Pagina : Tipo();
    if (pagina == QLatin1String("CT")) {
        if (F("ID_CTE")->IsNull())
            recusa(QStringLiteral("Operação não permitida! CTe não informado!"));
        F("TIPO")->SetAsString(QStringLiteral("C"));
    } else if (pagina == QLatin1String("NE")) {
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
        if (novo && DocumentoJaRelacionado(nota, true, chave.toLongLong()))
            recusa(QStringLiteral("Documento já relacionado!"));
        F("TIPO")->SetAsString(QStringLiteral("E"));
        if (novo)
            F("NOTA_ENTRADA_RELACIONADA")->SetAsLargeInt(chave.toLongLong());
        F("NOTA_SAIDA_RELACIONADA")->SetAsInteger(0);
    } else if (pagina == QLatin1String("NS")) {
        QVariant chave = dl ? dl->nota_saida_relacionada : F("NOTA_SAIDA_RELACIONADA")->AsVariant();
        if (F("NUMERO_DOCUMENTO")->AsString().trimmed().isEmpty() && F("SEQUENCIAL_ROMANEIO")->IsNull() && chave.isNull())
            recusa(QStringLiteral("Operação não permitida! Um romaneio ou uma nota de saída deve ser informada!"));
        if (chave.isNull()) {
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
        F("TIPO")->SetAsString(QStringLiteral("S"));
        F("NOTA_SAIDA_RELACIONADA")->SetAsLargeInt(chave.toLongLong());
        F("NOTA_ENTRADA_RELACIONADA")->SetAsInteger(0);
    }
    if (H(m_ed, "RATEIO_MANUAL")->AsInteger() == 1) {
        if (F("VALOR_RATEIO")->AsCurrency() == Currency())
            recusa(QStringLiteral("Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos referenciados é "
                                  "obrigatório preencher o Valor de Rateio!"),
                   mtError);
        const QString excede = ValidaValorRateio(nota, F("ID_NOTA_ENTRADA_DOCUMENTOS")->AsVariant(),
                                                 F("VALOR_RATEIO")->AsCurrency(), H(m_ed, "VALOR_TOTAL")->AsCurrency());
        if (!excede.isEmpty())
            recusa(excede, mtError);
    }
}
