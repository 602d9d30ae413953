#include "U_Fretes_CTRC_Detalhe.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Frete.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_Fretes_CTRC.h"
#include "U_PesquisaGlobal2.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

QVariant Entidade(const char *coluna, qint64 id)
{
    return RetornaCampo(QStringLiteral("erp_ven.entidade"), QString::fromLatin1(coluna), QStringLiteral("id_entidade"), id);
}

}  // namespace

TF_Fretes_CTRC_Detalhe::TF_Fretes_CTRC_Detalhe(QObject *AOwner, TF_Fretes_CTRC *lista) : TF_DetailGrid2(AOwner), Lista(lista)
{
    SetName(QStringLiteral("F_Fretes_CTRC_Detalhe"));
    SetCaption(QStringLiteral("Detalhes Fretes"));
    resize(1000, 700);
    TDataSource *ds = &lista->DS_Fretes;
    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    auto *pCtrc = new TTabSheet(PageControl1, QStringLiteral("TabCTRC"), QStringLiteral("&CTRC"));
    auto *pAdic = new TTabSheet(PageControl1, QStringLiteral("TabAdicionais"), QStringLiteral("Dados Adicionais"));
    auto *pNota = new TTabSheet(PageControl1, QStringLiteral("TabNota"), QStringLiteral("&Nota Fiscal Transportada"));
    // The "&CTRC" page in two columns: identification and parties, then vehicle and values.
    auto *colunasCtrc = new QHBoxLayout(pCtrc);
    auto *fCtrc = new QFormLayout;
    auto *fValores = new QFormLayout;
    colunasCtrc->addLayout(fCtrc, 1);
    colunasCtrc->addLayout(fValores, 1);
    auto *fAdic = new QFormLayout(pAdic);
    auto *fNota = new QVBoxLayout(pNota);
    auto *gbMercadoria = new TGroupBox(pNota, QStringLiteral("gbMercadoriaTransportada"), QStringLiteral(" Mercadoria Transportada "));
    auto *fNotaCampos = new QFormLayout(gbMercadoria);
    fNota->addWidget(gbMercadoria);
    auto edit = [&](QWidget *pai, QFormLayout *f, const char *nome, const char *campo, const char *rotulo, TLabel **legenda = nullptr) {
        auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        if (legenda) {
            *legenda = new TLabel(pai, QStringLiteral("Lbl") + QString::fromLatin1(nome));
            auto *linha = new QHBoxLayout;
            linha->addWidget(e);
            linha->addWidget(*legenda, 1);
            f->addRow(U(rotulo), linha);
        } else {
            f->addRow(U(rotulo), e);
        }
        return e;
    };
    auto radio = [&](QWidget *pai, QFormLayout *f, const char *nome, const char *campo, const char *titulo,
                     std::initializer_list<std::pair<const char *, const char *>> itens) {
        auto *r = new TDBRadioGroup(pai, QString::fromLatin1(nome), U(titulo));
        for (const auto &[texto, valor] : itens) {
            r->Items->Add(U(texto));
            r->Values->Add(QString::fromLatin1(valor));
        }
        r->SetColumns(int(itens.size()));
        r->SetDataSource(ds);
        r->SetDataField(QString::fromLatin1(campo));
        f->addRow(r);
        return r;
    };
    DBEdit1 = edit(pCtrc, fCtrc, "DBEdit1", "NUMERO_CTRC", "N.° do CTRC");
    DBEditSerie = edit(pCtrc, fCtrc, "DBEditSerie", "SERIE", "Série");
    AdrockDBDateTimeEdit1 = edit(pCtrc, fCtrc, "AdrockDBDateTimeEdit1", "DATA_EMISSAO", "Data de Emissão");
    DBEditRetorno = edit(pCtrc, fCtrc, "DBEditRetorno", "DATA_RETORNO", "Data de Retorno");
    DBRadioGroup1 = radio(pCtrc, fCtrc, "DBRadioGroup1", "QUEMPAGA", "Frete", {{"Pago", "0"}, {"A Pagar", "1"}, {"Outros", "3"}});
    DBRadioGroupTipoPreco = radio(pCtrc, fCtrc, "DBRadioGroupTipoPreco", "TIPO_PRECO", "Tipo de Frete ",
                                  {{"Carne", "1"}, {"Farinha", "2"}, {"Sebo", "3"}});
    DBNumEdit6 = edit(pCtrc, fCtrc, "DBNumEdit6", "ID_ENTIDADE_REMETENTE", " Remetente ", &LblRemetente);
    LblUFRemetente = new TLabel(pCtrc, QStringLiteral("LblUFRemetente"), QStringLiteral("-"));
    fCtrc->addRow(QStringLiteral("UF Remetente"), LblUFRemetente);
    DBNumEdit8 = edit(pCtrc, fCtrc, "DBNumEdit8", "ID_ENTIDADE_DESTINATARIO", " Destinatário ", &LblDestinatario);
    DBEditEnderecoDest = edit(pCtrc, fCtrc, "DBEditEnderecoDest", "ENDERECO_DESTINATARIO", "Endereço");
    DBEditCidadeDest = edit(pCtrc, fCtrc, "DBEditCidadeDest", "CIDADE_DESTINATARIO", "Cidade");
    DBEditUFDest = edit(pCtrc, fCtrc, "DBEditUFDest", "UF_DESTINATARIO", "UF");
    auto rural = [&](const char *nome, const char *campo) {
        auto *c = new TDBCheckBox(pCtrc, QString::fromLatin1(nome));
        c->SetCaption(QStringLiteral("Pr. Rural"));
        c->SetDataSource(ds);
        c->SetDataField(QString::fromLatin1(campo));
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
        return c;
    };
    cbRuralRemetente = rural("cbRuralRemetente", "PROPRIEDADE_RURAL_REMETENTE");
    fCtrc->addRow(cbRuralRemetente);
    DBEditPropRemetente = edit(pCtrc, fCtrc, "DBEditPropRemetente", "ID_PROPRIEDADE_REMETENTE", "Propriedade Remetente");
    cbRuralDestinatario = rural("cbRuralDestinatario", "PROPRIEDADE_RURAL_DESTINATARIO");
    fCtrc->addRow(cbRuralDestinatario);
    DBEditPropDestinatario = edit(pCtrc, fCtrc, "DBEditPropDestinatario", "ID_PROPRIEDADE_DESTINATARIO", "Propriedade Destinatário");
    DBEditConsignatario = edit(pCtrc, fCtrc, "DBEditConsignatario", "ID_ENTIDADE_CONSIGNATARIO", "Consignatário");
    DBEdit22 = edit(pCtrc, fValores, "DBEdit22", "CODIGO_VEICULO", "Cód. Veículo");
    DBEditMarca = edit(pCtrc, fValores, "DBEditMarca", "MARCA_VEICULO", "Marca");
    DBEditPlaca = edit(pCtrc, fValores, "DBEditPlaca", "PLACA", "Placa");
    DBEditUFPlaca = edit(pCtrc, fValores, "DBEditUFPlaca", "UF_PLACA_V", "UF Placa");
    DBEditCarreta = edit(pCtrc, fValores, "DBEditCarreta", "PLACA_CARRETA", "Placa Carreta");
    DBNumEditPeso = edit(pCtrc, fValores, "DBNumEditPeso", "PESO_FRETE", "Frete Peso/Vol");
    DBNumEditPreco = edit(pCtrc, fValores, "DBNumEditPreco", "ID_PRECO_FRETE", "Preço Frete", &LblPrecoDestino);
    LblValorTonelada = new TLabel(pCtrc, QStringLiteral("LblValorTonelada"));
    fValores->addRow(QStringLiteral("Valor / Tonelada"), LblValorTonelada);
    DBNumEditSubtotal = edit(pCtrc, fValores, "DBNumEditSubtotal", "VALOR_SUBTOTAL", "Valor do Frete");
    DBNumEditSecCat = edit(pCtrc, fValores, "DBNumEditSecCat", "VALOR_SEC_CAT", "Sec/Cat");
    DBNumEditDespesas = edit(pCtrc, fValores, "DBNumEditDespesas", "VALOR_DESPESAS", "Despesas");
    DBNumEditPedagio = edit(pCtrc, fValores, "DBNumEditPedagio", "VALOR_PEDAGIO", "Pedágio");
    DBNumEditOutros = edit(pCtrc, fValores, "DBNumEditOutros", "VALOR_OUTROS", "Outros");
    DBNumEditBase = edit(pCtrc, fValores, "DBNumEditBase", "BASE_CALCULO", "Base Cálculo ICMS");
    DBNumEditAliquota = edit(pCtrc, fValores, "DBNumEditAliquota", "ALIQUOTA", "Alíquota");
    DBNumEditIcms = edit(pCtrc, fValores, "DBNumEditIcms", "VALOR_ICMS", "Valor ICMS");
    DBEdit23 = edit(pCtrc, fValores, "DBEdit23", "SITUACAO_TRIBUTACAO_ICMS", "Sit. Trib. ICMS");
    DBNumEdit3 = edit(pCtrc, fValores, "DBNumEdit3", "ALIQUOTA_REDUCAO", "Aliquota Red");
    DBNumEditTotal = edit(pCtrc, fValores, "DBNumEditTotal", "VALOR_TOTAL", "Total Prestação");
    DBEdit10 = edit(pCtrc, fValores, "DBEdit10", "CODIGO_NATUREZA_OPERACAO", "CFOP");

    DBNumEdit20 = edit(pAdic, fAdic, "DBNumEdit20", "ID_CIDADE_COLETA", "Local de Coleta");
    DBNumEdit21 = edit(pAdic, fAdic, "DBNumEdit21", "ID_CIDADE_ENTREGA", "Local da Entrega");
    DBMemoObservacao = new TDBMemo(pAdic, QStringLiteral("DBMemoObservacao"));
    DBMemoObservacao->SetDataSource(ds);
    DBMemoObservacao->SetDataField(QStringLiteral("OBSERVACAO"));
    DBMemoObservacao->SetMaxLength(200);
    fAdic->addRow(U("Observações"), DBMemoObservacao);
    B_ObservacaoPadrao = new TSpeedButton(pAdic, QStringLiteral("B_ObservacaoPadrao"), U("Insere Observação Padrão (F8)"));
    B_CondicoesEspeciais = new TSpeedButton(pAdic, QStringLiteral("B_CondicoesEspeciais"), U("Condições Especiais de Transpoortes"));
    {
        auto *botoesObs = new QHBoxLayout;
        botoesObs->addWidget(B_ObservacaoPadrao);
        botoesObs->addWidget(B_CondicoesEspeciais);
        botoesObs->addStretch(1);
        fAdic->addRow(QString(), botoesObs);
    }
    B_ObservacaoPadrao->OnClick = [this](TObject *) { InsereObservacaoPadrao(); };
    B_CondicoesEspeciais->OnClick = [this](TObject *) { InsereCondicoesEspeciais(); };
    DBEditRntrc = edit(pAdic, fAdic, "DBEditRntrc", "NUMERO_RNTRC", "Nr. RNTRC");
    DBEditSeguradora = edit(pAdic, fAdic, "DBEditSeguradora", "SEGURADORA", "Seguradora");
    DBEditApolice = edit(pAdic, fAdic, "DBEditApolice", "NUMERO_APOLICE", "Nr. Apólice");
    DBEditAverbacao = edit(pAdic, fAdic, "DBEditAverbacao", "AVERBACAO", "Averbação");

    DBNumEdit9 = edit(pNota, fNotaCampos, "DBNumEdit9", "ID_NATUREZA_CARGA", "Natureza da Carga", &LblNatureza);
    DBEditVolumes = edit(pNota, fNotaCampos, "DBEditVolumes", "QTDE_VOLUMES", "Quantidade");
    DBEditEspecie = edit(pNota, fNotaCampos, "DBEditEspecie", "ESPECIE", "Espécie");
    DBEditPesoFatura = edit(pNota, fNotaCampos, "DBEditPesoFatura", "PESO_FATURA", "Peso (Kg)");
    DBNumEdit4 = edit(pNota, fNotaCampos, "DBNumEdit4", "TOTAL_FATURA", "Valor da Mercadoria");

    Q_FreteCTRCNota.SQL.SetText(QStringLiteral(
        "SELECT n.*, nf.chave_acesso,\n"
        "       coalesce(nullif(trim(n.chave_acesso_nfe), ''), nf.chave_acesso) AS chave_acesso_grade,\n"
        "       CASE WHEN n.nota_fiscal_propria = 1 THEN 'PRÓPRIA' ELSE 'TERCEIROS' END AS nf_propria_descricao,\n"
        "       CASE WHEN n.modelo_nf = '55' THEN 'NFe' ELSE 'NF Modelo 1A' END AS modelo_descricao\n"
        "  FROM erp_pec.frete_ctrc_nota n\n"
        "  LEFT JOIN erp_nfe.nota_fiscal nf ON nf.sequencial_nota = n.sequencial_nota_saida\n"
        " WHERE n.id_frete_ctrc = :ID_FRETE_CTRC ORDER BY n.id_frete_ctrc_nota"));
    Q_FreteCTRCNota.SetCachedUpdates(true);
    const QString colunas = QStringLiteral(
        "id_frete_ctrc, modelo_nf, nota_fiscal_propria, sequencial_nota_saida, numero_documento, serie, data_emissao, "
        "codigo_natureza_operacao, base_calculo_icms, valor_icms, base_calculo_icms_st, valor_icms_st, valor_produtos, "
        "valor_total_nf, chave_acesso_nfe");
    QStringList marcadores;
    for (const QString &c : colunas.split(QStringLiteral(", ")))
        marcadores << QLatin1Char(':') + c.toUpper();
    UpdFreteCTRCNota.InsertSQL.SetText(QStringLiteral("INSERT INTO erp_pec.frete_ctrc_nota (id_frete_ctrc_nota, %1) VALUES "
                                                      "(:ID_FRETE_CTRC_NOTA, %2)")
                                           .arg(colunas, marcadores.join(QStringLiteral(", "))));
    UpdFreteCTRCNota.ModifySQL.SetText(QStringLiteral("UPDATE erp_pec.frete_ctrc_nota SET (%1) = (%2) "
                                                      "WHERE id_frete_ctrc_nota = :OLD_ID_FRETE_CTRC_NOTA")
                                           .arg(colunas, marcadores.join(QStringLiteral(", "))));
    UpdFreteCTRCNota.DeleteSQL.SetText(
        QStringLiteral("DELETE FROM erp_pec.frete_ctrc_nota WHERE id_frete_ctrc_nota = :OLD_ID_FRETE_CTRC_NOTA"));
    Q_FreteCTRCNota.SetUpdateObject(&UpdFreteCTRCNota);
    DS_Frete_CTRC_Nota.SetDataSet(&Q_FreteCTRCNota);
    Q_FreteCTRCNota.AfterInsert = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("MODELO_NF"))->SetAsString(QStringLiteral("55"));
        d->FieldByName(QStringLiteral("NOTA_FISCAL_PROPRIA"))->SetAsInteger(1);
        d->FieldByName(QStringLiteral("ID_FRETE_CTRC_NOTA"))->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_pec.sq_frete_ctrc_nota")));
        d->FieldByName(QStringLiteral("ID_FRETE_CTRC"))->SetAsLargeInt(Campo("ID_FRETE_CTRC")->AsLargeInt());
    };
    // Every invoice of a bill has the same model. The grid shows the key typed for the invoice,
    // else its own NF-e's key.
    Q_FreteCTRCNota.BeforePost = [this](TDataSet *d) {
        const QString digitada = d->FieldByName(QStringLiteral("CHAVE_ACESSO_NFE"))->AsString().trimmed();
        d->FieldByName(QStringLiteral("CHAVE_ACESSO_GRADE"))
            ->SetAsString(digitada.isEmpty() ? d->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString() : digitada);
        if (d->FieldByName(QStringLiteral("MODELO_NF"))->AsString() == QLatin1String("1A"))
            d->FieldByName(QStringLiteral("NOTA_FISCAL_PROPRIA"))->SetAsInteger(0);
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT modelo_nf, CASE WHEN modelo_nf = '55' THEN 'NFe' ELSE 'NF Modelo 1A' END AS modelo_descricao\n"
                                     "  FROM erp_pec.frete_ctrc_nota WHERE id_frete_ctrc = :ID ORDER BY id_frete_ctrc_nota"));
        q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(d->FieldByName(QStringLiteral("ID_FRETE_CTRC"))->AsLargeInt());
        q.Open();
        if (!q.Eof() && q.FieldByName(QStringLiteral("MODELO_NF"))->AsString() != d->FieldByName(QStringLiteral("MODELO_NF"))->AsString()) {
            MessageDlg(U("Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) cadastras com a espécie ")
                           + q.FieldByName(QStringLiteral("MODELO_DESCRICAO"))->AsString()
                           + U("!\rSomente é possível inserir notas com a mesma espécie."),
                       mtError, {mbOK});
            Abort();
        }
    };
    DBGridNotas = new TDBGrid(pNota, QStringLiteral("DBGridNotas"));
    DBGridNotas->SetDataSource(&DS_Frete_CTRC_Nota);
    DBGridNotas->SetReadOnly(true);
    const std::pair<const char *, const char *> colunasGrade[] = {
        {"NF_PROPRIA_DESCRICAO", "Tipo Nota"}, {"CHAVE_ACESSO_GRADE", "Chave de Acesso"}, {"SERIE", "Série"},
        {"MODELO_DESCRICAO", "Espécie"}, {"NUMERO_DOCUMENTO", "Documento"}, {"DATA_EMISSAO", "Data Emissão"},
        {"VALOR_TOTAL_NF", "Total Produtos"}, {"BASE_CALCULO_ICMS", "Total Nota"}, {"CODIGO_NATUREZA_OPERACAO", "CFOP"}};
    for (const auto &[c, t] : colunasGrade)
        DBGridNotas->AddColumn(QString::fromLatin1(c), U(t));
    PanelButton = new TPanel(pNota, QStringLiteral("PanelButton"));
    auto *botoes = new QHBoxLayout(PanelButton);
    B_Adiciona = new TSpeedButton(PanelButton, QStringLiteral("B_Adiciona"), QStringLiteral("Adiciona"));
    B_Adiciona->SetHint(QStringLiteral("Inclui Itens Pedido"));
    B_AlteraNota = new TSpeedButton(PanelButton, QStringLiteral("B_AlteraNota"), QStringLiteral("Altera"));
    B_AlteraNota->SetHint(QStringLiteral("Altera Itens Pedido"));
    B_ExcluiNota = new TSpeedButton(PanelButton, QStringLiteral("B_ExcluiNota"), QStringLiteral("Exclui"));
    B_ExcluiNota->SetHint(QStringLiteral("Exclui Itens Pedido"));
    for (TSpeedButton *b : {B_Adiciona, B_AlteraNota, B_ExcluiNota})
        botoes->addWidget(b);
    botoes->addStretch(1);
    fNota->addWidget(new TLabel(pNota, QStringLiteral("LabelNotas"), QStringLiteral("Dados Notas Fiscais Transportadas")));
    fNota->addWidget(PanelButton);
    fNota->addWidget(DBGridNotas, 1);
    B_Adiciona->OnClick = Handler(this, &TF_Fretes_CTRC_Detalhe::B_AdicionaClick);
    B_AlteraNota->OnClick = Handler(this, &TF_Fretes_CTRC_Detalhe::B_AlteraNotaClick);
    B_ExcluiNota->OnClick = Handler(this, &TF_Fretes_CTRC_Detalhe::B_ExcluiNotaClick);
    ClientLayout()->addWidget(PageControl1, 1);
    FirstTabField = DBEdit1;

    DBNumEdit6->OnExit = [this](TObject *) { RemetenteExit(); };
    DBNumEdit8->OnExit = [this](TObject *) { DestinatarioExit(); };
    DBEditConsignatario->OnExit = [this](TObject *) { ConsignatarioExit(); };
    cbRuralRemetente->OnClick = [this](TObject *) { RuralClick(true); };
    cbRuralDestinatario->OnClick = [this](TObject *) { RuralClick(false); };
    DBEditPropRemetente->OnExit = [this](TObject *) { PropriedadeExit(true); };
    DBEditPropDestinatario->OnExit = [this](TObject *) { PropriedadeExit(false); };
    DBNumEdit9->OnExit = [this](TObject *) { NaturezaCargaExit(); };
    DBNumEditPreco->OnEnter = [this](TObject *) { PrecoFreteEnter(); };
    DBNumEditPreco->OnExit = [this](TObject *) { PrecoFreteExit(); };
    DBNumEditSubtotal->OnEnter = [this](TObject *) { SubtotalEnter(); };
    for (TDBEdit *e : {DBNumEditSubtotal, DBNumEditSecCat, DBNumEditDespesas, DBNumEditPedagio, DBNumEditOutros})
        e->OnExit = [this](TObject *) { Calcula_Total(); };
    DBNumEditBase->OnEnter = [this](TObject *) { Calcula_Total(); };
    DBNumEditTotal->OnEnter = [this](TObject *) { Calcula_Total(); };
    DBNumEditAliquota->OnExit = [this](TObject *) { AliquotaExit(); };
    DBEdit23->OnExit = [this](TObject *) { SituacaoTributariaExit(); };
    DBEdit22->OnExit = [this](TObject *) { VeiculoExit(); };
    DBEditUFPlaca->OnExit = [this](TObject *) { UFPlacaExit(); };
    AdrockDBDateTimeEdit1->OnExit = [this](TObject *) {
        if (Campo("DATA_RETORNO")->IsNull() && !Campo("DATA_EMISSAO")->IsNull())
            Campo("DATA_RETORNO")->SetAsDateTime(Campo("DATA_EMISSAO")->AsDateTime());
    };
    for (TDBEdit *e : {DBEditMarca, DBEditPlaca, DBEditUFPlaca, DBEditCarreta, DBEditEspecie, DBEdit1})
        e->SetCharCase(ecUpperCase);
    for (TDBEdit *e : {DBNumEdit6, DBNumEdit8, DBEditPropRemetente, DBEditPropDestinatario, DBEditConsignatario, DBNumEdit20, DBNumEdit21, DBNumEdit9, DBNumEditPreco,
                       DBEdit10, DBEdit23, DBEdit22})
        e->OnKeyDown = [this, e](TObject *, quint16 &Key, TShiftState) {
            if (Key == VK_F3) {
                Key = 0;
                Pesquisa(e);
            }
        };
    // F8 anywhere inserts the standard observation.
    SetKeyPreview(true);
    OnKeyDown = [this](TObject *, quint16 &Key, TShiftState) {
        if (Key == VK_F8) {
            InsereObservacaoPadrao();
            Key = 0;
        }
    };
    F_Frete_CTRC_Nota = CreateForm<TF_Frete_CTRC_Nota>(this, this);
}

TF_Fretes_CTRC_Detalhe::~TF_Fretes_CTRC_Detalhe()
{
    DBGridNotas->SetDataSource(nullptr);
    if (F_Frete_CTRC_Nota)
        F_Frete_CTRC_Nota->Free();
}

TField *TF_Fretes_CTRC_Detalhe::Campo(const char *nome) const
{
    return Lista->Q_Fretes.FieldByName(QString::fromLatin1(nome));
}

bool TF_Fretes_CTRC_Detalhe::Novo() const { return Lista->Q_Fretes.State() == dsInsert; }

void TF_Fretes_CTRC_Detalhe::Grava()
{
    try {
        GravaNumerando();
    } catch (const EDatabaseError &e) {
        // The unique number of the company's series: a number already used says so in words.
        if (!(e.ServerText() + e.Message()).contains(QLatin1String("frete_ctrc_numero_uk")))
            throw;
        throw Exception(U("Este número já está em uso em outro conhecimento de frete da série %1 desta empresa. "
                          "Informe outro número.")
                            .arg(Campo("SERIE")->AsString()));
    }
}

void TF_Fretes_CTRC_Detalhe::GravaNumerando()
{
    if (!Novo() || Campo("NUMERO_CTRC")->AsInteger() != 0) {
        TF_DetailGrid2::Grava();
        return;
    }
    TTransactionScope transacao(Lista->Q_Fretes.Database());
    try {
        Campo("NUMERO_CTRC")->SetAsInteger(frete::NumeroNovoFrete(Lista->EmpresaEscolhida(), Lista->Parametro("CONTROLA_CTRC_EMPRESA"),
                                                                  Lista->Parametro("UTILIZA_CTE"),
                                                                  Lista->Parametro("IDENTIFICACAO_AMBIENTE_CTE")));
        TF_DetailGrid2::Grava();
        transacao.Commit();
    } catch (...) {
        transacao.Rollback();
        // The number went back with the transaction; the next save draws again.
        if (Lista->Q_Fretes.State() == dsInsert || Lista->Q_Fretes.State() == dsEdit)
            Campo("NUMERO_CTRC")->SetAsInteger(0);
        throw;
    }
}

void TF_Fretes_CTRC_Detalhe::MostraCampo(int pagina, const QString &controle)
{
    PageControl1->SetActivePageIndex(pagina);
    if (auto *w = findChild<QWidget *>(controle); w && w->isEnabled())
        w->setFocus();
}

void TF_Fretes_CTRC_Detalhe::ReabreNotas()
{
    Q_FreteCTRCNota.Close();
    Q_FreteCTRCNota.ParamByName(QStringLiteral("ID_FRETE_CTRC"))->SetAsLargeInt(Campo("ID_FRETE_CTRC")->AsLargeInt());
    Q_FreteCTRCNota.Open();
}

void TF_Fretes_CTRC_Detalhe::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    InicForm = true;
    v_old_natureza_carga = Campo("ID_NATUREZA_CARGA")->AsFloat();
    PageControl1->SetActivePageIndex(PaginaCTRC);
    if (Novo()) {
        Campo("ID_FRETE_CTRC")->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_pec.sq_frete_ctrc")));
        const int empresa = Lista->EmpresaEscolhida();
        const int cte = Lista->Parametro("UTILIZA_CTE");
        const int ambiente = Lista->Parametro("IDENTIFICACAO_AMBIENTE_CTE");
        // The CT-e number is drawn when the bill is first saved (Grava), inside that transaction:
        // a bill left without saving uses no number of the series.
        if (cte == 1 && ambiente == 1) {
            Campo("SERIE")->SetAsString(Lista->Q_Parametros.FieldByName(QStringLiteral("SERIE_CTE"))->AsString());
        } else {
            const QVariant serie = RetornaCampo(QStringLiteral("erp_ven.parametros p, erp_ven.categoria_pedido c"),
                                                QStringLiteral("c.serie"), QStringLiteral("p.codigo_empresa"), empresa,
                                                QStringLiteral("c.sequencial_categoria_pedido = p.categoria_frete_saida"));
            Campo("SERIE")->SetAsString(serie.toString().trimmed().isEmpty() ? QStringLiteral("U") : serie.toString());
        }
        Campo("DATA_EMISSAO")->SetAsDateTime(Date());
        Campo("QUEMPAGA")->SetAsInteger(0);
        Campo("TIPO_PRECO")->SetAsInteger(3);
    } else {
        // Labels and what the price code drives, as when each field is left.
        if (Campo("ID_ENTIDADE_REMETENTE")->AsFloat() != 0)
            RemetenteExit();
        if (Campo("ID_ENTIDADE_DESTINATARIO")->AsFloat() != 0)
            DestinatarioExit();
        if (Campo("ID_NATUREZA_CARGA")->AsFloat() != 0)
            LblNatureza->SetCaption(RetornaCampo(QStringLiteral("erp_pec.natureza_carga"), QStringLiteral("descricao"),
                                                 QStringLiteral("id_natureza_carga"), Campo("ID_NATUREZA_CARGA")->AsLargeInt())
                                        .toString());
        if (Campo("ID_PRECO_FRETE")->AsFloat() != 0)
            PrecoFreteExit();
        if (Campo("PROPRIEDADE_RURAL_REMETENTE")->AsInteger() == 1 && Campo("ID_PROPRIEDADE_REMETENTE")->AsFloat() != 0)
            PropriedadeExit(true);
        if (Campo("PROPRIEDADE_RURAL_DESTINATARIO")->AsInteger() == 1 && Campo("ID_PROPRIEDADE_DESTINATARIO")->AsFloat() != 0)
            PropriedadeExit(false);
    }
    for (bool remetente : {true, false}) {
        const bool marcado = Campo(remetente ? "PROPRIEDADE_RURAL_REMETENTE" : "PROPRIEDADE_RURAL_DESTINATARIO")->AsInteger() == 1;
        (remetente ? DBEditPropRemetente : DBEditPropDestinatario)->SetVisible(marcado);
    }
    ReabreNotas();
    HabilitaBotoesVeiculo(Campo("CODIGO_VEICULO")->IsNull());
    SituacaoTributariaExit();
    const bool liberado = Campo("LIBERADO")->AsInteger() == 1;
    PageControl1->Pages(PaginaCTRC)->SetEnabled(!liberado);
    PageControl1->Pages(PaginaDadosAdicionais)->SetEnabled(!liberado);
    for (QWidget *w : {static_cast<QWidget *>(DBNumEdit9), static_cast<QWidget *>(DBEditVolumes),
                       static_cast<QWidget *>(DBEditEspecie), static_cast<QWidget *>(DBEditPesoFatura),
                       static_cast<QWidget *>(DBNumEdit4), static_cast<QWidget *>(PanelButton)})
        w->setEnabled(!liberado);
}

// ---- parties ------------------------------------------------------------------------------------

void TF_Fretes_CTRC_Detalhe::RemetenteExit()
{
    const qint64 id = Campo("ID_ENTIDADE_REMETENTE")->AsLargeInt();
    if (id == 0) {
        LblRemetente->SetCaption({});
        LblUFRemetente->SetCaption(QStringLiteral("-"));
        return;
    }
    LblRemetente->SetCaption(Entidade("nome", id).toString());
    const QString uf = Entidade("uf", id).toString();
    LblUFRemetente->SetCaption(uf.isEmpty() ? QStringLiteral("-") : uf);
}

void TF_Fretes_CTRC_Detalhe::DestinatarioExit()
{
    const qint64 id = Campo("ID_ENTIDADE_DESTINATARIO")->AsLargeInt();
    LblDestinatario->SetCaption(id == 0 ? QString() : Entidade("nome", id).toString());
    if (id == 0)
        return;
    const QVariant antigo = Campo("ID_ENTIDADE_DESTINATARIO")->OldValue();
    if (Novo() || antigo.isNull() || antigo.toLongLong() != id) {
        Campo("ENDERECO_DESTINATARIO")->SetAsString(Entidade("endereco", id).toString() + QLatin1Char(' ') + Entidade("numero", id).toString());
        Campo("CIDADE_DESTINATARIO")->SetAsString(Entidade("cidade", id).toString());
        Campo("UF_DESTINATARIO")->SetAsString(Entidade("uf", id).toString());
    }
    const bool exterior = Entidade("tipo_entidade", id).toString() == QLatin1String("E");
    for (TDBEdit *e : {DBEditEnderecoDest, DBEditCidadeDest, DBEditUFDest})
        e->SetReadOnly(!exterior);
}

void TF_Fretes_CTRC_Detalhe::ConsignatarioExit()
{
    const qint64 id = Campo("ID_ENTIDADE_CONSIGNATARIO")->AsLargeInt();
    if (id == 0)
        return;
    Campo("NOME_CONSIGNATARIO")->SetAsString(Entidade("nome", id).toString());
    const QVariant antigo = Campo("ID_ENTIDADE_CONSIGNATARIO")->OldValue();
    if (Novo() || antigo.isNull() || antigo.toLongLong() != id) {
        Campo("ENDERECO_CONSIGNATARIO")->SetAsString(Entidade("endereco", id).toString() + QLatin1Char(' ') + Entidade("numero", id).toString());
        Campo("CIDADE_CONSIGNATARIO")->SetAsString(Entidade("cidade", id).toString());
        Campo("UF_CONSIGNATARIO")->SetAsString(Entidade("uf", id).toString());
    }
    Campo("CPF_CNPJ_CONSIGNATARIO")->SetAsString(Entidade("cpf_cnpj", id).toString());
    Campo("RG_INSC_CONSIGNATARIO")->SetAsString(Entidade("rg_inscricao", id).toString());
}

void TF_Fretes_CTRC_Detalhe::RuralClick(bool remetente)
{
    const char *flag = remetente ? "PROPRIEDADE_RURAL_REMETENTE" : "PROPRIEDADE_RURAL_DESTINATARIO";
    const char *propriedade = remetente ? "ID_PROPRIEDADE_REMETENTE" : "ID_PROPRIEDADE_DESTINATARIO";
    const bool marcado = Campo(flag)->AsInteger() == 1;
    (remetente ? DBEditPropRemetente : DBEditPropDestinatario)->SetVisible(marcado);
    if (!marcado && !Campo(propriedade)->IsNull() && (Lista->Q_Fretes.State() == dsInsert || Lista->Q_Fretes.State() == dsEdit))
        Campo(propriedade)->Clear();
}

void TF_Fretes_CTRC_Detalhe::PropriedadeExit(bool remetente)
{
    const char *propriedade = remetente ? "ID_PROPRIEDADE_REMETENTE" : "ID_PROPRIEDADE_DESTINATARIO";
    TQuery &p = Lista->Q_PropriedadeRural;
    p.Close();
    p.ParamByName(QStringLiteral("PROPRIEDADE"))->SetAsLargeInt(Campo(propriedade)->AsLargeInt());
    p.Open();
    if (p.IsEmpty())
        return;
    auto P = [&p](const char *n) { return p.FieldByName(QString::fromLatin1(n))->AsString(); };
    if (remetente) {
        LblRemetente->SetCaption(Entidade("nome", Campo("ID_ENTIDADE_REMETENTE")->AsLargeInt()).toString() + QStringLiteral(" - ")
                                 + P("Propriedade") + QStringLiteral(" - ") + P("Cidade"));
        LblUFRemetente->SetCaption(P("UF").isEmpty() ? QStringLiteral("-") : P("UF"));
        return;
    }
    const QVariant antigo = Campo(propriedade)->OldValue();
    if (Novo() || antigo.isNull() || antigo.toLongLong() != Campo(propriedade)->AsLargeInt()) {
        Campo("ENDERECO_DESTINATARIO")->SetAsString(P("Propriedade"));
        Campo("CIDADE_DESTINATARIO")->SetAsString(P("Cidade"));
        Campo("UF_DESTINATARIO")->SetAsString(P("UF"));
    }
}

// ---- cargo nature and CFOP ------------------------------------------------------------------------

void TF_Fretes_CTRC_Detalhe::NaturezaCargaExit()
{
    const double nova = Campo("ID_NATUREZA_CARGA")->AsFloat();
    if (Campo("ID_NATUREZA_CARGA")->IsNull()) {
        MessageDlg(U("A Natureza da Carga é de preenchimento Obrigatório!"), mtInformation, {mbOK});
        DBNumEdit9->SetFocus();
        Abort();
    }
    LblNatureza->SetCaption(RetornaCampo(QStringLiteral("erp_pec.natureza_carga"), QStringLiteral("descricao"),
                                         QStringLiteral("id_natureza_carga"), Campo("ID_NATUREZA_CARGA")->AsLargeInt())
                                .toString());
    if (nova == v_old_natureza_carga)
        return;
    Frete_Natureza_Operacao(Campo("QUEMPAGA")->IsNull() ? -1 : Campo("QUEMPAGA")->AsInteger(), LblUFRemetente->Caption(),
                            Campo("UF_DESTINATARIO")->AsString());
    // A CFOP chosen by hand afterwards stays until the nature changes again.
    v_old_natureza_carga = nova;
}

void TF_Fretes_CTRC_Detalhe::Frete_Natureza_Operacao(int quemPaga, const QString &ufRemetente, const QString &ufDestinatario)
{
    if (ufRemetente.trimmed().isEmpty() || ufRemetente == QLatin1String("-")) {
        MessageDlg(U("U.F. do Remetente inexistente ou não Informado!"), mtCustom, {mbOK});
        return;
    }
    if (ufDestinatario.trimmed().isEmpty() || ufDestinatario == QLatin1String("-")) {
        MessageDlg(U("U.F. do Destinatário inexistente ou não Informado!"), mtCustom, {mbOK});
        return;
    }
    if (quemPaga < 0 || quemPaga > 3) {
        MessageDlg(U("Tipo de Frete(Pago/A Pagar) não Informado!"), mtCustom, {mbOK});
        return;
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT n.codigo_natureza_operacao FROM erp_ven.natureza_operacao_frete n\n"
                                 " WHERE n.uf_origem = :ORIGEM AND n.uf_destino = :DESTINO"));
    q.ParamByName(QStringLiteral("ORIGEM"))->SetAsString(ufRemetente.trimmed());
    q.ParamByName(QStringLiteral("DESTINO"))->SetAsString(ufDestinatario.trimmed());
    q.Open();
    if (!q.Eof())
        Campo("CODIGO_NATUREZA_OPERACAO")->SetAsString(q.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsString());
}

// ---- price, subtotal, ICMS and total ---------------------------------------------------------------

void TF_Fretes_CTRC_Detalhe::PrecoFreteEnter() { v_old_id_preco_frete = Campo("ID_PRECO_FRETE")->AsFloat(); }

void TF_Fretes_CTRC_Detalhe::PrecoFreteExit()
{
    struct Fim {
        TF_Fretes_CTRC_Detalhe *f;
        ~Fim() { f->InicForm = false; }
    } fim{this};
    const double codigo = Campo("ID_PRECO_FRETE")->AsFloat();
    if (codigo == 0) {
        Valor_Frete = 0;
        return;
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT valor_frete, coalesce(valor_pedagio, 0) AS valor_pedagio, complemento_cidade, tipo_frete\n"
                                 "  FROM erp_pec.preco_frete WHERE id_preco_frete = :CODIGO AND codigo_empresa = :EMPRESA"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(codigo);
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(Lista->EmpresaEscolhida());
    q.Open();
    if (q.Eof()) {
        MessageDlg(U("Código preço frete inválido"), mtError, {mbOK});
        Campo("ID_PRECO_FRETE")->Clear();
        DBNumEditPreco->SetFocus();
        Abort();
    }
    Valor_Frete = q.FieldByName(QStringLiteral("VALOR_FRETE"))->AsFloat();
    LblPrecoDestino->SetCaption(q.FieldByName(QStringLiteral("COMPLEMENTO_CIDADE"))->AsString());
    Campo("TIPO_PRECO")->SetAsInteger(q.FieldByName(QStringLiteral("TIPO_FRETE"))->AsInteger());
    if (!InicForm && codigo != v_old_id_preco_frete)
        Campo("VALOR_PEDAGIO")->SetAsFloat(q.FieldByName(QStringLiteral("VALOR_PEDAGIO"))->AsFloat());
    LblValorTonelada->SetCaption(FormatFloat(QStringLiteral("###,##0.00"), Valor_Frete));
    SubtotalEnter();
    Calcula_Total();
}

void TF_Fretes_CTRC_Detalhe::SubtotalEnter()
{
    const double peso = Campo("PESO_FRETE")->AsFloat();
    if (Valor_Frete > 0 && peso > 0)
        Campo("VALOR_SUBTOTAL")->SetAsFloat(frete::SubtotalFrete(peso, Valor_Frete));
}

void TF_Fretes_CTRC_Detalhe::Calcula_Total()
{
    frete::Composicao c;
    c.subtotal = Campo("VALOR_SUBTOTAL")->AsFloat();
    c.secCat = Campo("VALOR_SEC_CAT")->AsFloat();
    c.despesas = Campo("VALOR_DESPESAS")->AsFloat();
    c.pedagio = Campo("VALOR_PEDAGIO")->AsFloat();
    c.outros = Campo("VALOR_OUTROS")->AsFloat();
    c.icms = Campo("VALOR_ICMS")->AsFloat();
    c.icmsPagoTomador = Lista->Parametro("ICMS_PAGO_TOMADOR") != 0;
    Campo("BASE_CALCULO")->SetAsFloat(frete::BaseCalculo(c));
    Campo("VALOR_TOTAL")->SetAsFloat(frete::TotalPrestacao(c));
}

void TF_Fretes_CTRC_Detalhe::AliquotaExit()
{
    const double base = Campo("BASE_CALCULO")->AsFloat();
    const double aliquota = Campo("ALIQUOTA")->AsFloat();
    if (base != 0 && aliquota != 0) {
        Campo("VALOR_ICMS")->SetAsFloat(frete::IcmsFrete(base, aliquota));
        Calcula_Total();
    }
}

void TF_Fretes_CTRC_Detalhe::SituacaoTributariaExit()
{
    const QString cst = Campo("SITUACAO_TRIBUTACAO_ICMS")->AsString().trimmed();
    const bool reducao = !cst.isEmpty()
        && RetornaCampo(QStringLiteral("erp_fis.situacao_tributaria"), QStringLiteral("codigo_tipo_reducao"),
                        QStringLiteral("codigo_situacao_tributaria"), cst)
                   .toInt() != 0;
    DBNumEdit3->SetEnabled(reducao);
}

// ---- vehicle ------------------------------------------------------------------------------------

void TF_Fretes_CTRC_Detalhe::VeiculoExit()
{
    if (Campo("CODIGO_VEICULO")->IsNull()) {
        HabilitaBotoesVeiculo(true);
        return;
    }
    const qint64 codigo = Campo("CODIGO_VEICULO")->AsLargeInt();
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT substr(erp_fro.descricao_equipamento(e.codigo_equipamento), 1, 30) AS descricao,\n"
        "       substr(m.descricao, 1, 15) AS marca, e.numero_placa, e.uf_placa, e.placa_carreta\n"
        "  FROM erp_fro.equipamento e LEFT JOIN erp_fro.marca m ON m.codigo_marca = e.codigo_marca\n"
        " WHERE e.codigo_equipamento = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsLargeInt(codigo);
    q.Open();
    if (q.Eof() || q.FieldByName(QStringLiteral("DESCRICAO"))->AsString().isEmpty()) {
        MessageDlg(U("O veículo informado não existe cadastrado no módulo patrimonial!"), mtError, {mbOK});
        HabilitaBotoesVeiculo(true);
        DBEdit22->SetFocus();
        return;
    }
    Campo("DESCRICAO_VEICULO")->SetAsString(q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    Campo("MARCA_VEICULO")->SetAsString(q.FieldByName(QStringLiteral("MARCA"))->AsString());
    Campo("PLACA")->SetAsString(q.FieldByName(QStringLiteral("NUMERO_PLACA"))->AsString());
    Campo("UF_PLACA_V")->SetAsString(q.FieldByName(QStringLiteral("UF_PLACA"))->AsString());
    Campo("PLACA_CARRETA")->SetAsString(q.FieldByName(QStringLiteral("PLACA_CARRETA"))->AsString());
    HabilitaBotoesVeiculo(false);
}

void TF_Fretes_CTRC_Detalhe::HabilitaBotoesVeiculo(bool habilita)
{
    for (TDBEdit *e : {DBEditMarca, DBEditPlaca, DBEditUFPlaca, DBEditCarreta})
        e->SetEnabled(habilita);
}

void TF_Fretes_CTRC_Detalhe::Pesquisa(TDBEdit *campo)
{
    struct Consulta {
        QString sql;
        int resultado, busca;
        std::function<void()> saida;
    };
    const QString entidades = QStringLiteral(
        "SELECT e.id_entidade AS \"Entidade\", e.nome AS \"Razão Social\", e.fantasia AS \"Fantasia\",\n"
        "       e.cpf_cnpj AS \"CPF / CNPJ\" FROM erp_ven.entidade e WHERE e.ativa = 1 ORDER BY 2");
    const QString cidades = QStringLiteral(
        "SELECT id_cidade AS \"Código\", descricao AS \"Cidade\", uf AS \"UF\" FROM erp_fin.cidade ORDER BY 2");
    Consulta c;
    TValoresParametros parametros;
    if (campo == DBNumEdit6)
        c = {entidades, 1, 2, [this] { RemetenteExit(); }};
    else if (campo == DBNumEdit8)
        c = {entidades, 1, 2, [this] { DestinatarioExit(); }};
    else if (campo == DBEditConsignatario)
        c = {entidades, 1, 2, [this] { ConsignatarioExit(); }};
    else if (campo == DBEditPropRemetente || campo == DBEditPropDestinatario) {
        const bool remetente = campo == DBEditPropRemetente;
        c = {QStringLiteral("SELECT p.descricao AS \"Propriedade\", ci.descricao AS \"Cidade\", ci.uf AS \"UF\",\n"
                            "       p.id_propriedade AS \"Código\" FROM erp_pec.propriedade_rural p\n"
                            "  LEFT JOIN erp_fin.cep ce ON ce.cep = p.cep LEFT JOIN erp_fin.cidade ci ON ci.id_cidade = ce.codigo_cidade\n"
                            " WHERE p.id_entidade = :ENTIDADE ORDER BY 1, 2"),
             4, 1, [this, remetente] { PropriedadeExit(remetente); }};
        parametros = {{QStringLiteral("ENTIDADE"),
                       Campo(remetente ? "ID_ENTIDADE_REMETENTE" : "ID_ENTIDADE_DESTINATARIO")->AsLargeInt()}};
    } else if (campo == DBNumEdit20 || campo == DBNumEdit21)
        c = {cidades, 1, 2, {}};
    else if (campo == DBNumEdit9)
        c = {QStringLiteral("SELECT id_natureza_carga AS \"Código\", descricao AS \"Descrição\" FROM erp_pec.natureza_carga\n"
                            " WHERE coalesce(situacao, ' ') <> 'I' ORDER BY 1"),
             1, 2, [this] { NaturezaCargaExit(); }};
    else if (campo == DBNumEditPreco) {
        c = {QStringLiteral("SELECT id_preco_frete AS \"Código\", complemento_cidade AS \"Descrição\",\n"
                            "       CASE tipo_frete WHEN 1 THEN 'CARNE' WHEN 2 THEN 'FARINHA' WHEN 3 THEN 'SEBO' END AS \"Tipo Frete\"\n"
                            "  FROM erp_pec.preco_frete WHERE codigo_empresa = :EMPRESA ORDER BY complemento_cidade, tipo_frete"),
             1, 2, [this] { PrecoFreteExit(); }};
        parametros = {{QStringLiteral("EMPRESA"), Lista->EmpresaEscolhida()}};
    } else if (campo == DBEdit10)
        c = {QStringLiteral("SELECT descricao AS \"Nome\", codigo_natureza_operacao AS \"Código\" FROM erp_mat.natureza_operacao\n"
                            " WHERE operacao = 'S' ORDER BY 1"),
             2, 1, {}};
    else if (campo == DBEdit23)
        c = {QStringLiteral("SELECT descricao AS \"descrição\", codigo_situacao_tributaria AS \"Código\"\n"
                            "  FROM erp_fis.situacao_tributaria ORDER BY 1"),
             2, 1, {}};
    else if (campo == DBEdit22)
        c = {QStringLiteral("SELECT substr(erp_fro.descricao_equipamento(codigo_equipamento), 1, 30) AS \"Descrição\",\n"
                            "       codigo_equipamento AS \"Código\", numero_placa AS \"Placa\" FROM erp_fro.equipamento ORDER BY 2"),
             2, 3, [this] { VeiculoExit(); }};
    else
        return;
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QVariant escolhido = F_PesquisaGlobal2->Open(c.sql, c.resultado, c.busca, 1, pgWordSearch, parametros);
    if (!escolhido.isNull())
        campo->Field()->SetAsVariant(escolhido);
    if (campo == DBEdit23)
        SituacaoTributariaExit();
    else if (!escolhido.isNull() && c.saida)
        c.saida();
}

void TF_Fretes_CTRC_Detalhe::InsereObservacaoPadrao()
{
    const QString atual = Campo("OBSERVACAO")->AsString();
    if (atual.size() > 92) {
        MessageDlg(U("Não há espaço suficiente para colar a Observação padrão!!!"), mtCustom, {mbOK});
        return;
    }
    const QString padrao = Lista->Q_Parametros.IsEmpty() ? QString()
                                                          : Lista->Q_Parametros.FieldByName(QStringLiteral("OBSERVACAO_CTRC"))->AsString();
    Campo("OBSERVACAO")->SetAsString(atual.isEmpty() ? padrao : atual + QStringLiteral("\r\n") + padrao);
}

void TF_Fretes_CTRC_Detalhe::InsereCondicoesEspeciais()
{
    TQuery q(QStringLiteral("Q_ProdutosTransportados"));
    q.SQL.SetText(QStringLiteral(
        // The invoice's items as billing writes them and as a stand-alone invoice does.
        "SELECT DISTINCT trim(tc.descricao) AS tipo\n"
        "  FROM erp_mat.nota_saida ns\n"
        "  JOIN (SELECT ip.sequencial_nota_saida, ip.sequencial_produto FROM erp_ven.item_saida_produto ip\n"
        "        UNION SELECT i.sequencial_nota_saida, p2.sequencial_produto FROM erp_mat.item_nota_servico i\n"
        "                JOIN erp_ven.produto p2 ON p2.codigo_produto = i.codigo_produto::text) i\n"
        "    ON i.sequencial_nota_saida = ns.sequencial_nota_saida\n"
        "  JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto\n"
        "  JOIN erp_ven.tipo_conservacao tc ON tc.id_tipo_conservacao = p.id_tipo_conservacao\n"
        " WHERE ns.nota_saida = :NOTA AND trim(tc.descricao) IN ('RESFRIADO', 'CONGELADO')\n"
        " ORDER BY 1"));
    q.ParamByName(QStringLiteral("NOTA"))->SetAsVariant(Campo("NOTA_SAIDA_TRANSPORTADA")->AsVariant());
    q.Open();
    QString texto;
    if (!q.IsEmpty() && Campo("NOTA_PROPRIA")->AsInteger() == 1) {
        const QString tipo = q.Fields[0]->AsString();
        texto = tipo == QLatin1String("CONGELADO") ? QStringLiteral("MANTER CONGELADO DE -25C A -15C ")
                                                   : QStringLiteral("MANTER RESFRIADO DE 0C A 5C ");
    }
    TDataSet *r = Campo("OBSERVACAO")->DataSet();
    if (!(r->State() == dsInsert || r->State() == dsEdit))
        r->Edit();
    const QString atual = Campo("OBSERVACAO")->AsString();
    Campo("OBSERVACAO")->SetAsString(atual.isEmpty() ? texto : atual + QStringLiteral("\r\n") + texto);
}

void TF_Fretes_CTRC_Detalhe::UFPlacaExit()
{
    const QString uf = Campo("UF_PLACA_V")->AsString().trimmed();
    if (uf.isEmpty())
        return;
    if (RetornaCampo(QStringLiteral("erp_mat.estado"), QStringLiteral("nome"), QStringLiteral("uf"), uf).toString().isEmpty()) {
        MessageDlg(U("Unidade de Federação não localizada! Verifique se foi informada corretamente."), mtInformation, {mbOK});
        DBEditUFPlaca->SetFocus();
        Abort();
    }
}

// ---- carried invoices -----------------------------------------------------------------------------

void TF_Fretes_CTRC_Detalhe::B_AdicionaClick(TObject *)
{
    // The bill must exist in the database before its first carried invoice.
    if (Lista->Q_Fretes.State() == dsInsert || Lista->Q_Fretes.State() == dsEdit) {
        Grava();
        Lista->Q_Fretes.Edit();
    }
    F_Frete_CTRC_Nota->NovoRegistro(&Q_FreteCTRCNota);
    ReabreNotas();
}

void TF_Fretes_CTRC_Detalhe::B_AlteraNotaClick(TObject *)
{
    if (Q_FreteCTRCNota.IsEmpty())
        return;
    F_Frete_CTRC_Nota->AlteraRegistro(&Q_FreteCTRCNota);
    ReabreNotas();
}

void TF_Fretes_CTRC_Detalhe::B_ExcluiNotaClick(TObject *)
{
    if (Q_FreteCTRCNota.IsEmpty())
        return;
    F_Frete_CTRC_Nota->ExcluiRegistro(&Q_FreteCTRCNota);
    ReabreNotas();
}

// ---- TF_Frete_CTRC_Nota -----------------------------------------------------------------------------

TF_Frete_CTRC_Nota::TF_Frete_CTRC_Nota(QObject *AOwner, TF_Fretes_CTRC_Detalhe *editor) : TF_DetailGrid2(AOwner), Editor(editor)
{
    SetName(QStringLiteral("F_Frete_CTRC_Nota"));
    SetCaption(QStringLiteral("Frete CTRC - Notas Fiscais Transportadas"));
    TDataSource *ds = &editor->DS_Frete_CTRC_Nota;
    auto *f = new QFormLayout;
    auto edit = [&](const char *nome, const char *campo, const char *rotulo) {
        auto *e = new TDBEdit(this, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        f->addRow(U(rotulo), e);
        return e;
    };
    RadioEspecie = new TDBRadioGroup(this, QStringLiteral("RadioEspecie"), QStringLiteral("  Espécie  "));
    RadioEspecie->Items->Add(QStringLiteral("NFe"));
    RadioEspecie->Values->Add(QStringLiteral("55"));
    RadioEspecie->Items->Add(QStringLiteral("NF Modelo 1A"));
    RadioEspecie->Values->Add(QStringLiteral("1A"));
    RadioEspecie->SetColumns(2);
    RadioEspecie->SetDataSource(ds);
    RadioEspecie->SetDataField(QStringLiteral("MODELO_NF"));
    f->addRow(RadioEspecie);
    CheckPropria = new TDBCheckBox(this, QStringLiteral("CheckPropria"));
    CheckPropria->SetCaption(U("Nota Fiscal Própria"));
    CheckPropria->SetDataSource(ds);
    CheckPropria->SetDataField(QStringLiteral("NOTA_FISCAL_PROPRIA"));
    CheckPropria->SetValueChecked(QStringLiteral("1"));
    CheckPropria->SetValueUnchecked(QStringLiteral("0"));
    f->addRow(CheckPropria);
    EditDocumento = edit("EditDocumento", "NUMERO_DOCUMENTO", "Documento");
    LblChave = new TLabel(this, QStringLiteral("LblChave"));
    f->addRow(QStringLiteral("Chave"), LblChave);
    EditChave = edit("EditChave", "CHAVE_ACESSO_NFE", "Chave Acesso NFe");
    EditSerie = edit("EditSerie", "SERIE", "Série");
    EditEmissao = edit("EditEmissao", "DATA_EMISSAO", "Data Emissão");
    EditCfop = edit("EditCfop", "CODIGO_NATUREZA_OPERACAO", "CFOP");
    EditBase = edit("EditBase", "BASE_CALCULO_ICMS", "BC Cálculo ICMS");
    EditIcms = edit("EditIcms", "VALOR_ICMS", "ICMS");
    EditBaseSt = edit("EditBaseSt", "BASE_CALCULO_ICMS_ST", "BC Cálculo ICMS ST");
    EditIcmsSt = edit("EditIcmsSt", "VALOR_ICMS_ST", "ICMS ST");
    EditProdutos = edit("EditProdutos", "VALOR_PRODUTOS", "Total Produtos");
    EditTotal = edit("EditTotal", "VALOR_TOTAL_NF", "Total NF");
    ClientLayout()->addLayout(f);
    EditDocumento->OnExit = [this](TObject *) { DocumentoExit(); };
    FirstTabField = RadioEspecie;
}

void TF_Frete_CTRC_Nota::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    LblChave->SetCaption(Editor->Q_FreteCTRCNota.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString());
}

void TF_Frete_CTRC_Nota::FormClose(TObject *Sender, TCloseAction &Action)
{
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action != caNone)
        Editor->ReabreNotas();
}

// The key of the own invoice: through its outgoing invoice when the lookup linked one, else by
// number among the documents of the bill's company.
void TF_Frete_CTRC_Nota::DocumentoExit()
{
    TQuery &n = Editor->Q_FreteCTRCNota;
    if (n.FieldByName(QStringLiteral("NOTA_FISCAL_PROPRIA"))->AsInteger() != 1 || n.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->IsNull())
        return;
    TQuery q;
    if (!n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->IsNull()) {
        q.SQL.SetText(QStringLiteral("SELECT chave_acesso FROM erp_nfe.nota_fiscal WHERE sequencial_nota = :NOTA"));
        q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
    } else {
        q.SQL.SetText(QStringLiteral("SELECT chave_acesso FROM erp_nfe.nota_fiscal WHERE numero_documento = :NUMERO\n"
                                     "   AND codigo_empresa = :EMPRESA ORDER BY id_nota_fiscal LIMIT 1"));
        q.ParamByName(QStringLiteral("NUMERO"))->SetAsLargeInt(n.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsLargeInt());
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(Editor->Lista->EmpresaEscolhida());
    }
    q.Open();
    const QString chave = q.Eof() ? QString() : q.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
    LblChave->SetCaption(chave);
    n.FieldByName(QStringLiteral("CHAVE_ACESSO"))->SetAsString(chave);
}
