#include "U_Fretes_CTRC.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "ToolEdit.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_Fretes_CTRC_Detalhe.h"
#include "U_Fretes_CTRC_Sql.h"
#include "U_Fretes_CTRC_Titulo.h"
#include "U_ManifestoCarga.h"

#include <QApplication>
#include <QHBoxLayout>

QPointer<TF_Fretes_CTRC> F_Fretes_CTRC;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }
const char *const kSelecioneFretes = "ATENÇÃO: É necessário selecionar o(s) frete(s) !";

// A refusal of the checks before a bill is posted: the message, the editor's page and field, and
// the silent end of the post.
[[noreturn]] void Recusa(const QString &mensagem, int pagina, const char *campo, TMsgDlgType tipo = mtInformation)
{
    MessageDlg(mensagem, tipo, {mbOK});
    if (F_Fretes_CTRC && F_Fretes_CTRC->F_Fretes_CTRC_Detalhe)
        F_Fretes_CTRC->F_Fretes_CTRC_Detalhe->MostraCampo(pagina, QString::fromLatin1(campo));
    Abort();
}

}  // namespace

TF_Fretes_CTRC::TF_Fretes_CTRC(QObject *AOwner) : TF_EntryGrid2(AOwner)
{
    SetName(QStringLiteral("F_Fretes_CTRC"));
    SetCaption(U("Conhecimento de Transportes Rodoviário de Cargas"));
    resize(1100, 600);

    Q_Fretes.SetName(QStringLiteral("Q_Fretes"));
    Q_Fretes.SQL.SetText(frete::sql::kFretes);
    Q_Fretes.SetCachedUpdates(true);
    upd_Fretes.InsertSQL.SetText(frete::sql::kInsereFrete);
    upd_Fretes.ModifySQL.SetText(frete::sql::kAlteraFrete);
    upd_Fretes.DeleteSQL.SetText(frete::sql::kExcluiFrete);
    Q_Fretes.SetUpdateObject(&upd_Fretes);
    DS_Fretes.SetDataSet(&Q_Fretes);
    Q_Fretes.AfterInsert = [this](TDataSet *d) { Q_FretesAfterInsert(d); };
    Q_Fretes.BeforePost = [this](TDataSet *d) { Q_FretesBeforePost(d); };
    Q_Fretes.AfterScroll = [this](TDataSet *d) { Q_FretesAfterScroll(d); };
    Q_Fretes.AfterOpen = [this](TDataSet *d) { Q_FretesAfterScroll(d); };

    Q_Empresa.SQL.SetText(QStringLiteral(
        "/*PRG# 14960*/ SELECT e.codigo_empresa, '(' || erp.codigo_empresa_texto(e.codigo_empresa) || ') ' || e.razao_social AS razao_social,\n"
        "       e.uf, e.cidade, e.ramo_atividade\n"
        "  FROM erp_fis.empresa e WHERE erp.permissao_empresa(e.codigo_empresa) = 1 ORDER BY 2"));
    DS_Empresa.SetDataSet(&Q_Empresa);
    Q_Parametros.SQL.SetText(QStringLiteral(
        "/*PRG# 14960*/ SELECT p.fornecedor_titulo_frete, fo.id_entidade, p.serie, p.observacao_ctrc, p.icms_pago_tomador,\n"
        "       p.especie_nota_frete, p.serie_nota_frete, p.controla_ctrc_empresa, p.utiliza_cte,\n"
        "       p.identificacao_ambiente_cte, p.serie_cte\n"
        "  FROM erp_ven.parametros p JOIN erp_mat.fornecedor fo ON fo.codigo_fornecedor = p.fornecedor_frete\n"
        " WHERE p.codigo_empresa = :CODIGO_EMPRESA"));
    Q_PropriedadeRural.SQL.SetText(QStringLiteral(
        "/*PRG# 14960*/ SELECT p.descricao AS \"Propriedade\", c.descricao AS \"Cidade\", c.uf AS \"UF\",\n"
        "       p.endereco || ' ' || p.numero AS \"Endereco\", p.inscricao_produtor AS \"Inscricao\",\n"
        "       coalesce(p.cnpj, e.cpf_cnpj) AS \"CPF\"\n"
        "  FROM erp_pec.propriedade_rural p\n"
        "  LEFT JOIN erp_ven.entidade e ON e.id_entidade = p.id_entidade\n"
        "  LEFT JOIN erp_fin.cep ce ON ce.cep = p.cep\n"
        "  LEFT JOIN erp_fin.cidade c ON c.id_cidade = ce.codigo_cidade\n"
        " WHERE p.id_propriedade = :PROPRIEDADE ORDER BY 1, 2"));
    Q_Relatorio.SQL.SetText(QStringLiteral(
        "/*PRG# 14960*/ SELECT f.numero_ctrc, 'U' AS serie_conhecimento, ns.nota_saida, ns.serie AS serie_nota,\n"
        "       ns.valor_total, f.placa, m.numero_manifesto, m.id_manifesto_carga, m.observacao,\n"
        "       cl.razao_social AS cliente, e.razao_social AS empresa, e.cidade AS cidade_empresa\n"
        "  FROM erp_pec.manifesto_carga m\n"
        "  JOIN erp_pec.item_manifesto_carga i ON i.id_manifesto_carga = m.id_manifesto_carga\n"
        "  JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = i.sequencial_nota_saida\n"
        "  JOIN erp_fis.empresa e ON e.codigo_empresa = ns.codigo_empresa\n"
        "  JOIN erp_fin.cliente cl ON cl.codigo_cliente = ns.codigo_cliente\n"
        "  JOIN erp_pec.frete_ctrc f ON f.id_frete_ctrc = m.id_frete_ctrc\n"
        " WHERE m.id_frete_ctrc = :ID_FRETE_CTRC\n"
        " ORDER BY m.numero_manifesto, i.id_item_manifesto_carga"));

    // Printers as the forms are set up: the bill on a 48 x 100 page at 10 cpi, the manifest on
    // 51 x 170 at 20 cpi in bold, shown in the preview.
    RDprint1.TamanhoQteLinhas = 48;
    RDprint1.TamanhoQteColunas = 100;
    RDprint1.TamanhoQteLPP = TLPP::Seis;
    RDprint1.FonteTamanhoPadrao = TFonteTamanho::S10cpp;
    RDprint1.TitulodoRelatorio = U("Emissão dos Fretes");
    RDprint1.CaptionSetup = U("Configuração");
    RDprint1.MostrarProgresso = true;
    RDprint.TamanhoQteLinhas = 51;
    RDprint.TamanhoQteColunas = 170;
    RDprint.TamanhoQteLPP = TLPP::Seis;
    RDprint.FonteTamanhoPadrao = TFonteTamanho::S20cpp;
    RDprint.FonteEstiloPadrao = TEstilos{TEstilo::negrito};
    RDprint.OpcoesPreview.Preview = true;
    RDprint.OpcoesPreview.BotaoImprimir = TBotaoPreview::Invisivel;
    RDprint.TitulodoRelatorio = QStringLiteral("Gerado por RDprint");
    RDprint.MostrarProgresso = true;

    B_Visualiza = new TSpeedButton(ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"));
    B_Cancela = new TSpeedButton(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancelar"));
    B_Libera = new TSpeedButton(ToolBar1, QStringLiteral("B_Libera"), QStringLiteral("&Liberar"));
    SpeedButton1 = new TSpeedButton(ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("&Manifesto"));
    SpeedButton2 = new TSpeedButton(ToolBar1, QStringLiteral("SpeedButton2"), QStringLiteral("&Imprime Manifesto"));
    SpeedButton2->SetHint(U("Imprime relatório de conferência"));
    b_liberar_emissao = new TSpeedButton(ToolBar1, QStringLiteral("b_liberar_emissao"), U("Libera&r p/ Emissão"));
    b_liberar_emissao->SetVisible(false);
    B_Print->SetHint(QStringLiteral("Imprime o Frete"));
    B_Print->SetEnabled(true);

    B_Novo->OnClick = Handler(this, &TF_Fretes_CTRC::B_NovoClick);
    B_Visualiza->OnClick = Handler(this, &TF_Fretes_CTRC::B_PrintClick);
    B_Cancela->OnClick = Handler(this, &TF_Fretes_CTRC::B_CancelaClick);
    B_Libera->OnClick = Handler(this, &TF_Fretes_CTRC::B_LiberaClick);
    SpeedButton1->OnClick = Handler(this, &TF_Fretes_CTRC::SpeedButton1Click);
    SpeedButton2->OnClick = Handler(this, &TF_Fretes_CTRC::SpeedButton2Click);
    b_liberar_emissao->OnClick = Handler(this, &TF_Fretes_CTRC::b_liberar_emissaoClick);

    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new TLabel(this, QStringLiteral("Label1"), QStringLiteral("Empresa")));
    DBLookupComboBox1 = new TDBLookupComboBox(this, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->SetListSource(&DS_Empresa);
    DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    DBLookupComboBox1->setMinimumWidth(300);
    DBLookupComboBox1->OnChange = [this](TObject *) {
        if (isVisible()) {
            AbreParametros();
            FiltrarTipo();
        }
    };
    filtro->addWidget(DBLookupComboBox1);
    filtro->addWidget(new TLabel(this, QStringLiteral("Label2"), QStringLiteral("Período")));
    AdrockDateTimeEdit1 = new TDateEdit(this, QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit2 = new TDateEdit(this, QStringLiteral("AdrockDateTimeEdit2"));
    AdrockDateTimeEdit2->OnExit = [this](TObject *) { FiltrarTipo(); };
    filtro->addWidget(AdrockDateTimeEdit1);
    filtro->addWidget(AdrockDateTimeEdit2);
    auto caixa = [&](TCheckBox *&c, const char *nome, const char *rotulo, bool marcada) {
        c = new TCheckBox(this, QString::fromLatin1(nome));
        c->SetCaption(QString::fromLatin1(rotulo));
        c->SetChecked(marcada);
        c->OnClick = [this](TObject *) { FiltrarTipo(); };
        filtro->addWidget(c);
    };
    caixa(cbPendentes, "cbPendentes", "Pendentes", true);
    caixa(cbImpressos, "cbImpressos", "Impressos", false);
    caixa(cbCancelados, "cbCancelados", "Cancelados", false);
    filtro->addStretch(1);
    ClientLayout()->addLayout(filtro);

    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(&DS_Fretes);
    DBGrid1->SetReadOnly(true);
    const std::pair<const char *, const char *> colunas[] = {
        {"NUMERO_CTRC", "Número"}, {"DATA_EMISSAO", "Emissão"}, {"NOME_REMETENTE", "Remetente"},
        {"NOME_DESTINATARIO", "Destinatário"}, {"PESO_FRETE", "Peso Frete"}, {"VALOR_TOTAL", "Valor Total"},
        {"PAGO_PAGAR", "Tipo"}, {"SEQUENCIAL_ROMANEIO", "Romaneio"}};
    for (const auto &[campo, titulo] : colunas)
        DBGrid1->AddColumn(QString::fromLatin1(campo), U(titulo));
    // Selected rows in white on navy; the others blue when pending, black when printed, red otherwise.
    DBGrid1->OnGetCellColors = [this](TObject *, int linha, TColumn *, TColor &fundo, TColor &fonte) {
        if (Selecionado(DBGrid1->ValueAt(linha, QStringLiteral("ID_FRETE_CTRC")).toLongLong())) {
            fundo = clNavy;
            fonte = clWhite;
            return;
        }
        const QString s = DBGrid1->ValueAt(linha, QStringLiteral("SITUACAO")).toString();
        fonte = s == QLatin1String("P") ? clBlue : s == QLatin1String("I") ? clBlack : clRed;
    };
    DBGrid1->OnCellClick = [this](TColumn *) {
        if (Q_Fretes.IsEmpty())
            return;
        const qint64 id = Q_Fretes.FieldByName(QStringLiteral("ID_FRETE_CTRC"))->AsLargeInt();
        if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
            if (!Selecionados.removeAll(id))
                Selecionados << id;
        } else {
            Selecionados = {id};
        }
        DBGrid1->viewport()->update();
    };
    DBGrid1->OnDblClick = [this](TObject *s) {
        if (B_Altera->Enabled())
            B_AlteraClick(s);
    };
    DBGrid1->OnTitleClick = [this](TColumn *c) { OnCliqueTitulo(c); };
    ClientLayout()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    NovoManifesto = &frete::NovoManifestoFrete;
}

TF_Fretes_CTRC::~TF_Fretes_CTRC()
{
    DBGrid1->SetDataSource(nullptr);
    DBLookupComboBox1->SetListSource(nullptr);
}

void TF_Fretes_CTRC::FormCreate(TObject *Sender)
{
    TF_EntryGrid2::FormCreate(Sender);
    MainTable = &Q_Fretes;
    editar_frete = false;
}

void TF_Fretes_CTRC::FormShow(TObject *Sender)
{
    // The list opens through FiltrarTipo, once the filter holds its values.
    if (!editar_frete) {
        Q_Fretes.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(EmpresaAtual().toInt());
        Q_Fretes.ParamByName(QStringLiteral("PENDENTES"))->SetAsString(QStringLiteral("P"));
        Q_Fretes.ParamByName(QStringLiteral("IMPRESSOS"))->SetAsString(QStringLiteral(" "));
        Q_Fretes.ParamByName(QStringLiteral("CANCELADOS"))->SetAsString(QStringLiteral(" "));
        const TDateTime hoje = DateOf(DataHoraServidor());
        Q_Fretes.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(hoje);
        Q_Fretes.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(hoje);
    }
    TF_EntryGrid2::FormShow(Sender);
    Q_Empresa.Close();
    Q_Empresa.Open();
    if (!editar_frete) {
        DBLookupComboBox1->SetKeyValue(EmpresaAtual());
        const TDateTime hoje = DateOf(DataHoraServidor());
        AdrockDateTimeEdit1->SetDate(hoje);
        AdrockDateTimeEdit2->SetDate(hoje);
    }
    AbreParametros();
    FiltrarTipo();
}

int TF_Fretes_CTRC::EmpresaEscolhida() const { return DBLookupComboBox1->KeyValue().toInt(); }

int TF_Fretes_CTRC::Parametro(const char *coluna) const
{
    if (!Q_Parametros.Active() || Q_Parametros.IsEmpty())
        return 0;
    return const_cast<TQuery &>(Q_Parametros).FieldByName(QString::fromLatin1(coluna))->AsInteger();
}

void TF_Fretes_CTRC::AbreParametros()
{
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaEscolhida());
    Q_Parametros.Open();
    b_liberar_emissao->SetVisible(Parametro("UTILIZA_CTE") == 1);
    AtualizaBotoes();
}

void TF_Fretes_CTRC::FiltrarTipo()
{
    Q_Fretes.Close();
    Q_Fretes.ParamByName(QStringLiteral("PENDENTES"))->SetAsString(cbPendentes->Checked() ? QStringLiteral("P") : QStringLiteral(" "));
    Q_Fretes.ParamByName(QStringLiteral("IMPRESSOS"))->SetAsString(cbImpressos->Checked() ? QStringLiteral("I") : QStringLiteral(" "));
    Q_Fretes.ParamByName(QStringLiteral("CANCELADOS"))->SetAsString(cbCancelados->Checked() ? QStringLiteral("C") : QStringLiteral(" "));
    Q_Fretes.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(EmpresaEscolhida());
    Q_Fretes.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(AdrockDateTimeEdit1->Date());
    Q_Fretes.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(AdrockDateTimeEdit2->Date());
    Q_Fretes.Open();
    // Bills no longer listed leave the selection.
    QList<qint64> listados;
    for (int r = 0; r < Q_Fretes.RecordCount(); ++r)
        listados << DBGrid1->ValueAt(r, QStringLiteral("ID_FRETE_CTRC")).toLongLong();
    Selecionados.removeIf([&](qint64 id) { return !listados.contains(id); });
    AtualizaBotoes();
}

bool TF_Fretes_CTRC::VaiPara(qint64 id)
{
    return Q_Fretes.Locate(QStringLiteral("ID_FRETE_CTRC"), id);
}

QList<qint64> TF_Fretes_CTRC::FretesSelecionados() const { return Selecionados; }

void TF_Fretes_CTRC::AtualizaBotoes()
{
    const bool vazio = !Q_Fretes.Active() || Q_Fretes.IsEmpty();
    const QString s = vazio ? QString() : Q_Fretes.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    B_Exclui->SetEnabled(!NO_Delete && s == QLatin1String("P"));
    if (b_liberar_emissao->Visible()) {
        const bool liberado = !vazio && Q_Fretes.FieldByName(QStringLiteral("LIBERADO"))->AsInteger() == 1;
        b_liberar_emissao->SetCaption(liberado ? U("Libera&r p/ Alteração") : U("Libera&r p/ Emissão"));
        b_liberar_emissao->SetEnabled(true);
    }
    const bool cte = Parametro("UTILIZA_CTE") == 1;
    const bool producao = cte && Parametro("IDENTIFICACAO_AMBIENTE_CTE") == 1;
    if (!producao) {
        B_Print->SetEnabled(s == QLatin1String("P"));
        B_Libera->SetEnabled(!vazio && s != QLatin1String("P"));
        B_Cancela->SetEnabled(s == QLatin1String("I"));
        SpeedButton1->SetEnabled(s == QLatin1String("I"));
        SpeedButton2->SetEnabled(s == QLatin1String("I"));
        B_Visualiza->SetEnabled(!cte);
    } else {
        for (TSpeedButton *b : {B_Visualiza, B_Cancela, B_Libera, SpeedButton1, SpeedButton2})
            b->SetEnabled(false);
    }
}

void TF_Fretes_CTRC::Q_FretesAfterScroll(TDataSet *) { AtualizaBotoes(); }

QString TF_Fretes_CTRC::MensagemSemSelecao() const { return U(kSelecioneFretes); }

// ---- new, change and delete -------------------------------------------------------------------

void TF_Fretes_CTRC::B_NovoClick(TObject *)
{
    F_Fretes_CTRC_Detalhe = CreateForm<TF_Fretes_CTRC_Detalhe>(this, this);
    struct Libera {
        TF_Fretes_CTRC *f;
        ~Libera()
        {
            if (f->F_Fretes_CTRC_Detalhe)
                f->F_Fretes_CTRC_Detalhe->Free();
        }
    } libera{this};
    F_Fretes_CTRC_Detalhe->NovoRegistro(&Q_Fretes);
}

void TF_Fretes_CTRC::B_AlteraClick(TObject *Sender)
{
    TF_EntryGrid2::B_AlteraClick(Sender);
    if (Q_Fretes.IsEmpty())
        return;
    F_Fretes_CTRC_Detalhe = CreateForm<TF_Fretes_CTRC_Detalhe>(this, this);
    struct Libera {
        TF_Fretes_CTRC *f;
        ~Libera()
        {
            if (f->F_Fretes_CTRC_Detalhe)
                f->F_Fretes_CTRC_Detalhe->Free();
        }
    } libera{this};
    F_Fretes_CTRC_Detalhe->AlteraRegistro(&Q_Fretes);
}

void TF_Fretes_CTRC::B_ExcluiClick(TObject *Sender)
{
    TF_EntryGrid2::B_ExcluiClick(Sender);
    ExcluirFretes();
}

// Each selected pending bill is deleted and committed on its own; an error rolls back the bill
// being deleted and stops, the bills before it stay deleted.
void TF_Fretes_CTRC::ExcluirFretes()
{
    const QList<qint64> fretes = FretesSelecionados();
    if (fretes.isEmpty()) {
        MessageDlg(MensagemSemSelecao(), mtInformation, {mbOK});
        Abort();
    }
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    for (qint64 id : fretes) {
        if (!VaiPara(id))
            continue;
        if (Q_Fretes.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("P"))
            continue;  // only pending bills are deleted
        db->StartTransaction();
        try {
            Q_Fretes.Delete();
            Q_Fretes.ApplyUpdates();
            db->Commit();
            Q_Fretes.CommitUpdates();
        } catch (...) {
            db->Rollback();
            Q_Fretes.CancelUpdates();
            throw;
        }
        Selecionados.removeAll(id);
    }
    FiltrarTipo();
}

// ---- a new bill and the checks before it is posted ------------------------------------------------

void TF_Fretes_CTRC::Q_FretesAfterInsert(TDataSet *DataSet)
{
    auto F = [DataSet](const char *n) { return DataSet->FieldByName(QString::fromLatin1(n)); };
    F("NOTA_PROPRIA")->SetAsInteger(1);
    F("PROPRIEDADE_RURAL_REMETENTE")->SetAsInteger(0);
    F("PROPRIEDADE_RURAL_DESTINATARIO")->SetAsInteger(0);
    F("TIPO_VIAGEM")->SetAsString(QStringLiteral("I"));
    F("TIPO_CONHECIMENTO")->SetAsString(QStringLiteral("N"));
    F("SITUACAO_CTE")->SetAsString(QStringLiteral("D"));
    F("SITUACAO")->SetAsString(QStringLiteral("P"));
    F("TIPO_SERVICO")->SetAsInteger(0);
    F("TIPO_FRETE")->SetAsString(QStringLiteral("P"));
    for (const char *c : {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS", "VALOR_TOTAL",
                          "BASE_CALCULO", "ALIQUOTA", "VALOR_ICMS", "CODIGO_FRETE", "LIBERADO"})
        F(c)->SetAsInteger(0);
}

void TF_Fretes_CTRC::Q_FretesBeforePost(TDataSet *DataSet)
{
    auto F = [DataSet](const char *n) { return DataSet->FieldByName(QString::fromLatin1(n)); };
    auto vazio = [&](const char *n) { return F(n)->IsNull() || F(n)->AsString().trimmed().isEmpty(); };
    auto zero = [&](const char *n) { return F(n)->IsNull() || F(n)->AsFloat() == 0; };
    using D = TF_Fretes_CTRC_Detalhe;
    if (F("DATA_RETORNO")->IsNull())
        F("DATA_RETORNO")->SetAsDateTime(F("DATA_EMISSAO")->AsDateTime());
    if (vazio("NUMERO_CTRC"))
        Recusa(U("É necessário Informar o número CTRC!"), D::PaginaCTRC, "DBEdit1");
    if (F("DATA_EMISSAO")->IsNull())
        Recusa(U("É necessário Informar a data de Emissão!"), D::PaginaCTRC, "AdrockDBDateTimeEdit1");
    if (Parametro("UTILIZA_CTE") == 1) {
        if (vazio("ID_CIDADE_COLETA"))
            Recusa(U("É necessário Informar o Local de Coleta!"), D::PaginaDadosAdicionais, "DBNumEdit20");
        if (vazio("TOTAL_FATURA"))
            Recusa(U("É necessário Informar o Valor da Fatura!"), D::PaginaNotaTransportada, "DBNumEdit4");
        if (vazio("ID_CIDADE_ENTREGA"))
            Recusa(U("É necessário Informar o Local da Entrega!"), D::PaginaDadosAdicionais, "DBNumEdit21");
        if (vazio("ID_ENTIDADE_REMETENTE"))
            Recusa(U("É necessário Informar dados do Remetente!"), D::PaginaCTRC, "DBNumEdit6");
        if (vazio("ID_ENTIDADE_DESTINATARIO"))
            Recusa(U("É necessário Informar dados do Destinatário!"), D::PaginaCTRC, "DBNumEdit8");
        if (vazio("SITUACAO_TRIBUTACAO_ICMS"))
            Recusa(U("É necessário Informar a Situação Tributária do ICMS!"), D::PaginaCTRC, "DBEdit23");
        const QVariant reducao = RetornaCampo(QStringLiteral("erp_fis.situacao_tributaria"), QStringLiteral("codigo_tipo_reducao"),
                                              QStringLiteral("codigo_situacao_tributaria"), F("SITUACAO_TRIBUTACAO_ICMS")->AsString());
        if (reducao.toInt() != 0 && zero("ALIQUOTA_REDUCAO"))
            Recusa(U("É necessário informar o campo Alíquota de Redução!"), D::PaginaCTRC, "DBNumEdit3");
        if (vazio("CODIGO_NATUREZA_OPERACAO"))
            Recusa(U("É necessário Informar o CFOP."), D::PaginaCTRC, "DBEdit10");
        if (F("QUEMPAGA")->IsNull())
            Recusa(U("É necessário Informar o campo Quem Paga do Frete!"), D::PaginaCTRC, "DBRadioGroup1");
        if (vazio("CODIGO_VEICULO"))
            Recusa(U("É necessário Informar o campo Código Veículo!"), D::PaginaCTRC, "DBEdit22");
        if (RetornaCampo(QStringLiteral("erp_fis.situacao_tributaria"), QStringLiteral("codigo_situacao_tributaria"),
                         QStringLiteral("codigo_situacao_tributaria"), F("SITUACAO_TRIBUTACAO_ICMS")->AsString())
                .isNull())
            Recusa(U("Situação Tributária ICMS inexistente !"), D::PaginaCTRC, "DBEdit23", mtError);
    }
    F("OBSERVACAO")->SetAsString(F("OBSERVACAO")->AsString().toUpper());
    F("CODIGO_EMPRESA")->SetAsInteger(EmpresaEscolhida());
    if (DataSet->State() != dsInsert) {
        F("USUARIO_ALTERACAO")->SetAsString(UsuarioAtual());
        F("ALTERADO")->SetAsInteger(1);
    }
    if (zero("ID_ENTIDADE_REMETENTE"))
        Recusa(U("O campo Entidade do Remetente não foi informado!"), D::PaginaCTRC, "DBNumEdit6");
    if (zero("ID_ENTIDADE_DESTINATARIO"))
        Recusa(U("O campo Entidade do Destinatário não foi informado!"), D::PaginaCTRC, "DBNumEdit8");
    if (zero("ID_NATUREZA_CARGA"))
        Recusa(U("O campo Natureza Carga não foi informado!"), D::PaginaNotaTransportada, "DBNumEdit9");
    if (zero("ID_CIDADE_COLETA"))
        Recusa(U("O campo Local de Coleta não foi informado!"), D::PaginaDadosAdicionais, "DBNumEdit20");
    if (zero("ID_CIDADE_ENTREGA"))
        Recusa(U("O campo Local de Entrega não foi informado!"), D::PaginaDadosAdicionais, "DBNumEdit21");
    if (vazio("CODIGO_NATUREZA_OPERACAO"))
        Recusa(U("O campo CFOP não foi informado!"), D::PaginaCTRC, "DBEdit10");
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral("/*PRG# 14960*/ SELECT 1 FROM erp_mat.natureza_operacao\n"
                                     " WHERE codigo_natureza_operacao = trunc(CAST(:CFOP AS numeric)) AND operacao = 'S'"));
        q.ParamByName(QStringLiteral("CFOP"))->SetAsString(F("CODIGO_NATUREZA_OPERACAO")->AsString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
        q.Open();
        if (q.Eof())
            Recusa(U("Natureza de Operação inexistente !"), D::PaginaCTRC, "DBEdit10", mtError);
    }
    if (!vazio("ID_VIAGEM_TRANSPORTADORA")) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("/*PRG# 5129*/ SELECT 1 FROM erp_ven.viagem_transportadora v\n"
                                     " WHERE v.id_viagem_transportadora = :VIAGEM AND v.codigo_motorista = :MOTORISTA\n"
                                     "   AND v.placa_veiculo = :PLACA"));
        q.ParamByName(QStringLiteral("VIAGEM"))->SetAsLargeInt(F("ID_VIAGEM_TRANSPORTADORA")->AsLargeInt());
        q.ParamByName(QStringLiteral("MOTORISTA"))->SetAsLargeInt(F("CODIGO_MOTORISTA")->AsLargeInt());
        q.ParamByName(QStringLiteral("PLACA"))->SetAsString(F("PLACA")->AsString());
        q.Open();
        if (q.Eof() && MessageDlg(U("Esta viagem não possui a mesma placa e motorista informados no CTRC. Deseja Continuar? "),
                                  mtConfirmation, {mbYes, mbNo}) != mrYes)
            Abort();
    }
    if (Parametro("UTILIZA_CTE") == 1 && !vazio("CODIGO_VEICULO")) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT rntrc FROM erp_fro.equipamento WHERE codigo_equipamento = :CODIGO"));
        q.ParamByName(QStringLiteral("CODIGO"))->SetAsLargeInt(F("CODIGO_VEICULO")->AsLargeInt());
        q.Open();
        if (!q.Eof() && q.FieldByName(QStringLiteral("RNTRC"))->AsString().trimmed().isEmpty())
            Recusa(U("É necessário cadastrar Registro Nacional de Transportadores(RNTRC) no cadastro de Bens!"), D::PaginaCTRC,
                   "DBEdit22", mtError);
    }
    const QVariant registro70 = RetornaCampo(QStringLiteral("erp_ven.parametros p, erp_ven.categoria_pedido c"),
                                             QStringLiteral("c.registro_70"), QStringLiteral("p.codigo_empresa"),
                                             Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(),
                                             QStringLiteral("c.sequencial_categoria_pedido = p.categoria_frete_saida"));
    if (registro70.toInt() == 1
        && (vazio("SERIE_NF_TRANSPORTADA") || F("EMISSAO_NF_TRANSPORTADA")->IsNull() || F("TOTAL_NF_TRANSPORTADA")->IsNull()
            || vazio("MODELO_NF_TRANSPORTADA"))
        && MessageDlg(U("A Categoria de pedido dos parâmetros de venda referente a saídas de fretes está parametrizada para "
                        "gerar o arquivo 70 do Sintegra,e está faltando informar alguns campos referente a nota fiscal "
                        "transportada, essas informações são necessárias para geração do Sintegra. Deseja Continuar? "),
                      mtConfirmation, {mbYes, mbNo}) != mrYes)
        Abort();
}

// ---- state changes ------------------------------------------------------------------------------

void TF_Fretes_CTRC::B_LiberaClick(TObject *)
{
    const QList<qint64> fretes = FretesSelecionados();
    if (fretes.isEmpty()) {
        MessageDlg(MensagemSemSelecao(), mtInformation, {mbOK});
        Abort();
    }
    if (MessageDlg(QStringLiteral("Deseja Voltar o Frete para a Situação Pendente ???"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    struct Atualiza {
        TF_Fretes_CTRC *f;
        ~Atualiza() { f->FiltrarTipo(); }
    } atualiza{this};
    for (qint64 id : fretes)
        frete::VoltaPendente(id, false);
}

void TF_Fretes_CTRC::B_CancelaClick(TObject *)
{
    if (MessageDlg(QStringLiteral("Deseja Realmente Cancelar o CTRC ???"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const QList<qint64> fretes = FretesSelecionados();
    if (fretes.isEmpty()) {
        MessageDlg(MensagemSemSelecao(), mtInformation, {mbOK});
        Abort();
    }
    struct Atualiza {
        TF_Fretes_CTRC *f;
        ~Atualiza() { f->FiltrarTipo(); }
    } atualiza{this};
    for (qint64 id : fretes)
        frete::CancelaFrete(id);
}

TF_Fretes_CTRC::Titulo TF_Fretes_CTRC::PassoTitulo(qint64 idFreteCtrc)
{
    Titulo t;
    t.regra = frete::RegraTituloFrete(idFreteCtrc);
    if (t.regra.PrecisaDados()) {
        VaiPara(idFreteCtrc);
        TF_Fretes_CTRC_Titulo *dialogo = CreateForm<TF_Fretes_CTRC_Titulo>(this, this, t.regra);
        struct Libera {
            TF_Fretes_CTRC_Titulo *d;
            ~Libera() { d->Free(); }
        } libera{dialogo};
        if (dialogo->ShowModal() != mrOk) {
            MessageDlg(QStringLiteral("Processo Cancelado!\rO frete não será impresso."), mtInformation, {mbOK});
            Abort();
        }
        if (objeto_custo.trimmed().isEmpty() && t.regra.coligada && dialogo->IncluiTituloPagar()) {
            MessageDlg(QStringLiteral("Objeto de custo do Titulo a Pagar/Nota Entrada não informado!\rO frete não será impresso."),
                       mtError, {mbOK});
            Abort();
        }
        if ((!t.regra.coligada || t.regra.gerarTitulo) && especie_cobranca_receber.trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("Dados para o Titulo a Receber não informados!\rO frete não será impresso."), mtError, {mbOK});
            Abort();
        }
    }
    t.dados.objeto_custo = objeto_custo;
    t.dados.observacao = observacao;
    t.dados.empenho_pagar = empenho_pagar;
    t.dados.vencimento_pagar = vencimento_pagar;
    t.dados.objeto_custo_receber = objeto_custo_receber;
    t.dados.especie_cobranca_receber = especie_cobranca_receber;
    t.dados.observacao_receber = observacao_receber;
    t.dados.empenho_receber = empenho_receber;
    t.dados.vencimento_receber = vencimento_receber;
    return t;
}

void TF_Fretes_CTRC::b_liberar_emissaoClick(TObject *)
{
    if (!b_liberar_emissao->Visible() || !b_liberar_emissao->Enabled())
        return;
    if (b_liberar_emissao->Caption() == U("Libera&r p/ Emissão")) {
        if (Q_Fretes.IsEmpty())
            return;
        const qint64 id = Q_Fretes.FieldByName(QStringLiteral("ID_FRETE_CTRC"))->AsLargeInt();
        TQuery notas;
        notas.SQL.SetText(QStringLiteral("/*PRG# 5129*/ SELECT modelo_nf, CASE WHEN modelo_nf = '55' THEN 'NFe' "
                                         "ELSE 'NF Modelo 1A' END AS modelo_descricao\n"
                                         "  FROM erp_pec.frete_ctrc_nota WHERE id_frete_ctrc = :ID"));
        notas.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
        notas.Open();
        if (notas.Eof()) {
            MessageDlg(U("Não é possível liberar o CTRC para emissão, pois não há notas transportadas cadastradas!"), mtError, {mbOK});
            Abort();
        }
        AbreParametros();
        if (Q_Parametros.IsEmpty() || Q_Parametros.FieldByName(QStringLiteral("FORNECEDOR_TITULO_FRETE"))->IsNull()) {
            MessageDlg(U("Fornecedor Nota/Título não Configurado!\rConfigure em Parâmetros Venda -> Aba Frete -> Entrada - CTRC"),
                       mtWarning, {mbOK});
            Abort();
        }
        const Titulo t = PassoTitulo(id);
        frete::LiberaEmissao(id, t.dados, t.regra);
        FiltrarTipo();
        VaiPara(id);
        return;
    }
    const QList<qint64> fretes = FretesSelecionados();
    if (fretes.isEmpty()) {
        MessageDlg(MensagemSemSelecao(), mtInformation, {mbOK});
        Abort();
    }
    if (MessageDlg(QStringLiteral("Deseja Liberar o Frete para alteração ???"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    struct Atualiza {
        TF_Fretes_CTRC *f;
        ~Atualiza() { f->FiltrarTipo(); }
    } atualiza{this};
    for (qint64 id : fretes) {
        const QVariant situacaoCte = RetornaCampo(QStringLiteral("erp_pec.frete_ctrc"), QStringLiteral("situacao_cte"),
                                                  QStringLiteral("id_frete_ctrc"), id);
        if (situacaoCte.toString() == QLatin1String("A")) {
            MessageDlg(U("Não é possível Alterar o CTRC, pois o CTRC já está autorizado!"), mtError, {mbOK});
            Abort();
        }
        frete::VoltaPendente(id, true);
    }
}

void TF_Fretes_CTRC::SpeedButton1Click(TObject *)
{
    if (FretesSelecionados().isEmpty() || Q_Fretes.IsEmpty()) {
        MessageDlg(QStringLiteral("É necessário selecionar o(s) fretes !"), mtInformation, {mbOK});
        DBGrid1->SetFocus();
        return;
    }
    if (!NovoManifesto) {
        MessageDlg(U("A emissão de manifestos de carga não está disponível nesta instalação."), mtWarning, {mbOK});
        return;
    }
    NovoManifesto(this);
}

// ---- openers ------------------------------------------------------------------------------------

namespace frete {

void AbreFretes(QObject *owner)
{
    F_Fretes_CTRC = CreateForm<TF_Fretes_CTRC>(owner);
    struct Libera {
        ~Libera()
        {
            if (F_Fretes_CTRC)
                F_Fretes_CTRC->Free();
        }
    } libera;
    F_Fretes_CTRC->ShowModal();
}

void AbreFretesRomaneio(QObject *owner, qint64 sequencialRomaneio)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "/*PRG# 14960*/ SELECT f.id_frete_ctrc, f.situacao, f.numero_ctrc, f.codigo_empresa, f.data_emissao\n"
        "  FROM erp_pec.frete_ctrc f JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = f.sequencial_nota_saida\n"
        " WHERE ns.sequencial_romaneio = :SEQUENCIAL_ROMANEIO ORDER BY f.numero_ctrc"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(sequencialRomaneio);
    q.Open();
    if (q.Eof()) {
        MessageDlg(U("O romaneio não possui conhecimentos de frete (CTRC)."), mtInformation, {mbOK});
        return;
    }
    F_Fretes_CTRC = CreateForm<TF_Fretes_CTRC>(owner);
    struct Libera {
        ~Libera()
        {
            if (F_Fretes_CTRC)
                F_Fretes_CTRC->Free();
        }
    } libera;
    TF_Fretes_CTRC *f = F_Fretes_CTRC;
    f->editar_frete = true;
    f->Q_Fretes.SQL.Add(QStringLiteral("WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "));
    f->Q_Empresa.Open();
    f->DBLookupComboBox1->SetKeyValue(q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
    f->AdrockDateTimeEdit1->SetDate(DateOf(q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime()));
    f->AdrockDateTimeEdit2->SetDate(DateOf(DataHoraServidor()));
    f->cbPendentes->SetChecked(true);
    f->cbImpressos->SetChecked(true);
    f->cbCancelados->SetChecked(true);
    TParam *p = f->Q_Fretes.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    p->SetAsFloat(double(sequencialRomaneio));
    f->Q_Fretes.ParamByName(QStringLiteral("PENDENTES"))->SetAsString(QStringLiteral("P"));
    f->Q_Fretes.ParamByName(QStringLiteral("IMPRESSOS"))->SetAsString(QStringLiteral("I"));
    f->Q_Fretes.ParamByName(QStringLiteral("CANCELADOS"))->SetAsString(QStringLiteral("C"));
    f->Q_Fretes.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(f->EmpresaEscolhida());
    f->Q_Fretes.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(f->AdrockDateTimeEdit1->Date());
    f->Q_Fretes.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(f->AdrockDateTimeEdit2->Date());
    f->ShowModal();
}

}  // namespace frete
