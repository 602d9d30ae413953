// The dialog "Detalhes Documentos Relacionados": the page of the invoice's kind of related
// document, the lookups of its fields, and the exits that fill the row from the document chosen
// or typed.
#include "Buttons.h"
#include "DBCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "DocumentosRelacionados.h"
#include "DocumentosRelacionadosEditor.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_ERP_Sessao.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal2.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QRegularExpressionValidator>
#include <QScopeGuard>

using namespace notaentrada;

namespace {

// The models of a producer's document: value, text and the species it sets.
struct ModeloProdutor {
    // The value stored in NP_MODELO_DOCUMENTO_FISCAL, which is not the position in the combo: the
    // values run 1, 4, 5, 6, 7, so value 6 sits at index 3. mostraModelo translates value to index
    // and cbModeloChange index to value.
    int valor;
    const char *texto, *especie;
};
// The constructor fills cbModelo in this order and cbModeloChange indexes this array with the
// combo's item index, so a model may be added or moved here without touching the combo, but the
// combo must not be sorted or given items of its own.
const ModeloProdutor kModelos[] = {{1, "1B - Nota Fiscal Avulsa", "NFP"},
                                   {4, "04 - Nota Fiscal de Produtor", "NFP"},
                                   {5, "55 - Nota Fiscal Eletrônica", "NFe"},
                                   {6, "01 - Nota Fiscal Modelo 1", "NF"},
                                   {7, "GTA - Guia Trânsito Animal", "GTA"}};

// Runs the shared search form and returns the value of one column of the row picked, or null when
// none was. resultado counts the columns of the SELECT from 1: the partner search passes 2 to get
// the CNPJ, the outgoing invoice search 6 to get the internal key. An empty title keeps the
// caption the form already has.
QVariant Pesquisa(const QString &titulo, const QString &sql, int resultado, const TValoresParametros &parametros)
{
    // The form is created on the first search and then reused, so whatever is changed on it here
    // has to be undone before returning.
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QString antes = F_PesquisaGlobal2->Caption();
    if (!titulo.isEmpty())
        F_PesquisaGlobal2->SetCaption(titulo);
    // The guard restores the caption on every way out, an exception from Open included. It tests
    // the pointer again because the global may have been reset while the search ran. It captures
    // antes by reference, so antes must stay declared before it.
    auto volta = qScopeGuard([&] {
        if (F_PesquisaGlobal2)
            F_PesquisaGlobal2->SetCaption(antes);
    });
    return F_PesquisaGlobal2->Open(sql, resultado, 1, 1, pgWordSearch, parametros);
}

// Turns the text of a field into a query parameter. " 12 " gives 12, while "" and "12a" give a
// null that still has the type of a 64-bit integer, which the queries read as "no filter" or as a
// value that matches nothing. Calling toLongLong() on that null gives 0, and the exits use this to
// treat blank and non-numeric codes alike.
QVariant Inteiro(const QString &s)
{
    bool ok = false;
    const qint64 n = s.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType(QMetaType::LongLong));
}

// Outgoing invoices neither cancelled nor denied that the invoice :NOTA does not relate yet, of the
// load list :ROMANEIO (its own and those of the load lists it is master of) or, without one, the
// supplier's.
QString NotasSaidaDisponiveis()
{
    // Only a condition, to be placed after a WHERE or an AND. The query that takes it must alias
    // the outgoing invoice as s and supply NOTA and ROMANEIO, plus the parameters of the
    // supplier's condition put in place of %1. preencheNotaSaida and b_numeroSaidaClick share it,
    // so a typed number and the search list obey the same rules.
    return QStringLiteral(
               "coalesce(s.situacao, '') NOT IN ('C', 'R')\n"
               "   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada_documentos d WHERE d.sequencial_nota_entrada = :NOTA\n"
               "                      AND d.nota_saida_relacionada = s.sequencial_nota_saida)\n"
               "   AND (CASE WHEN CAST(:ROMANEIO AS bigint) IS NOT NULL\n"
               "             THEN s.sequencial_romaneio IN (SELECT rm.sequencial_romaneio FROM erp_ven.romaneio rm\n"
               "                    WHERE rm.sequencial_romaneio = :ROMANEIO OR rm.sequencial_romaneio_mestre = :ROMANEIO)\n"
               "             ELSE %1 END)")
        .arg(CondicaoNotaSaidaDoFornecedor());
}

// Incoming invoices of customers and suppliers (of the CNPJ :CGC when given) neither cancelled nor
// denied, other than :NOTA and not yet related to it.
const char *kNotasEntradaDisponiveis =
    "SELECT n.nota_entrada AS \"Número Documento\", n.serie AS \"Série\", n.especie AS \"Espécie\",\n"
    "       coalesce(f.razao_social, c.razao_social) AS \"Fornecedor/Cliente\", n.sequencial_nota_entrada AS \"Sequencial\",\n"
    "       n.data_entrada AS \"Data\"\n"
    "  FROM erp_mat.nota_entrada n\n"
    "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
    "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente\n"
    " WHERE (f.codigo_fornecedor IS NOT NULL OR c.codigo_cliente IS NOT NULL)\n"
    "   AND coalesce(n.situacao, '') NOT IN ('R', 'C') AND n.sequencial_nota_entrada <> :NOTA\n"
    "   AND (CAST(:CGC AS varchar) IS NULL OR coalesce(f.cgc, c.cgc) = :CGC)\n"
    "   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada_documentos d WHERE d.sequencial_nota_entrada = :NOTA\n"
    "                      AND d.nota_entrada_relacionada = n.sequencial_nota_entrada)";

// CT-e authorised in which the invoice's partner (supplier, else customer) takes part, related
// by no other row.
const char *kCTeDisponiveis =
    "SELECT ct.id_cte AS \"CTE\", ct.numero_documento AS \"Número Documento\", ct.serie AS \"Série\",\n"
    "       ct.especie AS \"Espécie\", ct.emitente_razao_social AS \"Fornecedor/Cliente\",\n"
    "       ct.data_emissao AS \"Data Emissão\", ct.chave_acesso AS \"Chave Acesso\"\n"
    "  FROM erp_fis.cte ct\n"
    "  JOIN LATERAL (SELECT CASE WHEN coalesce(CAST(:FORNECEDOR AS integer), 0) > 0\n"
    "                            THEN (SELECT f.id_entidade FROM erp_mat.fornecedor f WHERE f.codigo_fornecedor = :FORNECEDOR)\n"
    "                            WHEN coalesce(CAST(:CLIENTE AS integer), 0) > 0\n"
    "                            THEN (SELECT c.id_entidade FROM erp_fin.cliente c WHERE c.codigo_cliente = :CLIENTE) END AS id) p\n"
    "    ON p.id IN (ct.emitente_id_entidade, ct.remetente_id_entidade, ct.destinatario_id_entidade,\n"
    "                ct.tomador_id_entidade, ct.expedidor_id_entidade)\n"
    " WHERE ct.situacao = 'A'\n"
    "   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada_documentos d WHERE d.id_cte = ct.id_cte\n"
    "                      AND d.id_nota_entrada_documentos IS DISTINCT FROM CAST(:LINHA AS bigint))";

// Entities related to the entity type of code 5 (cattle producers).
const char *kPecuaristas =
    "SELECT e.codigo_entidade AS \"Entidade\", e.nome AS \"Nome\", e.cpf_cnpj AS \"CPF/CNPJ\", e.id_entidade\n"
    "  FROM erp_ven.entidade e\n"
    " WHERE EXISTS (SELECT 1 FROM erp_ven.relacionamento_entidade re\n"
    "                 JOIN erp_ven.tipo_entidade t ON t.id_tipo_entidade = re.id_tipo_entidade\n"
    "                WHERE re.id_entidade = e.id_entidade AND t.codigo = 5)";

}  // namespace

// Builds the five pages as group boxes stacked in one layout and wires their events. Nothing here
// depends on the invoice: which page is visible, which fields are enabled and what the captions
// say is settled at each showing by FormShow.
TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(
    QObject *AOwner, TDataSource *ds, TF_Nota_Entrada_Detalhe_Novo *ed)
    : TF_DetailGrid5(AOwner), m_ed(ed), m_ds(ds)
{
    SetName(QStringLiteral("F_Nota_entrada_Detalhe_Documento_Referenciados_Novo"));
    SetCaption(QStringLiteral("Detalhes Documentos Relacionados"));
    // Creates a field bound to one column and stores it in the member passed by reference,
    // returning it too so that the call can sit inside addRow. Several pages bind the same column
    // (SERIE, ESPECIE, NUMERO_DOCUMENTO), which is why FormShow later disconnects the pages not
    // shown.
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
    // A field with its lookup button (F3 in the field clicks it) and, when given, a text beside.
    auto comPesquisa = [&](QWidget *pai, TDBEdit *&e, const char *nome, const char *dado, TSpeedButton *&b,
                           const char *nomeBotao, QWidget *aoLado = nullptr) {
        auto *l = new QHBoxLayout;
        l->addWidget(campo(pai, e, nome, dado));
        b = new TSpeedButton(pai, QString::fromLatin1(nomeBotao), QStringLiteral("..."));
        // The button must exist before the field is told about it, hence the order field, button,
        // link.
        e->SetLookupButton(b);
        l->addWidget(b);
        if (aoLado)
            l->addWidget(aoLado, 1);
        else
            l->addStretch();
        return l;
    };
    // A label can have only one parent, so the four pages that show the company get one each. The
    // list keeps them together for FormShow, which writes the same company name into all of them.
    auto linhaEmpresa = [&](QFormLayout *f, QWidget *pai) {
        auto *l = new TLabel(pai, QStringLiteral("lbEmpresa"), QString());
        m_empresas.append(l);
        f->addRow(QStringLiteral("Empresa"), l);
    };

    pgNotaEntrada = new TGroupBox(this, QStringLiteral("pgNotaEntrada"), QStringLiteral("Nota Entrada"));
    {
        auto *f = new QFormLayout(pgNotaEntrada);
        linhaEmpresa(f, pgNotaEntrada);
        // On this page CODIGO_FORNECEDOR holds the partner's CNPJ/CPF, not a supplier code:
        // DBEdit_CNPJExit compares it with the column cgc. The page "Recebimento de Gado" uses the
        // same column for the numeric supplier code.
        f->addRow(QStringLiteral("CNPJ/CPF"), comPesquisa(pgNotaEntrada, DBEdit_CNPJ, "DBEdit_CNPJ", "CODIGO_FORNECEDOR", b_parceiro,
                                                         "b_parceiro", texto(pgNotaEntrada, DBText_Parceiro, "CLIENTE_FORNECEDOR")));
        f->addRow(QStringLiteral("Número"), comPesquisa(pgNotaEntrada, DBEdit_NumeroEntrada, "DBEdit_NumeroEntrada",
                                                       "NUMERO_DOCUMENTO", b_numeroEntrada, "b_numeroEntrada"));
        f->addRow(QStringLiteral("Série"), campo(pgNotaEntrada, DBEdit_SerieEntrada, "DBEdit_SerieEntrada", "SERIE", false));
        f->addRow(QStringLiteral("Espécie"), campo(pgNotaEntrada, DBEdit_EspecieEntrada, "DBEdit_EspecieEntrada", "ESPECIE", false));
        f->addRow(QStringLiteral("Chave de Acesso"),
                  campo(pgNotaEntrada, DBEdit_ChaveEntrada, "DBEdit_ChaveEntrada", "CHAVE_ACESSO", false));
        f->addRow(QStringLiteral("Data Entrada"), texto(pgNotaEntrada, DBText_DataEntrada, "DATA_ENTRADA"));
        // The label is kept in a member instead of being passed as text because FormShow hides it
        // together with its field when the apportionment is not manual.
        lbValorRateio = new TLabel(pgNotaEntrada, QStringLiteral("lbValorRateio"), QStringLiteral("Valor Rateio"));
        f->addRow(lbValorRateio, campo(pgNotaEntrada, DBEdit_ValorRateio, "DBEdit_ValorRateio", "VALOR_RATEIO"));
    }
    pgNotaSaida = new TGroupBox(this, QStringLiteral("pgNotaSaida"), QStringLiteral("Nota Saída"));
    {
        auto *f = new QFormLayout(pgNotaSaida);
        linhaEmpresa(f, pgNotaSaida);
        f->addRow(QStringLiteral("Romaneio"),
                  comPesquisa(pgNotaSaida, DBEdit_Romaneio, "DBEdit_Romaneio", "SEQUENCIAL_ROMANEIO", b_romaneio, "b_romaneio"));
        f->addRow(QStringLiteral("Número"), comPesquisa(pgNotaSaida, DBEdit_NumeroSaida, "DBEdit_NumeroSaida", "NUMERO_DOCUMENTO",
                                                       b_numeroSaida, "b_numeroSaida"));
        f->addRow(QStringLiteral("Série"), campo(pgNotaSaida, DBEdit_SerieSaida, "DBEdit_SerieSaida", "SERIE", false));
        f->addRow(QStringLiteral("Espécie"), campo(pgNotaSaida, DBEdit_EspecieSaida, "DBEdit_EspecieSaida", "ESPECIE", false));
        f->addRow(QStringLiteral("Chave de Acesso"), campo(pgNotaSaida, DBEdit_ChaveSaida, "DBEdit_ChaveSaida", "CHAVE_ACESSO", false));
        // A plain label, not a data-bound text: the customer of the outgoing invoice is not
        // written to the row, so preencheNotaSaida sets the caption by hand and the exits must
        // clear it by hand.
        lbCliente = new TLabel(pgNotaSaida, QStringLiteral("lbCliente"), QString());
        f->addRow(QStringLiteral("Cliente"), lbCliente);
    }
    pgRecebimento = new TGroupBox(this, QStringLiteral("pgRecebimento"), QStringLiteral("Recebimento de Gado"));
    {
        auto *f = new QFormLayout(pgRecebimento);
        linhaEmpresa(f, pgRecebimento);
        f->addRow(QStringLiteral("Fornecedor"),
                  comPesquisa(pgRecebimento, DBEdit_Fornecedor, "DBEdit_Fornecedor", "CODIGO_FORNECEDOR", b_fornecedor,
                              "b_fornecedor", texto(pgRecebimento, DBText_Fornecedor, "DESCRICAO_FORNECEDOR")));
        f->addRow(QStringLiteral("Nota Produtor"),
                  comPesquisa(pgRecebimento, DBEdit_NotaProdutor, "DBEdit_NotaProdutor", "ID_NOTA_FISCAL_PRODUTOR",
                              b_notaProdutor, "b_notaProdutor", texto(pgRecebimento, DBText_DescricaoNota, "DESCRICAO_NOTA")));
        f->addRow(QStringLiteral("Recebimento"), comPesquisa(pgRecebimento, DBEdit_Recebimento, "DBEdit_Recebimento",
                                                            "ID_RECEBIMENTO_GADO", b_recebimento, "b_recebimento"));
        f->addRow(QStringLiteral("Série"),
                  campo(pgRecebimento, DBEdit_SerieRecebimento, "DBEdit_SerieRecebimento", "SERIE", false));
        f->addRow(QStringLiteral("Valor"),
                  campo(pgRecebimento, DBEdit_ValorRecebimento, "DBEdit_ValorRecebimento", "VALOR_TOTAL", false));
        f->addRow(QStringLiteral("Valor Frete"), texto(pgRecebimento, DBText_ValorFrete, "VALOR_FRETE"));
    }
    pgProdutor = new TGroupBox(this, QStringLiteral("pgProdutor"), QStringLiteral("Nota Fiscal Produtor"));
    {
        auto *f = new QFormLayout(pgProdutor);
        cbModelo = new TComboBox(pgProdutor, QStringLiteral("cbModelo"));
        // The texts hold accented letters in UTF-8, so they go through fromUtf8; fromLatin1 would
        // turn each accented letter into two wrong characters.
        for (const ModeloProdutor &m : kModelos)
            cbModelo->Items->Add(QString::fromUtf8(m.texto));
        f->addRow(QStringLiteral("Modelo"), cbModelo);
        DBCombo_Especie = new TDBComboBox(pgProdutor, QStringLiteral("DBCombo_Especie"));
        for (const char *e : {"NF", "NFe", "NFP"})
            DBCombo_Especie->Items->Add(QString::fromLatin1(e));
        DBCombo_Especie->SetDataSource(ds);
        DBCombo_Especie->SetDataField(QStringLiteral("ESPECIE"));
        // The species follows the model chosen in cbModelo, so the user sees it here but cannot
        // set it.
        DBCombo_Especie->setEnabled(false);
        f->addRow(QStringLiteral("Espécie"), DBCombo_Especie);
        // Starts disabled; mostraModelo and cbModeloChange open it for the electronic invoice, the
        // only model in kModelos with the species NFe.
        f->addRow(QStringLiteral("Chave de Acesso"),
                  campo(pgProdutor, DBEdit_ChaveProdutor, "DBEdit_ChaveProdutor", "CHAVE_ACESSO", false));
        f->addRow(QStringLiteral("Número"), campo(pgProdutor, DBEdit_NumeroProdutor, "DBEdit_NumeroProdutor", "NUMERO_DOCUMENTO"));
        DBEdit_NumeroProdutor->SetMaxLength(9);
        // The number is stored as a number: digits only.
        DBEdit_NumeroProdutor->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), DBEdit_NumeroProdutor));
        f->addRow(QStringLiteral("Série"), campo(pgProdutor, DBEdit_SerieProdutor, "DBEdit_SerieProdutor", "SERIE"));
        DBEdit_SerieProdutor->SetCharCase(ecUpperCase);
        DBEdit_SerieProdutor->SetMaxLength(5);
        f->addRow(QStringLiteral("Pecuarista"), comPesquisa(pgProdutor, DBEdit_Pecuarista, "DBEdit_Pecuarista", "CODIGO_ENTIDADE",
                                                           b_pecuarista, "b_pecuarista",
                                                           texto(pgProdutor, DBText_Pecuarista, "CLIENTE_FORNECEDOR")));
        f->addRow(QStringLiteral("Propriedade"),
                  comPesquisa(pgProdutor, DBEdit_Propriedade, "DBEdit_Propriedade", "NP_ID_PROPRIEDADE_RURAL", b_propriedade,
                              "b_propriedade", texto(pgProdutor, DBText_Propriedade, "DESC_PROPRIEDADE_RURAL")));
        DBDate_EmissaoProdutor = new TDBDateEdit(pgProdutor, QStringLiteral("DBDate_EmissaoProdutor"));
        DBDate_EmissaoProdutor->SetDataSource(ds);
        DBDate_EmissaoProdutor->SetDataField(QStringLiteral("DATA_EMISSAO"));
        f->addRow(QStringLiteral("Data Emissão"), DBDate_EmissaoProdutor);
    }
    pgCTe = new TGroupBox(this, QStringLiteral("pgCTe"), QStringLiteral("CT-e"));
    {
        auto *f = new QFormLayout(pgCTe);
        f->addRow(QStringLiteral("CT-e"), comPesquisa(pgCTe, DBEdit_CTe, "DBEdit_CTe", "ID_CTE", b_cte, "b_cte"));
        f->addRow(QStringLiteral("Espécie"), campo(pgCTe, DBEdit_EspecieCTe, "DBEdit_EspecieCTe", "ESPECIE", false));
        f->addRow(QStringLiteral("Série"), campo(pgCTe, DBEdit_SerieCTe, "DBEdit_SerieCTe", "SERIE", false));
        f->addRow(QStringLiteral("Chave de Acesso"), campo(pgCTe, DBEdit_ChaveCTe, "DBEdit_ChaveCTe", "CHAVE_ACESSO", false));
        f->addRow(QStringLiteral("Data Emissão"), texto(pgCTe, DBText_DataEmissaoCTe, "DATA_EMISSAO"));
    }
    for (TGroupBox *p : {pgNotaEntrada, pgNotaSaida, pgRecebimento, pgProdutor, pgCTe})
        ClientLayout()->addWidget(p);

    // The exits can run many times with nothing changed, whenever the focus leaves a field. Those
    // that empty other columns therefore compare the value with the one remembered in an
    // m_...Anterior member before they clear anything.
    DBEdit_CNPJ->OnExit = [this](TObject *) { DBEdit_CNPJExit(); };
    DBEdit_NumeroEntrada->OnExit = [this](TObject *) { DBEdit_NumeroEntradaExit(); };
    DBEdit_Romaneio->OnExit = [this](TObject *) { DBEdit_RomaneioExit(); };
    DBEdit_NumeroSaida->OnExit = [this](TObject *) { DBEdit_NumeroSaidaExit(); };
    DBEdit_Fornecedor->OnExit = [this](TObject *) { DBEdit_FornecedorExit(); };
    DBEdit_NotaProdutor->OnExit = [this](TObject *) { DBEdit_NotaProdutorExit(); };
    DBEdit_Recebimento->OnExit = [this](TObject *) { DBEdit_RecebimentoExit(); };
    // The code is remembered on entry so that the exit can tell a new producer from the same one
    // and does not replace a property already chosen.
    DBEdit_Pecuarista->OnEnter = [this](TObject *) { m_pecuaristaAnterior = F("CODIGO_ENTIDADE")->AsString().trimmed(); };
    DBEdit_Pecuarista->OnExit = [this](TObject *) { DBEdit_PecuaristaExit(); };
    DBEdit_Propriedade->OnExit = [this](TObject *) { DBEdit_PropriedadeExit(); };
    cbModelo->OnSelect = [this](TObject *) { cbModeloChange(); };
    // Leaving the combo applies the model again, so the row also agrees with the item shown when
    // no selection event occurred. Repeating it gives the same columns; for the electronic invoice
    // it also sends the focus to the access key.
    cbModelo->OnExit = [this](TObject *) { cbModeloChange(); };
    DBEdit_CTe->OnEnter = [this](TObject *) { m_cteAnterior = F("ID_CTE")->AsString().trimmed(); };
    DBEdit_CTe->OnExit = [this](TObject *) { DBEdit_CTeExit(); };
    b_parceiro->OnClick = [this](TObject *) { b_parceiroClick(); };
    b_numeroEntrada->OnClick = [this](TObject *) { b_numeroEntradaClick(); };
    b_romaneio->OnClick = [this](TObject *) { b_romaneioClick(); };
    b_numeroSaida->OnClick = [this](TObject *) { b_numeroSaidaClick(); };
    b_fornecedor->OnClick = [this](TObject *) { b_fornecedorClick(); };
    b_notaProdutor->OnClick = [this](TObject *) { b_notaProdutorClick(); };
    b_recebimento->OnClick = [this](TObject *) { b_recebimentoClick(); };
    b_pecuarista->OnClick = [this](TObject *) { b_pecuaristaClick(); };
    b_propriedade->OnClick = [this](TObject *) { b_propriedadeClick(); };
    b_cte->OnClick = [this](TObject *) { b_cteClick(); };
    resize(600, 360);
}

// Shorthand for a column of the row being edited. It uses MainTable without a test, so code that
// can run before a dataset is attached must check MainTable first, as FormShow and the exits do.
TField *TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::F(const char *coluna) const
{
    return MainTable->FieldByName(QString::fromLatin1(coluna));
}

// Common ending of the lookups whose result is a value the user could have typed. saida is the
// exit of the same field, so a chosen value passes the same checks and fills the same columns as a
// typed one. The lookups that return an invoice's internal key do not use it, since that key
// belongs in no visible field.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::escolhe(
    const char *coluna, const QVariant &valor, void (TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::*saida)())
{
    // A lookup cancelled leaves the field empty; a row chosen goes into the field, whose exit runs.
    if (valor.isNull()) {
        F(coluna)->Clear();
        return;
    }
    // The value goes into the column first because the exits take no argument and read it from the
    // row.
    F(coluna)->SetAsVariant(valor);
    (this->*saida)();
}

namespace {

// The lookups and several exits test this before writing to the row. The exits of the invoice and
// CT-e pages ask for dsInsert alone, because their documents cannot be exchanged once the row
// exists.
bool EmEdicao(TDataSet *d) { return d && (d->State() == dsInsert || d->State() == dsEdit); }

}  // namespace

// The field that gets the focus when the dialog opens and when a new row is asked for. The pages
// of the producer's invoice and of the CT-e give null, so the callers leave the focus alone there.
QWidget *TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::primeiroCampo() const
{
    if (Pagina == QLatin1String("NE"))
        return DBEdit_CNPJ;
    if (Pagina == QLatin1String("NS"))
        return DBEdit_Romaneio;
    if (Pagina == QLatin1String("RG"))
        return DBEdit_Fornecedor;
    return nullptr;
}

// Prepares the dialog for the invoice's type of related document and for the state of the row. The
// order matters: the page decides which controls are bound, the state decides which are enabled,
// the producer's defaults are written next, and the remembered values are read from the row after
// that.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::FormShow(TObject *Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    // Without a list of related documents the type is empty, which matches no entry below, so no
    // page is shown and nothing is bound.
    Pagina = m_ed->DocumentosRelacionados ? m_ed->DocumentosRelacionados->Tipo() : QString();
    m_pecuaristaAnterior.clear();
    for (TLabel *l : std::as_const(m_empresas))
        l->SetCaption(m_ed->H("RAZAO_SOCIAL_EMPRESA")->AsString());
    const struct {
        TGroupBox *pagina;
        const char *tipo;
    } paginas[] = {{pgNotaEntrada, "NE"}, {pgNotaSaida, "NS"}, {pgRecebimento, "RG"}, {pgProdutor, "NP"}, {pgCTe, "CT"}};
    // Only the page shown writes into the row (the pages share its columns).
    for (const auto &p : paginas) {
        // Decides visibility and binding together. With type "NS", for example, DBEdit_NumeroSaida
        // stays connected to NUMERO_DOCUMENTO, while DBEdit_NumeroEntrada and
        // DBEdit_NumeroProdutor, which name the same column, are disconnected. A new kind of data
        // control on a page needs its own loop here.
        const bool mostrada = Pagina == QLatin1String(p.tipo);
        p.pagina->setVisible(mostrada);
        for (TDBEdit *e : p.pagina->findChildren<TDBEdit *>())
            e->SetDataSource(mostrada ? m_ds : nullptr);
        for (TDBText *t : p.pagina->findChildren<TDBText *>())
            t->SetDataSource(mostrada ? m_ds : nullptr);
        for (TDBComboBox *c : p.pagina->findChildren<TDBComboBox *>())
            c->SetDataSource(mostrada ? m_ds : nullptr);
        for (TDBDateEdit *d : p.pagina->findChildren<TDBDateEdit *>())
            d->SetDataSource(mostrada ? m_ds : nullptr);
    }
    // The apportioned value is typed only when the invoice's apportionment is manual; otherwise
    // the label and the field both disappear.
    const bool manual = m_ed->H("RATEIO_MANUAL")->AsInteger() == 1;
    lbValorRateio->setVisible(manual);
    DBEdit_ValorRateio->setVisible(manual);
    // dsEdit means a row that already exists. A missing dataset counts as not editing, so the code
    // under this flag may use F without a further test.
    const bool alterando = MainTable && MainTable->State() == dsEdit;
    // An existing incoming invoice changes only its apportioned value; an outgoing one nothing.
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit_CNPJ, b_parceiro, DBEdit_NumeroEntrada, b_numeroEntrada,
                                                       DBEdit_Romaneio, b_romaneio, DBEdit_NumeroSaida, b_numeroSaida,
                                                       DBEdit_CTe, b_cte})
        w->setEnabled(!alterando);
    // While a row is being edited, New remains available only for cattle receipts and producer's
    // invoices, the two pages whose main fields stay open to change.
    B_Novo->SetEnabled(!alterando || Pagina == QLatin1String("RG") || Pagina == QLatin1String("NP"));
    // Save is closed only for an existing outgoing invoice, where there is nothing to change.
    B_Grava->SetEnabled(!alterando || Pagina != QLatin1String("NS"));
    // These two members hold the internal keys of the related invoices, which the fields do not
    // show. An existing row brings its own; a new row starts with none, so the key of the row
    // shown before cannot pass to it.
    if (alterando) {
        nota_entrada_relacionada = F("NOTA_ENTRADA_RELACIONADA")->AsVariant();
        nota_saida_relacionada = F("NOTA_SAIDA_RELACIONADA")->AsVariant();
    } else {
        nota_entrada_relacionada = nota_saida_relacionada = QVariant();
    }
    if (Pagina == QLatin1String("RG")) {
        // A producer's invoice brings its receipt with it, so the search for a receipt is open
        // only while there is no invoice. DBEdit_NotaProdutorExit closes the same button when an
        // invoice is chosen; this line opens it again for the next row without one.
        const bool comNota = MainTable && !F("ID_NOTA_FISCAL_PRODUTOR")->IsNull();
        b_recebimento->setEnabled(!comNota);
    }
    if (Pagina == QLatin1String("NP") && MainTable) {
        if (!alterando) {
            // The date comes from the server, not from the workstation's clock, and DateOf drops
            // the time.
            F("DATA_EMISSAO")->SetAsDateTime(DateOf(DataHoraServidor()));
            // Value 4 is the entry "04 - Nota Fiscal de Produtor", whose species is NFP. The
            // species set on the following line must stay equal to the one in kModelos, because
            // the combo's handler is not what writes it here.
            F("NP_MODELO_DOCUMENTO_FISCAL")->SetAsInteger(4);
            F("ESPECIE")->SetAsString(QStringLiteral("NFP"));
        }
        // Runs after the defaults so that a new row shows model 4, at index 1, with the access key
        // closed.
        mostraModelo();
    }
    // From here on the exits compare with what the row holds now, so walking through the fields
    // without typing changes nothing. These lines must come after any column written above.
    m_cnpjAnterior = MainTable ? F("CODIGO_FORNECEDOR")->AsString().trimmed() : QString();
    m_numeroAnterior = MainTable ? F("NUMERO_DOCUMENTO")->AsString().trimmed() : QString();
    m_romaneioAnterior = MainTable ? F("SEQUENCIAL_ROMANEIO")->AsString().trimmed() : QString();
    m_cteAnterior = MainTable ? F("ID_CTE")->AsString().trimmed() : QString();
    // CanFocus is asked because the first field may have just been disabled, as DBEdit_CNPJ and
    // DBEdit_Romaneio are for an existing row.
    if (QWidget *w = primeiroCampo())
        if (TControlBase *c = AsControl(w); c && c->CanFocus())
            c->SetFocus();
}

// Asks for another row. On the outgoing invoice page, a load list without an invoice number stands
// for all its invoices, and that case goes to Save instead of to the base class.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::B_NovoClick(TObject *Sender)
{
    if (QWidget *w = primeiroCampo())
        if (TControlBase *c = AsControl(w); c && c->CanFocus())
            c->SetFocus();
    // The pending exits must run before the row is examined below, since they may still change it:
    // DBEdit_RomaneioExit, for one, clears a load list that is refused.
    ExecutaOnExit();
    // A whole load list becomes a row per invoice: the dialog closes after it.
    if (Pagina == QLatin1String("NS") && MainTable && MainTable->State() == dsInsert && !F("SEQUENCIAL_ROMANEIO")->IsNull() &&
        F("NUMERO_DOCUMENTO")->AsString().trimmed().isEmpty()) {
        B_GravaClick(Sender);
        return;
    }
    TF_DetailGrid5::B_NovoClick(Sender);
}

// ---------------------------------------------------------------------------------------------
// "Nota Entrada"

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_CNPJExit()
{
    // For a row that already exists the partner is fixed, so leaving the field must not touch the
    // other columns.
    if (!MainTable || MainTable->State() != dsInsert)
        return;
    const QString cnpj = F("CODIGO_FORNECEDOR")->AsString().trimmed();
    // Only a changed partner empties what the row had.
    if (cnpj == m_cnpjAnterior)
        return;
    m_cnpjAnterior = cnpj;
    nota_entrada_relacionada = QVariant();
    // What is cleared belonged to an invoice of the former partner. The partner's name is cleared
    // too and is filled again below only if the CNPJ is found.
    for (const char *c : {"NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA", "CLIENTE_FORNECEDOR"})
        F(c)->Clear();
    // Keeps the remembered number equal to the column just emptied. Otherwise, with 123 typed for
    // the first partner and typed again for the second, DBEdit_NumeroEntradaExit would see no
    // change and would not look up the second partner's invoice.
    m_numeroAnterior.clear();
    if (cnpj.isEmpty())
        return;
    TQuery q;
    // The CNPJ may belong to a customer or to a supplier, so both tables are searched and one name
    // is enough. When neither has it, the CNPJ typed stays in the row and the name stays blank.
    q.SQL.SetText(QStringLiteral("SELECT razao_social FROM erp_fin.cliente WHERE cgc = :C UNION ALL\n"
                                 "SELECT razao_social FROM erp_mat.fornecedor WHERE cgc = :C LIMIT 1"));
    q.ParamByName(QStringLiteral("C"))->SetAsString(cnpj);
    q.Open();
    if (!q.IsEmpty())
        F("CLIENTE_FORNECEDOR")->SetAsString(q.Fields[0]->AsString());
}

// Fills the row from the internal key of an existing incoming invoice. Both ways of naming the
// invoice end here: the number typed, once resolved, and the line picked in the search.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::preencheNotaEntrada(qint64 chave)
{
    nota_entrada_relacionada = chave;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT coalesce(f.cgc, c.cgc), coalesce(f.razao_social, c.razao_social), n.nota_entrada, n.serie,\n"
                                 "       n.especie, n.chave_acesso, n.data_entrada FROM erp_mat.nota_entrada n\n"
                                 "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
                                 "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente\n"
                                 " WHERE n.sequencial_nota_entrada = :N"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(chave);
    q.Open();
    int i = 0;
    // The columns are in the order of the SELECT, and i walks both: position 0, the CNPJ, goes to
    // CODIGO_FORNECEDOR and position 6 to DATA_ENTRADA. Change the two lists together.
    for (const char *c : {"CODIGO_FORNECEDOR", "CLIENTE_FORNECEDOR", "NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO",
                          "DATA_ENTRADA"})
        F(c)->SetAsVariant(q.Fields[i++]->AsVariant());
    // The values just written become the remembered ones. Without this, the next exit from the
    // CNPJ field would take the filled partner for a new one and empty the invoice again.
    m_cnpjAnterior = F("CODIGO_FORNECEDOR")->AsString().trimmed();
    m_numeroAnterior = F("NUMERO_DOCUMENTO")->AsString().trimmed();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_NumeroEntradaExit()
{
    if (!MainTable || MainTable->State() != dsInsert)
        return;
    const QString numero = F("NUMERO_DOCUMENTO")->AsString().trimmed();
    if (numero == m_numeroAnterior)
        return;
    m_numeroAnterior = numero;
    // The key is dropped before the search, so a number that resolves to nothing does not remain
    // tied to the invoice found earlier.
    nota_entrada_relacionada = QVariant();
    if (numero.isEmpty())
        return;
    // The partner's CNPJ goes along with the number, because different partners can have invoices
    // with the same number.
    const NotaResolvida r =
        ResolveNotaEntrada(m_ed->Chave(), numero, QString(), QString(), F("CODIGO_FORNECEDOR")->AsString());
    if (r.chave < 0)
        return;  // the save tells why
    preencheNotaEntrada(r.chave);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_parceiroClick()
{
    // The enabled state is tested here as well as by the button, so an existing row cannot be
    // changed through this handler. The other lookups begin in the same way.
    if (!b_parceiro->isEnabled() || !EmEdicao(MainTable))
        return;
    // Lists only customers and suppliers that have an incoming invoice. The result is column 2,
    // the CNPJ, since that is what the field of this page holds.
    const QVariant v = Pesquisa(
        QString(),
        QStringLiteral("SELECT c.razao_social AS \"Razão Social\", c.cgc AS \"CNPJ\", c.codigo_cliente AS \"Código\"\n"
                       "  FROM erp_fin.cliente c\n"
                       " WHERE EXISTS (SELECT 1 FROM erp_mat.nota_entrada n WHERE n.codigo_cliente = c.codigo_cliente)\n"
                       "UNION ALL\n"
                       "SELECT f.razao_social, f.cgc, f.codigo_fornecedor FROM erp_mat.fornecedor f\n"
                       " WHERE EXISTS (SELECT 1 FROM erp_mat.nota_entrada n WHERE n.codigo_fornecedor = f.codigo_fornecedor)"),
        2, {});
    nota_entrada_relacionada = QVariant();
    escolhe("CODIGO_FORNECEDOR", v, &TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_CNPJExit);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_numeroEntradaClick()
{
    if (!b_numeroEntrada->isEnabled() || !EmEdicao(MainTable))
        return;
    const QString cnpj = F("CODIGO_FORNECEDOR")->AsString().trimmed();
    // A blank CNPJ is sent as a null of text type, which the query takes as "any partner"; an
    // empty string would be compared with the CNPJs instead. The result is column 5, the internal
    // key, because a number alone may not identify the invoice.
    const QVariant v = Pesquisa(QString(), QString::fromUtf8(kNotasEntradaDisponiveis), 5,
                                {{QStringLiteral("NOTA"), m_ed->Chave()},
                                 {QStringLiteral("CGC"), cnpj.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(cnpj)}});
    // The value is a key, not a number to type, so it cannot go through escolhe. Cancelling
    // empties the number and drops the key together, to keep the two in agreement.
    if (v.isNull()) {
        F("NUMERO_DOCUMENTO")->Clear();
        nota_entrada_relacionada = QVariant();
        return;
    }
    preencheNotaEntrada(v.toLongLong());
}

// ---------------------------------------------------------------------------------------------
// "Nota Saída"

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_RomaneioExit()
{
    if (!MainTable || MainTable->State() != dsInsert)
        return;
    const QString romaneio = F("SEQUENCIAL_ROMANEIO")->AsString().trimmed();
    // A blank load list is accepted and means that the invoices are looked up by supplier. Text
    // that is not a number becomes 0 here and is checked as load list 0.
    if (!romaneio.isEmpty() &&
        !RomaneioDoFornecedor(Inteiro(romaneio).toLongLong(), m_ed->H("CODIGO_FORNECEDOR")->AsVariant())) {
        MessageDlg(QStringLiteral("O Romaneio informado não foi transportado pela transportadora informada na nota \n"
                                  "ou não possue nenhum nota saída para o fornecedor informado na nota! Por Favor verifique!"),
                   mtError, {mbOK});
        F("SEQUENCIAL_ROMANEIO")->Clear();
        m_romaneioAnterior.clear();
        if (DBEdit_Romaneio->CanFocus())
            DBEdit_Romaneio->SetFocus();
        return;
    }
    // An invoice chosen under another load list may not belong to this one, so its columns, its
    // customer and its key all go. Emptying the remembered number as well lets the same number be
    // looked up again in the new load list.
    if (romaneio != m_romaneioAnterior) {
        for (const char *c : {"NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO"})
            F(c)->Clear();
        lbCliente->SetCaption(QString());
        nota_saida_relacionada = QVariant();
        m_numeroAnterior.clear();
    }
    m_romaneioAnterior = romaneio;
}

// Finds an outgoing invoice by key, when chosen in the search, or by number, when typed, and
// copies it to the row. With a key the number is not looked at, so b_numeroSaidaClick passes an
// empty one. If nothing fits, the row is left as it is.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::preencheNotaSaida(const QVariant &chave, const QString &numero)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
                      "SELECT s.sequencial_nota_saida, s.sequencial_romaneio, s.nota_saida, s.serie, s.especie, s.chave_acesso_nfe,\n"
                      "       c.razao_social\n"
                      "  FROM erp_mat.nota_saida s LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = s.codigo_cliente\n"
                      " WHERE (CASE WHEN CAST(:CHAVE AS bigint) IS NOT NULL THEN s.sequencial_nota_saida = :CHAVE\n"
                      "             ELSE s.nota_saida::text = :NUMERO END)\n"
                      "   AND ") +
                  NotasSaidaDisponiveis() + QStringLiteral("\n ORDER BY s.sequencial_nota_saida"));
    // The null keeps an integer type because the SQL decides between key and number by testing
    // this parameter with a cast to bigint.
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsVariant(chave.isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : chave);
    q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero);
    q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(m_ed->Chave());
    // With a load list in the row, the search is limited to it and to those it is master of;
    // without one, Inteiro gives null and the supplier's condition applies. The same number can
    // thus be ambiguous without a load list and unique with one.
    q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsVariant(Inteiro(F("SEQUENCIAL_ROMANEIO")->AsString()));
    q.ParamByName(QStringLiteral("FORNECEDOR"))->SetAsVariant(m_ed->H("CODIGO_FORNECEDOR")->AsVariant());
    q.Open();
    // A typed number names the invoice only when one invoice has it.
    if (q.IsEmpty() || (chave.isNull() && q.RecordCount() > 1))
        return;
    // Position 0 is the key, kept outside the row. Positions 1 to 5 fill the columns listed below
    // in the same order, and position 6, the customer's name, goes to the label.
    nota_saida_relacionada = q.Fields[0]->AsVariant();
    int i = 1;
    for (const char *c : {"SEQUENCIAL_ROMANEIO", "NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO"})
        F(c)->SetAsVariant(q.Fields[i++]->AsVariant());
    lbCliente->SetCaption(q.Fields[6]->AsString());
    // Number and load list are remembered as written. The load list matters most: if it was blank
    // and came from the invoice, the next exit from its field would otherwise see a change and
    // clear the invoice just filled.
    m_numeroAnterior = F("NUMERO_DOCUMENTO")->AsString().trimmed();
    m_romaneioAnterior = F("SEQUENCIAL_ROMANEIO")->AsString().trimmed();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_NumeroSaidaExit()
{
    if (!MainTable || MainTable->State() != dsInsert)
        return;
    const QString numero = F("NUMERO_DOCUMENTO")->AsString().trimmed();
    if (numero == m_numeroAnterior)
        return;
    m_numeroAnterior = numero;
    // Key and customer are dropped before the lookup, so a number that finds no invoice, or finds
    // several, leaves no key of the former one.
    nota_saida_relacionada = QVariant();
    lbCliente->SetCaption(QString());
    // The load list is kept when the number is emptied: a load list with a blank number is the
    // state that B_NovoClick sends to Save as a whole load.
    if (numero.isEmpty()) {
        F("SERIE")->Clear();
        F("ESPECIE")->Clear();
        return;
    }
    preencheNotaSaida(QVariant(), numero);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_romaneioClick()
{
    if (!b_romaneio->isEnabled() || !EmEdicao(MainTable))
        return;
    // Offers the load lists that meet the supplier's condition, the newest first. The choice still
    // passes through DBEdit_RomaneioExit, which checks it and clears what belonged to the previous
    // load list.
    const QVariant v = Pesquisa(QString(),
                                QStringLiteral("SELECT r.sequencial_romaneio AS \"Romaneio\", r.data::date AS \"Data\",\n"
                                               "       concat(r.placa_veiculo, ' / ', r.uf_placa) AS \"Placa / U.F.\"\n"
                                               "  FROM erp_ven.romaneio r WHERE ") +
                                    CondicaoRomaneioDoFornecedor() + QStringLiteral("\n ORDER BY r.data DESC, r.sequencial_romaneio DESC"),
                                1, {{QStringLiteral("FORNECEDOR"), m_ed->H("CODIGO_FORNECEDOR")->AsVariant()}});
    escolhe("SEQUENCIAL_ROMANEIO", v, &TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_RomaneioExit);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_numeroSaidaClick()
{
    if (!b_numeroSaida->isEnabled() || !EmEdicao(MainTable))
        return;
    // Uses the same condition as the typed number, so invoices already related to this one are not
    // offered. Column 6 is the internal key, which identifies the invoice even when its number is
    // repeated.
    const QVariant v = Pesquisa(
        QString(),
        QStringLiteral("SELECT s.nota_saida AS \"Número Documento\", c.razao_social AS \"Cliente\", s.sequencial_romaneio AS \"Romaneio\",\n"
                       "       s.serie AS \"Série\", s.especie AS \"Espécie\", s.sequencial_nota_saida AS \"Sequencial\"\n"
                       "  FROM erp_mat.nota_saida s LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = s.codigo_cliente\n"
                       " WHERE ") +
            NotasSaidaDisponiveis(),
        6,
        {{QStringLiteral("NOTA"), m_ed->Chave()},
         {QStringLiteral("ROMANEIO"), Inteiro(F("SEQUENCIAL_ROMANEIO")->AsString())},
         {QStringLiteral("FORNECEDOR"), m_ed->H("CODIGO_FORNECEDOR")->AsVariant()}});
    if (v.isNull()) {
        F("NUMERO_DOCUMENTO")->Clear();
        nota_saida_relacionada = QVariant();
        return;
    }
    // With the key given, the number is ignored by the query, and the row receives the number from
    // the invoice itself.
    preencheNotaSaida(v, QString());
}

// ---------------------------------------------------------------------------------------------
// "Recebimento de Gado"

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_FornecedorExit()
{
    if (!EmEdicao(MainTable))
        return;
    const QString codigo = F("CODIGO_FORNECEDOR")->AsString().trimmed();
    if (codigo.isEmpty() || Inteiro(codigo).toLongLong() == 0) {
        F("CODIGO_FORNECEDOR")->SetAsString(QStringLiteral("0"));
        F("DESCRICAO_FORNECEDOR")->SetAsString(QStringLiteral("<Todos>"));
        return;
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT razao_social FROM erp_mat.fornecedor WHERE codigo_fornecedor = :C"));
    q.ParamByName(QStringLiteral("C"))->SetAsVariant(Inteiro(codigo));
    q.Open();
    // An unknown code leaves the description blank, so the name of the former supplier does not
    // stay beside it.
    F("DESCRICAO_FORNECEDOR")->SetAsVariant(q.IsEmpty() ? QVariant() : q.Fields[0]->AsVariant());
}

// Completes the row from the producer's invoice. Invoice and receipt are linked through the cattle
// purchase order both refer to, and if that order has several receipts the query takes the one
// with the lowest id. The left join keeps an invoice whose order has no receipt; its freight is
// then 0.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_NotaProdutorExit()
{
    if (!EmEdicao(MainTable) || F("ID_NOTA_FISCAL_PRODUTOR")->IsNull())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT p.numero_nota_fiscal_produtor, p.data_emissao, p.serie, r.id_recebimento_gado, coalesce(r.valor_frete, 0)\n"
        "  FROM erp_pec.nota_fiscal_produtor p\n"
        "  LEFT JOIN LATERAL (SELECT g.id_recebimento_gado, g.valor_frete FROM erp_pec.recebimento_gado g\n"
        "                      WHERE g.id_ordem_compra_gado = p.id_ordem_compra_gado\n"
        "                      ORDER BY g.id_recebimento_gado LIMIT 1) r ON true\n"
        " WHERE p.id_nota_fiscal_produtor = :P"));
    q.ParamByName(QStringLiteral("P"))->SetAsVariant(F("ID_NOTA_FISCAL_PRODUTOR")->AsVariant());
    q.Open();
    if (q.IsEmpty())
        return;
    F("DESCRICAO_NOTA")->SetAsString(q.Fields[0]->AsString() + QStringLiteral(" - ") + DateToStr(q.Fields[1]->AsDateTime()));
    F("SERIE")->SetAsVariant(q.Fields[2]->AsVariant());
    F("VALOR_TOTAL")->SetAsCurrency(q.Fields[4]->AsCurrency());
    F("VALOR_FRETE")->SetAsCurrency(q.Fields[4]->AsCurrency());
    // A receipt chosen earlier is kept; only an empty one is filled from the invoice.
    if (F("ID_RECEBIMENTO_GADO")->IsNull())
        F("ID_RECEBIMENTO_GADO")->SetAsVariant(q.Fields[3]->AsVariant());
    DBEdit_SerieRecebimento->setEnabled(false);
    DBEdit_ValorRecebimento->setEnabled(false);
    // From now on the receipt comes from the invoice, so its search is closed. FormShow opens it
    // again when a row without a producer's invoice is shown.
    b_recebimento->setEnabled(false);
}

// Serves the row in which the receipt is chosen: the freight is that of the receipt itself. A
// receipt that is not found leaves the freight as it was.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_RecebimentoExit()
{
    if (!EmEdicao(MainTable) || F("ID_RECEBIMENTO_GADO")->IsNull())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT coalesce(valor_frete, 0) FROM erp_pec.recebimento_gado WHERE id_recebimento_gado = :R"));
    q.ParamByName(QStringLiteral("R"))->SetAsVariant(F("ID_RECEBIMENTO_GADO")->AsVariant());
    q.Open();
    if (!q.IsEmpty())
        F("VALOR_FRETE")->SetAsCurrency(q.Fields[0]->AsCurrency());
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_fornecedorClick()
{
    if (!b_fornecedor->isEnabled() || !EmEdicao(MainTable))
        return;
    // The added first line, with code 0, lets the user go back to all suppliers from the search
    // itself. DBEdit_FornecedorExit gives it the same meaning when typed.
    const QVariant v = Pesquisa(QString(),
                                QStringLiteral("SELECT 0 AS \"Código\", '<Todos>' AS \"Razão Social\", '' AS \"Fantasia\"\n"
                                               "UNION ALL\n"
                                               "SELECT f.codigo_fornecedor, f.razao_social, f.fantasia FROM erp_mat.fornecedor f"),
                                1, {});
    escolhe("CODIGO_FORNECEDOR", v, &TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_FornecedorExit);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_notaProdutorClick()
{
    if (!b_notaProdutor->isEnabled() || !EmEdicao(MainTable))
        return;
    // Offers only invoices whose purchase order has a receipt. Each filter falls away when its
    // field is empty: a null receipt accepts any receipt of the order, and supplier 0 or null
    // accepts any producer. With receipt 50 and supplier 0, for example, the list has the invoices
    // of receipt 50's order, whoever issued them.
    const QVariant v = Pesquisa(
        QString(),
        QStringLiteral(
            "SELECT p.id_nota_fiscal_produtor AS \"Código\", p.numero_nota_fiscal_produtor AS \"Número\",\n"
            "       p.data_emissao::date AS \"Data\", p.especie AS \"Espécie\"\n"
            "  FROM erp_pec.nota_fiscal_produtor p\n"
            " WHERE EXISTS (SELECT 1 FROM erp_pec.recebimento_gado g WHERE g.id_ordem_compra_gado = p.id_ordem_compra_gado\n"
            "                  AND (CAST(:RECEBIMENTO AS bigint) IS NULL OR g.id_recebimento_gado = :RECEBIMENTO))\n"
            "   AND (coalesce(CAST(:FORNECEDOR AS integer), 0) = 0\n"
            "        OR p.id_entidade IN (SELECT f.id_entidade FROM erp_mat.fornecedor f WHERE f.codigo_fornecedor = :FORNECEDOR))\n"
            " ORDER BY p.data_emissao DESC, p.id_nota_fiscal_produtor DESC"),
        1,
        {{QStringLiteral("RECEBIMENTO"), Inteiro(F("ID_RECEBIMENTO_GADO")->AsString())},
         {QStringLiteral("FORNECEDOR"), Inteiro(F("CODIGO_FORNECEDOR")->AsString())}});
    escolhe("ID_NOTA_FISCAL_PRODUTOR", v, &TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_NotaProdutorExit);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_recebimentoClick()
{
    if (!b_recebimento->isEnabled() || !EmEdicao(MainTable))
        return;
    // The mirror of the search above: receipts whose order has a producer's invoice, limited to
    // the one in the row if there is one.
    const QVariant v = Pesquisa(
        QString(),
        QStringLiteral(
            "SELECT g.id_recebimento_gado AS \"Código\", g.data_emissao::date AS \"Data Emissão\", g.valor_frete AS \"Valor\"\n"
            "  FROM erp_pec.recebimento_gado g\n"
            " WHERE EXISTS (SELECT 1 FROM erp_pec.nota_fiscal_produtor p WHERE p.id_ordem_compra_gado = g.id_ordem_compra_gado\n"
            "                  AND (CAST(:PRODUTOR AS bigint) IS NULL OR p.id_nota_fiscal_produtor = :PRODUTOR))\n"
            " ORDER BY g.id_recebimento_gado DESC"),
        1, {{QStringLiteral("PRODUTOR"), Inteiro(F("ID_NOTA_FISCAL_PRODUTOR")->AsString())}});
    escolhe("ID_RECEBIMENTO_GADO", v, &TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_RecebimentoExit);
}

// ---------------------------------------------------------------------------------------------
// "Nota Fiscal Produtor"

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::mostraModelo()
{
    const int valor = F("NP_MODELO_DOCUMENTO_FISCAL")->AsInteger();
    // Stays -1 when the stored value is not in kModelos, so the combo shows no model instead of a
    // wrong one; cbModeloChange in turn ignores a negative index.
    int indice = -1;
    for (int i = 0; i < int(std::size(kModelos)); ++i)
        if (kModelos[i].valor == valor)
            indice = i;
    cbModelo->SetItemIndex(indice);
    // Tests the species where cbModeloChange tests value 5. The two agree because NFe appears in
    // kModelos only with that value; a second model with this species would need both places
    // changed.
    DBEdit_ChaveProdutor->setEnabled(F("ESPECIE")->AsString() == QLatin1String("NFe"));
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::cbModeloChange()
{
    const int i = cbModelo->ItemIndex();
    // Index -1 must stop here, because the index goes straight into kModelos.
    if (!EmEdicao(MainTable) || i < 0)
        return;
    const ModeloProdutor &m = kModelos[i];
    F("NP_MODELO_DOCUMENTO_FISCAL")->SetAsInteger(m.valor);
    F("ESPECIE")->SetAsString(QString::fromLatin1(m.especie));
    // Only the electronic invoice has an access key to type. Any other model clears the key as
    // well as closing the field, since a key left in a closed field could no longer be removed by
    // the user.
    if (m.valor == 5) {
        DBEdit_ChaveProdutor->setEnabled(true);
        if (DBEdit_ChaveProdutor->CanFocus())
            DBEdit_ChaveProdutor->SetFocus();
    } else {
        F("CHAVE_ACESSO")->Clear();
        DBEdit_ChaveProdutor->setEnabled(false);
    }
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_PecuaristaExit()
{
    if (!EmEdicao(MainTable))
        return;
    const QString codigo = F("CODIGO_ENTIDADE")->AsString().trimmed();
    const bool mudou = codigo != m_pecuaristaAnterior;  // the focus given back below enters the field again
    // No producer is chosen, so just the name is cleared and neither a message nor the property
    // search follows.
    if (codigo.isEmpty() || Inteiro(codigo).toLongLong() == 0) {
        F("CLIENTE_FORNECEDOR")->Clear();
        return;
    }
    TQuery q;
    // kPecuaristas ends inside its WHERE clause, so further conditions are appended with AND. A
    // typed code is accepted only for an entity the search would list, and if several share the
    // code the one with the lowest id is taken.
    q.SQL.SetText(QString::fromUtf8(kPecuaristas) + QStringLiteral(" AND e.codigo_entidade = :C ORDER BY e.id_entidade LIMIT 1"));
    q.ParamByName(QStringLiteral("C"))->SetAsVariant(Inteiro(codigo));
    q.Open();
    QVariant entidade;
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("O Código selecionado não é um pecuarista válido! "), mtInformation, {mbOK});
        F("CLIENTE_FORNECEDOR")->Clear();
        F("NP_ID_ENTIDADE")->Clear();
        if (DBEdit_Pecuarista->CanFocus())
            DBEdit_Pecuarista->SetFocus();
    } else {
        // The row keeps both identifiers: the code the user sees in CODIGO_ENTIDADE and the
        // internal id in NP_ID_ENTIDADE. The properties are linked to the internal id.
        entidade = q.Fields[3]->AsVariant();
        F("CLIENTE_FORNECEDOR")->SetAsString(q.Fields[1]->AsString());
        F("NP_ID_ENTIDADE")->SetAsVariant(entidade);
    }
    // A new row takes the producer's first property when the producer changed.
    if (MainTable->State() != dsInsert || !mudou)
        return;
    // Needed for the search button, which runs this exit without the field being entered again:
    // picking the same producer a second time must not put the first property back over one chosen
    // since.
    m_pecuaristaAnterior = codigo;
    TQuery p;
    p.SQL.SetText(QStringLiteral("SELECT id_propriedade, descricao FROM erp_pec.propriedade_rural WHERE id_entidade = :E\n"
                                 " ORDER BY id_propriedade LIMIT 1"));
    p.ParamByName(QStringLiteral("E"))->SetAsVariant(entidade.isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : entidade);
    p.Open();
    if (p.IsEmpty()) {
        MessageDlg(QStringLiteral("Não existe Propriedade Rural cadastrada para o Pecuarista! "), mtInformation, {mbOK});
        for (const char *c : {"CLIENTE_FORNECEDOR", "NP_ID_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL"})
            F(c)->Clear();
        if (DBEdit_Pecuarista->CanFocus())
            DBEdit_Pecuarista->SetFocus();
        return;
    }
    // The property with the lowest id is only a starting value; the user can change it in the next
    // field, where DBEdit_PropriedadeExit looks up its description.
    F("NP_ID_PROPRIEDADE_RURAL")->SetAsVariant(p.Fields[0]->AsVariant());
    F("DESC_PROPRIEDADE_RURAL")->SetAsVariant(p.Fields[1]->AsVariant());
}

// Looks the property up together with the producer's code, so a property of another producer finds
// nothing and its description is left blank. The description is the visible sign that the id does
// not match; the id typed stays in the row.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_PropriedadeExit()
{
    if (!EmEdicao(MainTable))
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT p.descricao FROM erp_pec.propriedade_rural p\n"
                                 "  JOIN erp_ven.entidade e ON e.id_entidade = p.id_entidade\n"
                                 " WHERE p.id_propriedade = :P AND e.codigo_entidade = :C"));
    q.ParamByName(QStringLiteral("P"))->SetAsVariant(Inteiro(F("NP_ID_PROPRIEDADE_RURAL")->AsString()));
    q.ParamByName(QStringLiteral("C"))->SetAsVariant(Inteiro(F("CODIGO_ENTIDADE")->AsString()));
    q.Open();
    F("DESC_PROPRIEDADE_RURAL")->SetAsVariant(q.IsEmpty() ? QVariant() : q.Fields[0]->AsVariant());
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_pecuaristaClick()
{
    if (!b_pecuarista->isEnabled() || !EmEdicao(MainTable))
        return;
    // Returns column 1, the code, not the internal id in the fourth column: the exit takes the
    // code from the row and finds the id and the name by itself.
    const QVariant v = Pesquisa(QStringLiteral("Pesquisa Proprietários"), QString::fromUtf8(kPecuaristas), 1, {});
    escolhe("CODIGO_ENTIDADE", v, &TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_PecuaristaExit);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_propriedadeClick()
{
    if (!b_propriedade->isEnabled() || !EmEdicao(MainTable))
        return;
    // Lists the properties of the producer in the row. With no producer the parameter is null, the
    // comparison is not true for any line and the list comes up empty.
    const QVariant v = Pesquisa(
        QStringLiteral("Pesquisa Propriedades Rurais"),
        QStringLiteral("SELECT p.id_propriedade AS \"Propriedade Rural\", p.inscricao_produtor AS \"Inscrição Produtor\",\n"
                       "       p.cep AS \"Cep\", p.cnpj AS \"CNPJ\", concat_ws(', ', p.endereco, p.numero) AS \"Endereço\",\n"
                       "       p.telefone AS \"Telefone\"\n"
                       "  FROM erp_pec.propriedade_rural p JOIN erp_ven.entidade e ON e.id_entidade = p.id_entidade\n"
                       " WHERE e.codigo_entidade = :C"),
        1, {{QStringLiteral("C"), Inteiro(F("CODIGO_ENTIDADE")->AsString())}});
    escolhe("NP_ID_PROPRIEDADE_RURAL", v, &TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_PropriedadeExit);
}

// ---------------------------------------------------------------------------------------------
// "CT-e"

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_CTeExit()
{
    if (!MainTable || MainTable->State() != dsInsert)
        return;
    const QString cte = F("ID_CTE")->AsString().trimmed();
    if (cte == m_cteAnterior)
        return;
    // Remembered before the search, so a CT-e that was refused is not searched again each time the
    // focus leaves the field.
    m_cteAnterior = cte;
    // A CT-e that cannot be related leaves nothing of another one on the row: without TIPO the row
    // is not kept.
    for (const char *c : {"CLIENTE_FORNECEDOR", "NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_EMISSAO", "TIPO"})
        F(c)->Clear();
    if (cte.isEmpty())
        return;
    TQuery q;
    // The typed id is added to the conditions of the search list, so a CT-e that is not
    // authorised, does not involve the invoice's partner or is already related cannot enter by
    // typing either.
    q.SQL.SetText(QString::fromUtf8(kCTeDisponiveis) + QStringLiteral(" AND ct.id_cte = :ID"));
    q.ParamByName(QStringLiteral("FORNECEDOR"))->SetAsVariant(m_ed->H("CODIGO_FORNECEDOR")->AsVariant());
    q.ParamByName(QStringLiteral("CLIENTE"))->SetAsVariant(m_ed->H("CODIGO_CLIENTE")->AsVariant());
    // The row's own id, so that its own relation does not count as another one. In a new row
    // without an id the query compares with null through IS DISTINCT FROM, and any relation found
    // excludes the CT-e.
    q.ParamByName(QStringLiteral("LINHA"))->SetAsVariant(F("ID_NOTA_ENTRADA_DOCUMENTOS")->AsVariant());
    q.ParamByName(QStringLiteral("ID"))->SetAsVariant(Inteiro(cte));
    q.Open();
    if (q.IsEmpty())
        return;
    // Pairs each column with its position in kCTeDisponiveis, counted from 0: ESPECIE, for
    // example, comes from 3. Position 0 is the CT-e's id, which the row already has. A column
    // inserted in that SELECT shifts these numbers.
    const struct {
        const char *campo;
        int coluna;
    } copia[] = {{"NUMERO_DOCUMENTO", 1}, {"SERIE", 2}, {"ESPECIE", 3}, {"CLIENTE_FORNECEDOR", 4}, {"DATA_EMISSAO", 5},
                 {"CHAVE_ACESSO", 6}};
    for (const auto &c : copia)
        F(c.campo)->SetAsVariant(q.Fields[c.coluna]->AsVariant());
    // Written last, after the CT-e was found and copied, since its presence marks the row as one
    // to keep.
    F("TIPO")->SetAsString(QStringLiteral("C"));
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_cteClick()
{
    if (!b_cte->isEnabled() || !EmEdicao(MainTable))
        return;
    // The partner is the invoice's supplier or, when it has none, its customer; the query makes
    // that choice, so both codes are sent. Column 1 is the CT-e's id, the same value the user can
    // type in the field.
    const QVariant v = Pesquisa(QString(), QString::fromUtf8(kCTeDisponiveis), 1,
                                {{QStringLiteral("FORNECEDOR"), m_ed->H("CODIGO_FORNECEDOR")->AsVariant()},
                                 {QStringLiteral("CLIENTE"), m_ed->H("CODIGO_CLIENTE")->AsVariant()},
                                 {QStringLiteral("LINHA"), F("ID_NOTA_ENTRADA_DOCUMENTOS")->AsVariant()}});
    escolhe("ID_CTE", v, &TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit_CTeExit);
}
